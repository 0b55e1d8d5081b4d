// The units and experts of a package at a management organisation, the first steps of the
// store. Into a registry that holds units, a package unit whose trimmed name is registered
// takes the registered unit's place and code; the other units are numbered after the highest
// serial of the own organisation code, their sub-units after the highest sub-unit number of
// their new stem, and the experts after the highest serial of their unit. Into an empty
// registry the units and experts keep their codes, moved under the own organisation code when
// the records are stored under another code. The units reach `unit` through `unit_ready`; a
// code that would be registered twice fails the store.
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/base/convert.h"
#include "runtime/base/strings.h"
#include "vemo9/import/store_run.h"
#include "vemo9/import/w_sjdr_copy.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

namespace {

constexpr std::int64_t last_unit_serial = 9999;
constexpr std::int64_t last_subunit = 99;

std::string zero_padded(std::int64_t n, std::size_t width) {
    std::string s = std::to_string(n);
    return std::string(s.size() < width ? width - s.size() : 0, '0') + s;
}

bool is(const rt::Value& v, const char* text) {
    return !v.is_null() && v.text() == text;
}

// A row that neither matched by name nor lacks its mark, on the given level.
bool unmatched_at(const rt::dw::DataWindow& dw, long row, const char* level) {
    rt::Value bz = dw.get_item_string(row, "bz");
    return !bz.is_null() && bz.text() != "*" && is(dw.get_item_string(row, "unitlevel"), level);
}

// The first row of rows 1 to `last` of dw_unit by each value of `unitcodenew`.
class FirstByPackageCode {
  public:
    FirstByPackageCode(const rt::dw::DataWindow& dw, long last) {
        for (long row = last; row >= 1; --row)
            note(dw.get_item_string(row, "unitcodenew"), row);
    }
    void note(const rt::Value& code, long row) {
        if (code.is_null()) return;
        auto [at, added] = rows_.emplace(code.text(), row);
        if (!added && row < at->second) at->second = row;
    }
    long find(const std::string& code) const {
        auto at = rows_.find(code);
        return at == rows_.end() ? 0 : at->second;
    }

  private:
    std::unordered_map<std::string, long> rows_;
};

// The code moved under the own organisation code: its characters 4 to 10 behind it.
rt::Value under_own_code(const rt::Value& code, const std::string& luser_code) {
    return code.is_null() ? code : rt::Value(luser_code + rt::mid(code.text(), 4, 7));
}

class UnitNumbering {
  public:
    UnitNumbering(rt::dw::DataWindow& dw_unit, rt::db::Transaction& sqlca,
                  const std::string& luser_code, long last)
        : dw_(dw_unit), sqlca_(sqlca), luser_code_(luser_code), last_(last) {}

    std::string run() {
        std::string reason = prepare();
        if (reason.empty()) reason = match_by_name();
        if (reason.empty()) reason = number_units();
        if (reason.empty()) reason = number_subunits();
        return reason;
    }

  private:
    // The start of the unit serial, and the highest sub-unit number of every stem, before any
    // registered unit goes.
    std::string prepare() {
        rt::Value highest;
        if (sqlca_.select_into("SELECT max(unitcode) FROM unit WHERE substr(unitcode, 1, 3) = ?1",
                               {luser_code_}, highest) < 0 ||
            sqlca_.execute("DELETE FROM unitcode2max") != 0 ||
            sqlca_.execute("INSERT INTO unitcode2max (unitcode1, unitcode2max) SELECT "
                           "substr(unitcode, 1, 7), max(substr(unitcode, 8, 2)) FROM unit GROUP "
                           "BY substr(unitcode, 1, 7)") != 0)
            return sqlca_.sqlerrtext();
        serial_ = highest.is_null() ? 0 : rt::to_long(rt::mid(highest.text(), 4, 4));
        return {};
    }

    // A unit whose trimmed name is registered takes the place of the registered unit with the
    // lowest code of that name; the registered unit and its experts go, its sub-units stay.
    std::string match_by_name() {
        for (long row = 1; row <= last_; ++row) {
            rt::Value name = dw_.get_item_string(row, "item_9");
            if (name.is_null()) continue;
            rt::Value registered;
            if (sqlca_.select_into("SELECT min(unitcode) FROM unit WHERE trim(item_9) = ?1",
                                   {rt::trim(name.text())}, registered) < 0)
                return sqlca_.sqlerrtext();
            if (registered.is_null()) continue;
            rt::Value package = dw_.get_item_string(row, "unitcode");
            if (!package.is_null()) package = rt::Value(rt::trim(package.text()));
            if (!write(row, package, registered) || dw_.set_item(row, "bz", rt::Value("*")) != 1)
                return refused(row);
            for (const char* table : {"unit", "unitexpert"})
                if (sqlca_.execute(std::string("DELETE FROM ") + table + " WHERE unitcode = ?1",
                                   {registered}) != 0)
                    return sqlca_.sqlerrtext();
        }
        return {};
    }

