// The value lists of the filter band: when a column becomes the chosen one, the value field
// is filled with the column's codes (code, four blanks, name) or given the classification
// picker's answer, and the operator is preset. No message is shown; a list that cannot be read
// ends where the reading stopped.
#include <string>
#include <string_view>
#include <vector>

#include "dataobjects/vemo9_vuzo/str_multifl.h"
#include "runtime/base/strings.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/query/w_query.h"

namespace vemo9_vuzo {
namespace {

// A value entry; a null name gives none unless `null_name` stands in for it.
void add_entry(rt::ui::DropDownListBox& list, const rt::Value& code, const rt::Value& name,
               bool drop_blank_name, const char* null_name = nullptr) {
    if (code.is_null()) return;
    std::string shown;
    if (name.is_null()) {
        if (!null_name) return;
        shown = null_name;
    } else {
        shown = rt::trim(name.to_text());
        if (drop_blank_name && shown.empty()) return;
    }
    list.add_item(rt::trim(code.to_text()) + "    " + shown);
}

bool one_of(const std::string& name, std::initializer_list<std::string_view> names) {
    for (auto n : names)
        if (name == n) return true;
    return false;
}

}  // namespace

void w_query::column_chosen() {
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    std::string entry = ddlb_colname.text();
    auto slash = entry.find('/');
    std::string name = slash == std::string::npos ? entry : entry.substr(slash + 1);
    if (l_cglb > "1" && one_of(name, {"item_305", "item_51", "item_21"})) name += "_l";
    ddlb_data.reset();
    ddlb_data.text("");

    // Reads every row of `sql` into entries, for as long as a fetch returns one.
    auto fill = [&](const std::string& sql, rt::db::Params params, bool drop_blank_name,
                    const char* null_name) {
        auto cursor = sqlca.declare(sql, std::move(params));
        std::vector<rt::Value> row;
        if (cursor.open() == 0)
            while (cursor.fetch(row) == 0)
                add_entry(ddlb_data, row[0], row[1], drop_blank_name, null_name);
        cursor.close();
    };
    auto pick = [&](const str_multifl& levels) {
        rt::ui::Parm answer =
            session().open_with_parm("w_selectfl", rt::ui::Parm::structure(levels));
        std::string code = answer.text_or("null");
        if (code != "null") ddlb_data.text(code);
    };

    const char* op = "=";
    bool coded = true;
    if (one_of(name, {"item_12", "item_12_1"})) {
        coded = false;
        pick({"d_cdxx_ztflh1", "d_cdxx_ztflh2", "d_cdxx_ztflh3", "d_cdxx_ztflh4", "中图分类号"});
    } else if (one_of(name, {"item_15", "item_15_1"})) {
        coded = false;
        pick({"d_cdxx_xkfl1", "d_cdxx_xkfl2", "d_cdxx_xkfl3", "d_cdxx_xkfl4", "学科分类号"});
    } else if (name == "item_64") {
        fill("select province_id, province_name from province", {}, false, nullptr);
    } else if (name == "item_63") {
        fill("select bwdm, bwmc from lsbw", {}, true, nullptr);
    } else if (name == "item_41_1") {
        fill("select item_41_1, xxmc from dfjhzdxx", {}, true, nullptr);
    } else if (name == "item_dqdm") {
        rt::Value code, own;
        if (sqlca.select_into("select unit_code, unit_name from userid", {}, code, own) == 0)
            add_entry(ddlb_data, code, own, false);
        fill("select unit_code, unit_name from userlist", {}, false, " ");
    } else if (name == "outcomebelong") {
        fill("select unitcode, item_9 from unit", {}, false, " ");
    } else {
        fill("select xxdm, xxmc from zdxx where zddm = ?", {rt::Value(name)}, true, nullptr);
        if (one_of(name,
                   {"item_125", "item_124_1", "item_126", "item_32_1", "item_200", "item_14"}))
            op = "包含";
    }
    if (coded) {
        ddlb_data.sorted(true);
        ddlb_data.select_item(1);
        ddlb_op.select_item(op == std::string_view("=") ? 1 : 7);
    }
    bool empty = ddlb_data.total_items() == 0;
    ddlb_data.allow_edit(empty);
    if (empty && (name == "brq" || name == "erq")) ddlb_data.text("yyyy.mm");
}

}  // namespace vemo9_vuzo
