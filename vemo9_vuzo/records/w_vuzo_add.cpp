// The record window: adding a record. The new row is numbered under the chosen year and the
// installation's organisation and stored only by the save.
#include <optional>
#include <string>

#include "runtime/base/convert.h"
#include "runtime/base/strings.h"
#include "runtime/ui/parm.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/records/record_counters.h"
#include "vemo9_vuzo/records/w_vuzo.h"

namespace vemo9_vuzo {

namespace {

constexpr const char* categories[] = {"应用技术", "软科学", "基础理论"};

struct Choice {
    int position;
    std::string year;
};

// The answer of the year and category dialog: position 1 to 3, "%", a year 1980 to 2050.
// Anything else (its cancel "***", a dialog closed another way) chooses nothing.
std::optional<Choice> choice_of(const rt::ui::Parm& answer) {
    const std::string text = answer.text_or("***");
    auto percent = text.find('%');
    if (percent != 1) return std::nullopt;
    int position = text[0] - '0';
    std::string year = text.substr(2);
    auto number = rt::to_long(year);
    if (position < 1 || position > 3 || year.size() != 4 || number < 1980 || number > 2050)
        return std::nullopt;
    return Choice{position, year};
}

}  // namespace

void w_vuzo::add_record() {
    if (l_tag > 0) {
        cb_save.clicked.trigger();
        if (l_tag > 0) return;
    }
    if (!modified_table.empty() && modified_table != " ") {
        session().message_box("系统提示", "第" + std::to_string(modified_row) + "行" +
                                              modified_table +
                                              "尚未输入！请输入完成后再加入新一条！");
        dw_vuzo.set_focus();
        dw_vuzo.set_row(modified_row);
        return;
    }
    auto choice = choice_of(session().open("w_lr_year_lb"));
    if (!choice) return;
    if (ddlb_zblb.text() != categories[choice->position - 1] || choice->year != sle_year.text())
        switch_list(choice->year, std::to_string(choice->position));

    auto& sqlca = session().app<vemo9::Application>().sqlca;
    std::string number;
    if (!draw_number(sqlca, choice->year, l_dqdm, number)) {
        session().message_box("系统提示", "无法读取登记号计数：" + sqlca.sqlerrtext());
        return;
    }
    if (number.empty()) {
        session().message_box("系统提示", "本年度该单位的系统登记号已用完，不能再编号！");
        return;
    }

    long row = dw_vuzo.insert_row(0);
    if (unit_lrbzs > 0) dw_vuzo.set_item(row, "unit_code", l_dqdm);
    dw_vuzo.set_item(row, "item_4", number);
    dw_vuzo.set_item(row, "item_cglb", l_cglb);
    dw_vuzo.set_item(row, "item_dqdm", l_dqdm);
    dw_vuzo.set_item(row, "item_sjdr", "1");
    dw_vuzo.set_item(row, "item_sjdc", "0");
    dw_vuzo.set_item(row, "item_110", "0");
    dw_vuzo.set_item(row, "outcomebelong", "");
    rt::Value name, level;
    sqlca.select_into("SELECT unit_name, unit_level FROM userid", {}, name, level);
    if (!level.is_null() && level.to_text() == "2") dw_vuzo.set_item(row, "item_9", name);

    dw_vuzo.scroll_to_row(row);
    dw_vuzo.set_focus();
    dw_vuzo.set_row(row);
    dw_vuzo.set_column("item_dqdm");
    cb_save.enabled(true);

    modified_table = ddlb_zblb.text() == categories[0]
                         ? "成果概况,成果立项、评价情况,知识产权、成果转移转化情况,"
                           "第一完成单位情况,成果完成人员名单, "
                         : "成果概况,课题立项、评价情况,第一完成单位情况,成果完成人员名单, ";
    modified_row = row;
    l_tag = 2;
    pre_row = row;
    oldcgmc.clear();
    old_item4.clear();
    old_itemdqdm.clear();

    for (auto* radio : {&rb_1, &rb_2, &rb_3, &rb_4, &rb_5, &rb_6, &rb_7, &rb_8, &rb_10, &rb_jdzs})
        radio->text_colour(rt::ui::rgb(0, 0, 255));
    for (auto* b : {&cb_locate, &cb_bott, &cb_top, &cb_next, &cb_prior, &cb_sort, &cb_print,
                    &cb_printzs, &cb_upyear})
        b->enabled(false);
    user_locrec.trigger();
}

}  // namespace vemo9_vuzo
