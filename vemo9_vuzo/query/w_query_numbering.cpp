// The query workbench: approved registration numbers for the marked records of one year and
// category, with their rows of the export log and the counter of the year and category.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dataobjects/vemo9_vuzo/str_cglbmax.h"
#include "runtime/base/format.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/query/grid_changes.h"
#include "vemo9_vuzo/query/w_query.h"

namespace vemo9_vuzo {

namespace {

constexpr const char* numbering_title = "系统提示信息";

const char* category_letter(const std::string& cglb) {
    if (cglb == "1") return "Y";
    if (cglb == "2") return "R";
    return "J";
}

std::string year_text(const rt::dw::DataWindowControl& picker) {
    return picker.row_count() >= 1 ? picker.get_item(1, 1).to_text() : std::string();
}

using Key = std::pair<std::string, std::string>;  // item_4, item_dqdm

}  // namespace

void w_query::number_records() {
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    const long rows = dw_1.row_count();
    if (rows == 0 || dw_1.find("item_sjdr = \"1\"", 1, rows) <= 0) {
        session().message_box(numbering_title, "无可重赋号的记录！");
        return;
    }
    // The category numbered is the one category the grid's rows hold.
    std::string cglb;
    int categories = 0;
    for (const char* c : {"1", "2", "3"})
        if (dw_1.find("item_cglb = \"" + std::string(c) + "\"", 1, rows) > 0) {
            cglb = c;
            ++categories;
        }
    if (categories != 1) {
        session().message_box(numbering_title, "每次只对同一种成果类型的成果赋值！");
        return;
    }
    dw_1.sort();
    const std::string year = year_text(dw_yy);
    if (year != year_text(dw_yy1)) {
        session().message_box(numbering_title, "每次只对一年的成果赋值！！！");
        return;
    }
    if (session().message_box(numbering_title, "是否真要对窗口中所选成果重新赋值？",
                              rt::ui::Icon::Question, rt::ui::Buttons::YesNo, 2) != 1)
        return;
    rt::Value unit_code;
    sqlca.select_into("SELECT unit_code FROM userid", {}, unit_code);
    std::optional<std::int64_t> last;
    const bool counter_new = sqlca.select_into("SELECT xh FROM djh_max WHERE year = ? AND cglb = ?",
                                               {rt::Value(year), rt::Value(cglb)}, last) != 0;
    const long proposal = counter_new ? 1 : static_cast<long>(last.value_or(0)) + 1;
    auto answer = session().open_with_parm("w_djhmax_qr",
                                           rt::ui::Parm::structure(str_cglbmax{proposal, cglb}));
    if (!answer.is_number()) return;
    const std::int64_t start = answer.number().to_long_truncated();
    if (start < 1) return;

    const std::string prefix = unit_code.to_text() + year + category_letter(cglb);
    const int mark = dw_1.column_index("item_sjdr") + 1;
    const int number_column = dw_1.column_index("item_120") + 1;
    struct Numbered {
        long row;
        std::string number;
    };
    std::vector<Numbered> run;
    std::set<Key> numbered;
    std::int64_t serial = start - 1;
    for (long row = 1; row <= rows; ++row) {
        if (dw_1.get_item(row, mark).to_text() != "1") continue;
        ++serial;
        run.push_back({row, prefix + rt::string(rt::Value(serial), "0000")});
        numbered.insert(
            {dw_1.get_item(row, "item_4").to_text(), dw_1.get_item(row, "item_dqdm").to_text()});
    }
    // An approved number belongs to one record: the numbers other records hold are not given.
    std::set<std::string> taken;
    auto stored = sqlca.declare(
        "SELECT item_4, item_dqdm, item_120 FROM vemo WHERE substr(item_120, 1, length(?)) = ?",
        {rt::Value(prefix), rt::Value(prefix)});
    std::vector<rt::Value> found;
    if (stored.open() == 0)
        while (stored.fetch(found) == 0)
            if (!numbered.contains({found[0].to_text(), found[1].to_text()}))
                taken.insert(found[2].to_text());
    stored.close();
    for (const auto& n : run)
        if (taken.contains(n.number)) {
            session().message_box(numbering_title,
                                  "批准登记号" + n.number + "已被其他成果使用，请重新确认起始值！");
            return;
        }

    GridChanges changes(dw_1);
    std::vector<std::pair<Key, std::string>> logged;
    for (const auto& n : run) {
        if (dw_1.get_item(n.row, "item_sjdc").to_text() == "1")
            logged.push_back({{dw_1.get_item(n.row, "item_4").to_text(),
                               dw_1.get_item(n.row, "item_dqdm").to_text()},
                              n.number});
        changes.set(n.row, number_column, rt::Value(n.number));
    }
    save_batch(changes, [&] {
        auto log =
            sqlca.prepare("UPDATE dcqkk SET item_120 = ? WHERE item_4 = ? AND item_dqdm = ?");
        for (const auto& [key, number] : logged)
            if (log.execute({rt::Value(number), rt::Value(key.first), rt::Value(key.second)}) != 0)
                return false;
        const rt::Value xh(serial);
        return (counter_new ? sqlca.execute("INSERT INTO djh_max (year, cglb, xh) VALUES (?, ?, ?)",
                                            {rt::Value(year), rt::Value(cglb), xh})
                            : sqlca.execute("UPDATE djh_max SET xh = ? WHERE year = ? AND cglb = ?",
                                            {xh, rt::Value(year), rt::Value(cglb)})) == 0;
    });
}

}  // namespace vemo9_vuzo
