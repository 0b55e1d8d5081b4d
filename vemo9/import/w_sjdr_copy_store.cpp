// The store of a loaded package: every record converted, numbered under the organisation code
// it is stored under and marked as imported, its child rows moved to its new key, the grids
// written, the counters rebuilt and the units without a name removed, all in one unit of work.
// A failure rolls all of it back, puts the grids and buttons back as they were before the
// store and says why, so that the store can run again once the cause is mended.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dataobjects/vemo9_vuzo/counter_rebuild.h"
#include "runtime/base/strings.h"
#include "runtime/db/scope.h"
#include "runtime/sys/ini.h"
#include "runtime/sys/temp_dir.h"
#include "runtime/ui/function_registry.h"
#include "vemo9/import/record_conversion.h"
#include "vemo9/import/registration_number.h"
#include "vemo9/import/store_run.h"
#include "vemo9/import/w_sjdr_copy.h"
#include "vemo9/shell/store_refusal.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

namespace {

constexpr const char* prompt_title = "系统提示信息";
constexpr const char* failed_text = "数据存盘失败!";
constexpr long progress_step = 100;

// The record key of a row; none when either part is null, for a null equals nothing.
std::optional<Key> key_of(const rt::dw::DataWindow& dw, long row) {
    rt::Value k = dw.get_item_string(row, "item_4");
    rt::Value d = dw.get_item_string(row, "item_dqdm");
    if (k.is_null() || d.is_null()) return std::nullopt;
    return Key{k.text(), d.text()};
}

bool is(const rt::Value& v, const char* text) {
    return !v.is_null() && v.text() == text;
}

bool same(const rt::Value& a, const rt::Value& b) {
    return a.is_null() ? b.is_null() : !b.is_null() && a.text() == b.text();
}

// The columns of a record that its conversion reads and writes.
constexpr std::pair<const char*, rt::Value RecordCodes::*> converted[] = {
    {"item_124_1", &RecordCodes::item_124_1},
    {"item_161", &RecordCodes::item_161},
    {"hzzhfs", &RecordCodes::hzzhfs},
    {"item_140", &RecordCodes::item_140},
    {"gjkjjh", &RecordCodes::gjkjjh},
    {"item_33", &RecordCodes::item_33},
    {"outcomebelong", &RecordCodes::outcomebelong},
    {"patent_type", &RecordCodes::patent_type},
    {"item_51_1", &RecordCodes::item_51_1},
};

// A grid's rows and sort as they were before the store, kept in a file of the exchange format
// rather than in a second copy of the rows, so that the store holds the package only once. The
// format reads an empty text back as null: the items that held one are noted and set again.
class GridCopy {
  public:
    GridCopy(rt::dw::DataWindowControl& dw, const std::filesystem::path& file)
        : dw_(dw), file_(file), sort_(dw.sort_spec()), rows_(dw.row_count()) {
        if (dw.save_as(file, rt::dw::SaveType::Text, false) != 1) {
            error_ = dw.file_error();
            return;
        }
        for (int c = 1; c <= dw.column_count(); ++c) {
            if (!dw.column(c - 1).type.is_text()) continue;
            for (long row = 1; row <= rows_; ++row) {
                rt::Value v = dw.get_item(row, c);
                if (!v.is_null() && v.text().empty()) empty_texts_.emplace_back(row, c);
            }
        }
    }

    // Empty when the grid was kept; else why not.
    const std::string& error() const { return error_; }

    // Empty when the rows are back; else why not.
    std::string put_back() {
        dw_.reset();
        dw_.set_sort(sort_);
        if (rows_ > 0 && dw_.import_file(file_) != rows_) return dw_.file_error();
        for (const auto& [row, c] : empty_texts_)
            dw_.set_item(row, c, rt::Value(std::string()));
        return {};
    }

  private:
    rt::dw::DataWindowControl& dw_;
    std::filesystem::path file_;
    std::string sort_;
    long rows_;
    std::vector<std::pair<long, int>> empty_texts_;
    std::string error_;
};

}  // namespace