    // Units take the next serials of the own organisation code, in row order.
    std::string number_units() {
        for (long row = 1; row <= last_; ++row) {
            if (!unmatched_at(dw_, row, "1")) continue;
            if (serial_ >= last_unit_serial)
                return "机构代码" + luser_code_ + "的单位序号已达" +
                       std::to_string(last_unit_serial);
            std::string code = luser_code_ + zero_padded(++serial_, 4) + "000";
            if (!write(row, dw_.get_item_string(row, "unitcode"), rt::Value(code)))
                return refused(row);
        }
        return {};
    }

    // A sub-unit whose unit is in the package takes the next number under its unit's new code;
    // one whose unit is not keeps its package code.
    std::string number_subunits() {
        FirstByPackageCode units(dw_, last_);
        for (long row = 1; row <= last_; ++row) {
            if (!unmatched_at(dw_, row, "2")) continue;
            rt::Value package = dw_.get_item_string(row, "unitcode");
            if (package.is_null()) continue;
            long unit = units.find(rt::left(package.text(), 7) + "000");
            if (unit < 1) continue;
            const std::string unit_code = rt::trim(dw_.get_item_string(unit, "unitcode").to_text());
            const std::string stem = rt::left(unit_code, 7);
            rt::Value highest;
            if (sqlca_.select_into("SELECT unitcode2max FROM unitcode2max WHERE unitcode1 = ?1",
                                   {stem}, highest) < 0)
                return sqlca_.sqlerrtext();
            std::int64_t next = highest.is_null() ? 1 : rt::to_long(highest.to_text()) + 1;
            if (next > last_subunit)
                return "单位" + unit_code + "的下属单位序号已达" + std::to_string(last_subunit);
            const std::string number = zero_padded(next, 2);
            if (sqlca_.execute(highest.is_null() ? "INSERT INTO unitcode2max (unitcode2max, "
                                                   "unitcode1) VALUES (?1, ?2)"
                                                 : "UPDATE unitcode2max SET unitcode2max = ?1 "
                                                   "WHERE unitcode1 = ?2",
                               {number, stem}) != 0)
                return sqlca_.sqlerrtext();
            if (!write(row, package, rt::Value(stem + number + "0"))) return refused(row);
            units.note(package, row);
        }
        return {};
    }

    bool write(long row, const rt::Value& package, const rt::Value& local) {
        return dw_.set_item(row, "unitcodenew", package) == 1 &&
               dw_.set_item(row, "unitcode", local) == 1;
    }

    std::string refused(long row) const {
        return "单位" + dw_.get_item_string(row, "unitcode").to_text() + "的代码无法写入";
    }

