#include "vemo9_vuzo/units/unit_detail_form.h"

#include "dataobjects/vemo9_vuzo/str_multifl.h"
#include "runtime/base/gbk.h"
#include "runtime/base/strings.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/editors/code_strings.h"
#include "vemo9_vuzo/records/f_validation.h"

namespace vemo9_vuzo {

namespace {

constexpr const char* required_list = "d_unitdetail";
constexpr const char* next_column = "item_61";
constexpr int slots_per_run = 10;
constexpr std::size_t run_width = 100;  // bytes of a stored run's column

// The picker's parameter for a family of slots.
str_multifl tree_of(std::string_view family) {
    if (family == "xkfl")
        return {"d_cdxx_xkfl1", "d_cdxx_xkfl2", "d_cdxx_xkfl3", "d_cdxx_xkfl4", "学科分类"};
    return {"d_cdxx_gxjs1", "d_cdxx_gxjs2", "", "", "高新技术领域"};
}

std::string code_column(std::string_view family, int slot) {
    return "s" + std::string(family) + std::to_string(slot);
}

}  // namespace

unit_detail_form::unit_detail_form(rt::ui::Session& s, const Variant& variant)
    : Window(s), variant_(variant) {
    kind(rt::ui::WindowKind::Response);
    title(variant_.title);
    control_menu(true);
    geometry({300, 100, 3968, 2464});
    dw_1.geometry({0, 0, 3511, 2272});
    dw_1.border(rt::ui::Border::Lowered);
    dw_1.vscroll_bar(true);
    dw_1.tab_order(10);
    cb_save.text("存储");
    cb_save.geometry({3584, 256, 274, 96});
    cb_save.tab_order(20);
    cb_2.text("退出");
    cb_2.geometry({3584, 448, 274, 96});
    cb_2.tab_order(30);
    sle_retval.visible(false);
    if (variant_.sub_unit) {
        icon("AppIcon!");
        dw_1.live_scroll(true);
        for (rt::ui::Control* c :
             {static_cast<rt::ui::Control*>(&cb_save), static_cast<rt::ui::Control*>(&cb_2)})
            c->font({.face = "宋体", .size = 9});
    }
    dw_1.set_data_object(variant_.data_object);
    expose("l_tag", l_tag);

    dw_1.dberror = [this](long, const std::string& text, const std::string&, rt::dw::Buffer, long) {
        db_error_ = text;
        return 1;
    };
    dw_1.retrieverow = [this](long row) {
        unpack(row);
        return 0;
    };
    dw_1.editchanged = [this](long, const std::string&, const std::string&) { mark_modified(); };
    dw_1.itemchanged = [this](long row, const std::string& column, const std::string& data) {
        mark_modified();
        if (column == "item_62" && data != "3") {
            dw_1.set_item(row, "item_163", rt::Value("0"));
            dw_1.set_item(row, "item_41_3", rt::Value(" "));
        }
        return 0;
    };
    dw_1.itemfocuschanged = [this](long row, const std::string&) { serve_focus(row); };
    open = [this] {
        const std::string code = rt::left(parm().text(), 10);
        dw_1.set_trans_object(session().app<vemo9::Application>().sqlca);
        dw_1.retrieve(code);
        l_tag = 0;
    };
    cb_save.clicked = [this] { save(); };
    cb_2.clicked = [this] { exit(); };
}

void unit_detail_form::mark_modified() {
    l_tag = 1;
    cb_save.enabled(true);
}

void unit_detail_form::unpack(long row) {
    for (const Run& run : variant_.runs) {
        const std::vector<std::string> codes =
            unpack_codes(dw_1.get_item_string(row, run.column), slots_per_run);
        for (int i = 0; i < slots_per_run; ++i)
            dw_1.set_item(row, code_column(run.family, run.first + i),
                          rt::Value(codes[static_cast<std::size_t>(i)]));
    }
}

void unit_detail_form::save() {
    if (l_tag < 1) return;
    const long row = dw_1.get_row();
    if (row > 0) {
        std::vector<std::string> packed;
        for (const Run& run : variant_.runs) {
            std::vector<rt::Value> slots;
            for (int i = 0; i < slots_per_run; ++i)
                slots.push_back(dw_1.get_item_string(row, code_column(run.family, run.first + i)));
            packed.push_back(pack_codes(slots));
            // The column would refuse the run and the save would drop the codes unseen.
            if (rt::gbk::length(packed.back()) > run_width) {
                session().message_box("系统提示信息", std::string(run.caption) +
                                                          "的代码超出了库中所能接受的长度，"
                                                          "请删去部分代码！");
                return;
            }
        }
        for (std::size_t r = 0; r < packed.size(); ++r)
            dw_1.set_item(row, variant_.runs[r].column, rt::Value(packed[r]));
    }
    const std::string missing = f_validation(session(), dw_1, required_list, row);
    if (missing != "null") {
        // "" means the check could not be made (the reason was shown): no column to name.
        if (!missing.empty()) {
            dw_1.set_focus();
            dw_1.set_column(missing);
        }
        return;
    }
    dw_1.set_trans_object(session().app<vemo9::Application>().sqlca);
    if (dw_1.update() != 1) {
        session().message_box("系统信息", "数据存盘失败!\n" + db_error_);
        return;
    }
    l_tag = 0;
}

void unit_detail_form::exit() {
    if (l_tag == 1) {
        if (session().message_box("系统提示信息", "已做改动,希望存储所做的更新吗?",
                                  rt::ui::Icon::Question, rt::ui::Buttons::YesNo, 1) == 1) {
            save();
            // A save stopped at a required field or refused by the database keeps the form.
            if (l_tag == 1) return;
        }
    }
    close();
}

void unit_detail_form::serve_focus(long row) {
    // Each test reads the current column afresh: a served field has moved it on.
    if (dw_1.get_column_name().starts_with("xkfl")) pick(row, dw_1.get_column_name());
    for (const LongText& text : variant_.long_texts) {
        if (dw_1.get_column_name() != text.column) continue;
        session().open_with_parm("w_unit_filltxt", text.key);
        dw_1.set_column(next_column);
    }
    if (dw_1.get_column_name().starts_with("gxjs")) pick(row, dw_1.get_column_name());
}

void unit_detail_form::pick(long row, const std::string& cell) {
    const std::string family = cell.substr(0, 4);
    const std::string slot = "s" + cell;
    const rt::ui::Parm answer =
        session().open_with_parm("w_selectfl", rt::ui::Parm::structure(tree_of(family)));
    sle_retval.text(answer.is_text() ? answer.text() : std::string());
    if (answer.is_text() && answer.text() != "null") {
        dw_1.set_item(row, slot, rt::Value(rt::trim(sle_retval.text())));
        dw_1.set_column(next_column);
        l_tag = 1;
        return;
    }
    // Cancelling is the one way to empty a slot; emptying a filled one is a change to store.
    const rt::Value held = dw_1.get_item_string(row, slot);
    if (!held.is_null() && !held.text().empty()) {
        dw_1.set_item(row, slot, rt::Value(std::string()));
        l_tag = 1;
    }
    dw_1.set_column(next_column);
}

}  // namespace vemo9_vuzo