void w_sjdr_copy::store(bool overwrite) {
    std::vector<std::pair<rt::ui::CommandButton*, bool>> buttons;
    for (rt::ui::CommandButton* cb :
         {&cb_1, &cb_dr, &cb_pc, &cb_del, &cb_save, &cb_tmfg, &cb_upyear})
        buttons.emplace_back(cb, cb->enabled());
    std::string reason;
    std::optional<rt::sys::TempDir> kept;
    std::vector<std::unique_ptr<GridCopy>> grids;
    try {
        kept.emplace();
        for (rt::dw::DataWindowControl* dw :
             {&dw_1, &dw_2, &dw_3, &dw_4, &dw_5, &dw_unit, &dw_unitexpert}) {
            grids.push_back(std::make_unique<GridCopy>(*dw, kept->path() / (dw->name() + ".txt")));
            if (reason.empty()) reason = grids.back()->error();
        }
    } catch (const rt::sys::TempDirError& e) {
        reason = e.what();
    }
    if (!reason.empty()) {
        // Nothing was stored or changed: the grids could not be kept for a failure.
        session().message_box(prompt_title, std::string(failed_text) + "\n" + reason,
                              rt::ui::Icon::Exclamation);
        return;
    }

    // The grids and buttons as they were; "" or why a grid did not come back.
    auto put_back = [&] {
        std::string lost;
        for (auto& grid : grids)
            if (std::string why = grid->put_back(); !why.empty()) lost += "\n" + why;
        for (auto& [cb, on] : buttons)
            cb->enabled(on);
        return lost;
    };
    auto& app = session().app<Application>();
    auto& sqlca = app.sqlca;
    try {
        rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
        st_save.visible(true);
        rt::db::Scope tx(sqlca);
        StoreRun run;
        if (!tx.ok()) reason = sqlca.sqlerrtext();
        if (reason.empty() && overwrite) reason = overwrite_namesakes();
        if (reason.empty() &&
            sqlca.select_into("SELECT unit_code FROM userid", {}, run.luser_code) < 0)
            reason = sqlca.sqlerrtext();
        if (reason.empty()) {
            if (dwsx == "wcdw")
                run.ll_dqdm = app.gs_usertype == "1" ? rt::trim(st_wcdw.text()) : ".";
            else
                run.ll_dqdm = rt::trim(st_jgdm.text());
            run.ifchange = !run.luser_code.is_null() && run.luser_code.text() != run.ll_dqdm;
            for (rt::dw::DataWindowControl* dw :
                 {&dw_1, &dw_2, &dw_3, &dw_4, &dw_5, &dw_unit, &dw_unitexpert})
                dw->set_trans_object(sqlca);
            if (sqlca.execute("DELETE FROM cgsanf") != 0) reason = sqlca.sqlerrtext();
        }
        if (reason.empty()) {
            for (rt::dw::DataWindowControl* dw : {&dw_1, &dw_2, &dw_3, &dw_4, &dw_5}) {
                dw->set_sort("item_dqdm A item_4 A");
                dw->sort();
            }
            dw_2s = dw_3s = dw_4s = dw_5s = 1;
            sle_3.visible(true);
            if (app.gs_usertype == "1") reason = store_units_and_experts(run);
        }
        if (reason.empty()) reason = store_records(run);
        // The numbering's maps are let go before the grids are written.
        run = StoreRun{};
        if (reason.empty()) reason = write_grids();
        if (reason.empty()) {
            auto rebuild = rt::ui::function<vemo9_vuzo::CounterRebuild(rt::db::Transaction&)>(
                "f_rebuild_counters");
            vemo9_vuzo::CounterRebuild counters = rebuild(sqlca);
            if (!counters.done) reason = counters.error;
        }
        if (reason.empty() &&
            (sqlca.execute("delete from unit where item_9 ='' or item_9 is null") != 0 ||
             tx.commit() != 0))
            reason = sqlca.sqlerrtext();
        if (tx.active()) tx.rollback();
        sle_3.visible(false);
        st_save.visible(false);
    } catch (...) {
        // A failure thrown (memory that ran out) has rolled the unit of work back: the grids
        // go back too before it is told.
        sle_3.visible(false);
        st_save.visible(false);
        put_back();
        throw;
    }
    if (reason.empty()) {
        stored();
        return;
    }
    reason = store_refusal(reason) + put_back();
    session().message_box(prompt_title, std::string(failed_text) + "\n" + reason,
                          rt::ui::Icon::Exclamation);
}