    rt::dw::DataWindow& dw_;
    rt::db::Transaction& sqlca_;
    const std::string luser_code_;
    const long last_;
    std::int64_t serial_ = 0;
};

// Each expert of a package unit joins that unit under its local code, numbered after the
// highest serial stored under the code; an expert of no package unit is dropped.
std::string number_experts(rt::dw::DataWindow& dw_unit, long last, rt::dw::DataWindow& experts,
                           rt::db::Transaction& sqlca) {
    if (sqlca.execute("DELETE FROM unitexpertmax") != 0 ||
        sqlca.execute("INSERT INTO unitexpertmax (unitcode, item187max) SELECT unitcode, "
                      "max(item_187) FROM unitexpert GROUP BY unitcode") != 0)
        return sqlca.sqlerrtext();
    const FirstByPackageCode units(dw_unit, last);
    std::vector<long> dropped;
    for (long row = 1; row <= experts.row_count(); ++row) {
        rt::Value code = experts.get_item_string(row, "unitcode");
        long unit = code.is_null() ? 0 : units.find(code.text());
        if (unit < 1) {
            dropped.push_back(row);
            continue;
        }
        rt::Value local = dw_unit.get_item_string(unit, "unitcode");
        rt::Value highest;
        if (sqlca.select_into("SELECT item187max FROM unitexpertmax WHERE unitcode = ?1", {local},
                              highest) < 0)
            return sqlca.sqlerrtext();
        std::int64_t next = (highest.is_null() ? 0 : highest.as_long()) + 1;
        if (sqlca.execute(highest.is_null()
                              ? "INSERT INTO unitexpertmax (item187max, unitcode) VALUES (?1, ?2)"
                              : "UPDATE unitexpertmax SET item187max = ?1 WHERE unitcode = ?2",
                          {next, local}) != 0)
            return sqlca.sqlerrtext();
        if (experts.set_item(row, "unitcode", local) != 1 ||
            experts.set_item(row, "item_187", rt::Value(next)) != 1)
            return "专家" + code.to_text() + "的代码无法写入";
    }
    for (auto row = dropped.rbegin(); row != dropped.rend(); ++row)
        experts.delete_row(*row);
    return {};
}

// Every row's code moved under the own organisation code.
std::string move_under_own_code(rt::dw::DataWindow& dw, const std::string& luser_code) {
    for (long row = 1; row <= dw.row_count(); ++row) {
        rt::Value code = dw.get_item_string(row, "unitcode");
        if (code.is_null()) continue;
        if (dw.set_item(row, "unitcode", under_own_code(code, luser_code)) != 1)
            return "单位" + code.text() + "的代码无法写入";
    }
    return {};
}

}  // namespace

std::string w_sjdr_copy::store_units_and_experts(StoreRun& run) {
    sle_3.text("");
    sle_3.text("正在处理单位信息......");
    session().repaint();
    std::string reason = save_units(run);
    if (reason.empty()) reason = save_experts(run);
    return reason;
}

std::string w_sjdr_copy::save_units(StoreRun& run) {
    auto& sqlca = session().app<Application>().sqlca;
    if (sqlca.select_into("SELECT count(*) FROM unit", {}, run.ll_unitnum) < 0)
        return sqlca.sqlerrtext();
    run.ll_importunitnum = dw_unit.row_count();
    const std::string own = run.luser_code.to_text();
    std::string reason;
    if (run.ll_unitnum > 0)
        reason = UnitNumbering(dw_unit, sqlca, own, run.ll_importunitnum).run();
    else if (run.ifchange)
        reason = move_under_own_code(dw_unit, own);
    if (!reason.empty()) return reason;

    std::set<std::string> codes;
    for (long row = 1; row <= dw_unit.row_count(); ++row) {
        rt::Value code = dw_unit.get_item_string(row, "unitcode");
        if (!code.is_null() && !codes.insert(code.text()).second)
            return "单位代码重复：" + code.text();
    }
    db_error_.clear();
    if (dw_unit.update() != 1) return db_error_.empty() ? sqlca.sqlerrtext() : db_error_;
    rt::Value registered;
    if (sqlca.select_into("SELECT min(unitcode) FROM unit_ready WHERE unitcode IN (SELECT "
                          "unitcode FROM unit)",
                          {}, registered) < 0)
        return sqlca.sqlerrtext();
    if (!registered.is_null()) return "单位代码重复：" + registered.text();
    const char* columns =
        "item_124_1, unitintroduce, advantage, chiefexpertintro, item_37, item_38, item_39, "
        "item_40, item_41, item_41_2, item_61, item_64, item_9, item_15, item_420, unitcode, "
        "unitlevel, endlevel, item_62, item_163, item_60, item_41_3, upunitcode, item_124_2, "
        "item_15_1, studydirection";
    if (sqlca.execute(std::string("INSERT INTO unit (") + columns + ") SELECT " + columns +
                      " FROM unit_ready") != 0)
        return sqlca.sqlerrtext();
    run.ll_expertnum = dw_unitexpert.row_count();
    return {};
}

std::string w_sjdr_copy::save_experts(StoreRun& run) {
    auto& sqlca = session().app<Application>().sqlca;
    std::string reason;
    if (run.ll_unitnum > 0)
        reason = number_experts(dw_unit, run.ll_importunitnum, dw_unitexpert, sqlca);
    else if (run.ifchange)
        reason = move_under_own_code(dw_unitexpert, run.luser_code.to_text());
    if (!reason.empty()) return reason;
    db_error_.clear();
    if (dw_unitexpert.update() != 1) return db_error_.empty() ? sqlca.sqlerrtext() : db_error_;
    dw_unitexpert.reset();
    return {};
}

}  // namespace vemo9
