// The record window: the section radios, which open the editor of one section of the current
// record, the caption colours that mark the sections a new record still lacks, and the print
// buttons of the current record.
#include <string>

#include "dataobjects/vemo9_vuzo/str_parm.h"
#include "runtime/base/strings.h"
#include "runtime/ui/parm.h"
#include "vemo9_vuzo/records/w_vuzo.h"

namespace vemo9_vuzo {

namespace {

// The sections in the order the launcher looks for the checked radio.
struct Section {
    rt::ui::RadioButton w_vuzo::*radio;
    const char* editor;
    // Black on every close of the editor: its section is never required.
    bool optional;
};

constexpr Section sections[] = {
    {&w_vuzo::rb_1, "w_single_input_cgkg", false}, {&w_vuzo::rb_2, "w_single_input", false},
    {&w_vuzo::rb_3, "w_multi_input", true},        {&w_vuzo::rb_4, "w_single_input", false},
    {&w_vuzo::rb_5, "w_single_input", false},      {&w_vuzo::rb_10, "w_single_input", false},
    {&w_vuzo::rb_6, "w_multi_input", true},        {&w_vuzo::rb_7, "w_multi_input", false},
    {&w_vuzo::rb_8, "w_single_input", false},      {&w_vuzo::rb_jdzs, "w_single_input_jdzs", true},
};

}  // namespace

void w_vuzo::bind_sections() {
    auto choose = [this](rt::ui::RadioButton& radio, std::string form) {
        radio.clicked = [this, form = std::move(form)] {
            datawindow_name = form;
            ue_elsecontent.post();
        };
    };
    rb_1.clicked = [this] {
        datawindow_name = ddlb_zblb.text() == "应用技术" ? "d_vemo_cggk" : "d_vemo_cggk_jcll";
        ue_elsecontent.post();
    };
    choose(rb_2, "d_vemo_lxpjjl");
    choose(rb_8, "d_vemo_pjjl_jcll");
    choose(rb_4, "d_vemo_zscqcgyy");
    choose(rb_5, "d_vemo_dywcdw");
    choose(rb_10, "d_vemo_dywcdw_jcll");
    choose(rb_6, "d_vemo_hzwcdw");
    choose(rb_7, "d_vemo_zyyzry");
    choose(rb_3, "d_vemo_jdwyhmd");
    choose(rb_jdzs, "d_vemo_jdzsnr");
    ue_elsecontent = [this] { open_section(); };

    auto print = [this](const char* window) {
        if (l_tag > 0) {
            session().message_box("系统提示", "当前记录已经修改，但未存盘，请存盘后再打印！");
            dw_vuzo.set_focus();
            return;
        }
        session().open(window);
    };
    cb_print.clicked = [print] { print("w_vemo_print"); };
    cb_printzs.clicked = [print] { print("w_vemo_printzs"); };
    // The certificates show the grid's values as they stand, unsaved ones included.
    cb_cgzs.clicked = [this] { session().open("w_cgzs_print"); };
}

void w_vuzo::open_section() {
    const long row = status_row();
    if (row < 1 || row > dw_vuzo.row_count()) return;
    if (l_tag > 0) {
        session().message_box("系统提示", "请先存储，再进入子表！");
        return;
    }
    str_parm parm{.s_title = "",
                  .s_item_4 = dw_vuzo.get_item(row, "item_4").to_text(),
                  .s_item_dqdm = dw_vuzo.get_item(row, "item_dqdm").to_text(),
                  .s_datawindow = datawindow_name,
                  .s_item_3 = dw_vuzo.get_item(row, "item_3").to_text(),
                  .s_sjdc = dw_vuzo.get_item(row, "item_sjdc").to_text()};
    for (const auto& section : sections) {
        auto& radio = this->*section.radio;
        if (!radio.checked()) continue;
        parm.s_title = radio.text();
        session().open_with_parm(section.editor, rt::ui::Parm::structure(parm));
        if (section.optional || rt::pos(modified_table, parm.s_title + ",") == 0)
            radio.text_colour(rt::ui::Colour::Black);
        break;
    }
    const bool done = modified_table.empty() || modified_table == " ";
    for (auto* b : {&cb_locate, &cb_bott, &cb_top, &cb_next, &cb_prior, &cb_add, &cb_sort,
                    &cb_print, &cb_printzs, &cb_upyear, &cb_cgzs})
        b->enabled(done);
}

}  // namespace vemo9_vuzo