std::string w_sjdr_copy::store_records(StoreRun& run) {
    for (long row = 1; row <= dw_5.row_count(); ++row) {
        std::optional<Key> key = key_of(dw_5, row);
        if (!key) continue;
        PatentFacts& facts = run.patents[*key];
        facts.any = true;
        rt::Value type = dw_5.get_item_string(row, "patent_ty");
        rt::Value status = dw_5.get_item_string(row, "patent_st");
        facts.type_1 = facts.type_1 || is(type, "1");
        facts.type_2 = facts.type_2 || is(type, "2");
        facts.type_3 = facts.type_3 || is(type, "3");
        facts.accepted = facts.accepted || is(status, "1");
        facts.granted = facts.granted || is(status, "2");
    }
    if (run.ll_unitnum > 0)
        for (long row = 1; row <= std::min(run.ll_importunitnum, dw_unit.row_count()); ++row) {
            rt::Value from = dw_unit.get_item_string(row, "unitcodenew");
            rt::Value to = dw_unit.get_item_string(row, "unitcode");
            if (!from.is_null() && !to.is_null()) run.unit_codes.emplace(from.text(), to.text());
        }
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        if (row == 1 || row % progress_step == 0) {
            sle_3.text("正在处理第 " + std::to_string(row) + " 条成果");
            session().repaint();
        }
        if (std::string reason = number_record(run, row); !reason.empty()) return reason;
    }
    auto& sqlca = session().app<Application>().sqlca;
    for (const auto& [group, serial] : run.serials)
        if (sqlca.execute("INSERT INTO cgsanf (nf, cgs, dqdm) VALUES (?1, ?2, ?3)",
                          {group.first, std::to_string(serial), group.second}) != 0)
            return sqlca.sqlerrtext();
    return move_child_rows(run);
}

std::string w_sjdr_copy::number_record(StoreRun& run, long row) {
    auto& app = session().app<Application>();
    auto& sqlca = app.sqlca;
    const rt::Value old_4 = dw_1.get_item_string(row, "item_4");
    const rt::Value old_dqdm = dw_1.get_item_string(row, "item_dqdm");
    const rt::Value item_51 = dw_1.get_item_string(row, "item_51");
    rt::Value item_52 = dw_1.get_item_string(row, "item_52");
    if (!item_52.is_null()) item_52 = rt::Value(rt::trim(item_52.text()));
    const rt::Value item_56 = dw_1.get_item_string(row, "item_56");
    const std::optional<Key> loaded = key_of(dw_1, row);
    auto refused = [&](const char* column) {
        return "成果" + old_4.to_text() + "的" + column + "无法写入";
    };

    RecordCodes codes;
    for (const auto& [column, member] : converted)
        codes.*member = dw_1.get_item_string(row, column);
    const RecordCodes before = codes;
    PatentFacts facts;
    if (loaded)
        if (auto found = run.patents.find(*loaded); found != run.patents.end())
            facts = found->second;
    convert_record(codes, facts,
                   {.registry_had_units = run.ll_unitnum > 0,
                    .package_to_local = &run.unit_codes,
                    .ifchange = run.ifchange,
                    .luser_code = run.luser_code.to_text()});
    for (const auto& [column, member] : converted)
        if (!same(codes.*member, before.*member) && dw_1.set_item(row, column, codes.*member) != 1)
            return refused(column);

    // The number keeps the loaded year and continues after the highest stored serial of that
    // year and organisation code.
    const std::string year = rt::left(old_4.to_text(), 4);
    std::string target;
    if (dwsx == "wcdw")
        target = app.gs_usertype == "1" ? rt::trim(st_wcdw.text()) : ".";
    else if (!run.luser_code.is_null() && run.luser_code.text() == st_jgdm.text())
        target = old_dqdm.to_text();
    else
        target = rt::trim(st_jgdm.text());
    if (target.empty()) return "必须选择成果归属单位";
    auto [group, first] = run.serials.try_emplace({year, target}, 0);
    if (first) {
        rt::Value highest;
        if (sqlca.select_into("SELECT max(item_4) FROM vemo WHERE substr(item_4, 1, 4) = ?1 AND "
                              "item_dqdm = ?2",
                              {year, target}, highest) < 0)
            return sqlca.sqlerrtext();
        group->second = highest.is_null() ? 0 : serial_of(highest.text());
    }
    if (group->second >= last_serial)
        return year + "年机构代码" + target + "的成果序号已达" + std::to_string(last_serial);
    const std::string new_4 = year + six_digits(++group->second);
    const std::string new_dqdm = app.gs_usertype == "2" ? "." : target;
    if (dw_1.set_item(row, "item_4", rt::Value(new_4)) != 1 ||
        dw_1.set_item(row, "item_sjdr", rt::Value("1")) != 1 ||
        dw_1.set_item(row, "item_dqdm", rt::Value(new_dqdm)) != 1)
        return refused("item_4");
    if (loaded) run.new_keys.emplace(*loaded, Key{new_4, new_dqdm});

    // Without a patent member, the patent that the record names becomes its patent row.
    if (!zlqk_exist && (is(item_51, "1") || is(item_51, "2")) && !item_56.is_null() &&
        !item_56.text().empty()) {
        rt::Value highest;
        if (sqlca.select_into("SELECT max(item_no) FROM zlqk WHERE item_4 = ?1 AND item_dqdm = ?2",
                              {new_4, new_dqdm}, highest) < 0 ||
            sqlca.execute("INSERT INTO zlqk (item_4, item_dqdm, item_no, patent_no, patent_name, "
                          "patent_ty) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                          {new_4, new_dqdm, highest.is_null() ? 1 : highest.as_long() + 1, item_56,
                           item_52, item_51}) != 0)
            return sqlca.sqlerrtext();
        if (dw_1.set_item(row, "item_51_1", rt::Value("3")) != 1 ||
            dw_1.set_item(row, "item_51_3", rt::Value(rt::Decimal(1))) != 1 ||
            (is(item_51, "2") && dw_1.set_item(row, "item_51", rt::Value("1")) != 1))
            return refused("item_51");
    }
    return {};
}

std::string w_sjdr_copy::move_child_rows(const StoreRun& run) {
    for (rt::dw::DataWindowControl* dw : {&dw_2, &dw_3, &dw_4, &dw_5}) {
        std::vector<long> orphans;
        for (long row = 1; row <= dw->row_count(); ++row) {
            std::optional<Key> key = key_of(*dw, row);
            auto found = key ? run.new_keys.find(*key) : run.new_keys.end();
            if (found == run.new_keys.end()) {
                orphans.push_back(row);
            } else if (dw->set_item(row, "item_4", rt::Value(found->second.item_4)) != 1 ||
                       dw->set_item(row, "item_dqdm", rt::Value(found->second.item_dqdm)) != 1) {
                return "成果" + found->second.item_4 + "的附表记录无法写入";
            }
        }
        for (auto it = orphans.rbegin(); it != orphans.rend(); ++it)
            dw->delete_row(*it);
    }
    return {};
}

std::string w_sjdr_copy::write_grids() {
    auto& sqlca = session().app<Application>().sqlca;
    std::vector<rt::dw::DataWindowControl*> grids{&dw_1, &dw_2, &dw_3, &dw_4};
    if (zlqk_exist) grids.push_back(&dw_5);
    for (rt::dw::DataWindowControl* dw : grids) {
        db_error_.clear();
        if (dw->update() != 1) return db_error_.empty() ? sqlca.sqlerrtext() : db_error_;
    }
    return {};
}

void w_sjdr_copy::stored() {
    for (rt::dw::DataWindowControl* dw : {&dw_2, &dw_3, &dw_4, &dw_5})
        dw->reset();
    // The stored rows stay for display only, until the next package is loaded.
    for (rt::ui::CommandButton* cb : {&cb_pc, &cb_del, &cb_save, &cb_tmfg, &cb_upyear})
        cb->enabled(false);
    cb_1.enabled(true);
    auto& app = session().app<Application>();
    auto flagged =
        rt::sys::set_profile_string(app.dirs.ini_file("vemo9.INI"), "sjdr", "lauto", "1");
    if (flagged.ok())
        session().open("w_jsxh_prompt");
    else
        session().message_box(prompt_title, flagged.message, rt::ui::Icon::Exclamation);
    dw_1.set_focus();
    dw_1.set_column("item_sjdr");
}

bool w_sjdr_copy::unstored_rows() const {
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        rt::dw::RowStatus status = dw_1.get_item_status(row, 0);
        if (status == rt::dw::RowStatus::New || status == rt::dw::RowStatus::NewModified)
            return true;
    }
    return false;
}

}  // namespace vemo9
