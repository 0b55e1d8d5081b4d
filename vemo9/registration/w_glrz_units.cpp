// Page 2 of the registration window: the register of subordinate units.
#include <algorithm>
#include <cstdint>

#include "runtime/base/strings.h"
#include "runtime/dw/expr/quote.h"
#include "vemo9/registration/registration_rules.h"
#include "vemo9/registration/w_glrz.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

namespace {

constexpr const char* save_title = "系统信息";
constexpr const char* question_title = "系统提示信息";
// unit_no is a 16-bit number.
constexpr std::int64_t last_unit_no = 32767;

}  // namespace

// Labels are placed relative to their edits: for sle_1 at x 100, y 330 the label starts at 4, 333
// and is 92 wide, so it ends at 96, four pixels before the edit. Move an edit in the table and its
// label follows.
void w_glrz::lay_out_units() {
    tabpage_2.text("      下属单位列表      ");
    struct Field {
        rt::ui::SingleLineEdit& edit;
        rt::ui::StaticText& label;
        const char* caption;
        std::size_t limit;
        int x, y, width;
    };
    const Field fields[] = {
        {sle_1, st_1, "单位地址：", 100, 100, 330, 440},
        {sle_2, st_3, "邮政编码：", 6, 100, 362, 120},
        {sle_3, st_2, "审核员：", 20, 340, 362, 200},
        {sle_4, st_4, "电话(含区号)：", 20, 100, 394, 240},
        {sle_5, st_5, "电子邮件：", 100, 100, 426, 440},
    };
    // The step is added before use, so the five edits get tab orders 50 to 90.
    int order = 40;
    for (const auto& f : fields) {
        f.label.text(f.caption);
        f.label.alignment(rt::ui::Alignment::Right);
        f.label.geometry(from_pixels(f.x - 96, f.y + 3, 92, 20));
        f.edit.limit(f.limit);
        f.edit.border(rt::ui::Border::Lowered);
        f.edit.geometry(from_pixels(f.x, f.y, f.width, 24));
        f.edit.tab_order(order += 10);
    }
    // Must stay after the loop, which has just put this label at 244 with width 92. The left edge
    // moves to 250 while the right edge stays at 336.
    st_2.geometry(from_pixels(250, 365, 86, 20));
    dw_2.geometry(from_pixels(10, 10, 560, 300));
    dw_2.vscroll_bar(true);
    dw_2.hscroll_bar(false);
    dw_2.tab_order(10);
    ln_1.points(units_across(10), units_down(318), units_across(560), units_down(318));
    gb_1.geometry(from_pixels(590, 10, 130, 270));
    // y serves both as the top of a button and as its tab order (30, 78, 126, 174, 222), so moving
    // the buttons also changes the order in which they are reached.
    int y = 30;
    for (auto* b : {&cb_add, &cb_del, &cb_save2, &cb_excel, &cb_exit2}) {
        b->geometry(from_pixels(605, y, 100, 30));
        b->tab_order(y);
        y += 48;
    }
    cb_add.text("增加");
    cb_del.text("删除");
    cb_save2.text("存储");
    cb_excel.text("生成EXCEL表");
    cb_exit2.text("退出");
}

// The five edits are not bound to the list. Their modified handlers push text into the current
// row, and wf_setvalue pulls it back whenever the row changes or the list is clicked.
void w_glrz::bind_units() {
    struct Field {
        rt::ui::SingleLineEdit& edit;
        const char* column;
    };
    // Each Field is a temporary that is gone after the loop, so a handler captures the member edit
    // by reference and the column name, a string literal, by pointer. Capturing the Field itself
    // would leave a dangling reference.
    for (const Field& f :
         {Field{sle_1, "unit_addr"}, Field{sle_2, "unit_zip"}, Field{sle_3, "unit_checker"},
          Field{sle_4, "unit_tel"}, Field{sle_5, "unit_email"}}) {
        // Written into the current row unchecked; without a current row it goes nowhere.
        f.edit.modified = [this, &f = f.edit, column = f.column] {
            long row = dw_2.get_row();
            if (row >= 1) dw_2.set_item(row, column, f.text());
        };
    }
    // The row passed in is ignored, here and in clicked: wf_setvalue asks dw_2 for the current row
    // itself.
    dw_2.rowfocuschanged = [this](long) {
        if (dw_2.row_count() > 0) wf_setvalue(sle_1, sle_2, sle_3, sle_4, sle_5);
    };
    dw_2.clicked = [this](long, const std::string&) {
        if (dw_2.row_count() > 0) wf_setvalue(sle_1, sle_2, sle_3, sle_4, sle_5);
    };
    cb_add.clicked = [this] { add_unit(); };
    cb_del.clicked = [this] { delete_unit(); };
    cb_save2.clicked = [this] { save_units(); };
    cb_excel.clicked = [this] { write_excel(); };
    cb_exit2.clicked = [this] { exit_units(); };
}

// Sets empty texts, not nulls. As every edit gets the same text, the order of the arguments has no
// effect, unlike in wf_setvalue.
void w_glrz::wf_setnull(rt::ui::SingleLineEdit& jhaddr, rt::ui::SingleLineEdit& jhzip,
                        rt::ui::SingleLineEdit& jhchecker, rt::ui::SingleLineEdit& jhemail,
                        rt::ui::SingleLineEdit& jhtel) {
    for (auto* e : {&jhaddr, &jhzip, &jhchecker, &jhemail, &jhtel})
        e->text("");
}

// The order of the arguments matters: telephone is fourth and e-mail fifth, matching the columns
// that bind_units ties to sle_4 and sle_5. Without a current row the edits keep their text.
void w_glrz::wf_setvalue(rt::ui::SingleLineEdit& jhaddr, rt::ui::SingleLineEdit& jhzip,
                         rt::ui::SingleLineEdit& jhchecker, rt::ui::SingleLineEdit& jhtel,
                         rt::ui::SingleLineEdit& jhemail) {
    long row = dw_2.get_row();
    if (row < 1) return;
    jhaddr.text(dw_2.get_item(row, "unit_addr").to_text());
    jhzip.text(dw_2.get_item(row, "unit_zip").to_text());
    jhchecker.text(dw_2.get_item(row, "unit_checker").to_text());
    jhtel.text(dw_2.get_item(row, "unit_tel").to_text());
    jhemail.text(dw_2.get_item(row, "unit_email").to_text());
}

// The connection has to be set before retrieve. The edits are filled explicitly at the end, so
// they show the first row even if scrolling to it raises no row change.
void w_glrz::enter_units() {
    dw_2.set_trans_object(session().app<Application>().sqlca);
    dw_2.retrieve();
    dw_2.scroll_to_row(1);
    dw_2.set_row_focus_indicator(rt::dw::DataWindow::FocusIndicator::Hand);
    if (dw_2.row_count() > 0) wf_setvalue(sle_1, sle_2, sle_3, sle_4, sle_5);
}

void w_glrz::leave_units() {
    // Moves a cell still being typed into the row first, so that modified_count takes it into
    // account.
    dw_2.accept_text();
    if (dw_2.modified_count() < 1) return;
    if (session().message_box(question_title, "'下属单位列表'已做改动，希望存储所做的更新吗?",
                              rt::ui::Icon::Exclamation, rt::ui::Buttons::YesNo) != 1)
        return;
    save_units();
    // save_units sets "N" when a check refuses the list; the user is then brought back to this
    // page to correct it.
    if (jhexit == "N") tab_1.select_tab(2);
}

void w_glrz::add_unit() {
    if (required_missing(dw_2, "d_userlist")) return;
    // The next number after every number of the list, those of rows deleted but not yet saved
    // included, so that a new row never takes the number of a stored unit.
    std::int64_t last = 0;
    // With 1 and 2 in the list and an unsaved deletion of 5, last becomes 5 and the new unit gets
    // 6. An empty list leaves it at 0, so numbering starts at 1. Null numbers are skipped.
    for (auto buffer : {rt::dw::Buffer::Primary, rt::dw::Buffer::Filter, rt::dw::Buffer::Delete})
        for (long row = 1; row <= dw_2.row_count(buffer); ++row) {
            rt::Value no = dw_2.get_item(row, "unit_no", buffer);
            if (!no.is_null()) last = std::max(last, no.as_long());
        }
    // 32766 still allows one more unit. Gaps are not filled, so the limit depends on the highest
    // number in use and not on how many units there are.
    if (last >= last_unit_no) {
        session().message_box(save_title, "下属单位的序号已到 32767，不能再增加下属单位！");
        return;
    }
    wf_setnull(sle_1, sle_2, sle_3, sle_4, sle_5);
    long row = dw_2.insert_row(0);
    dw_2.set_item(row, "unit_lrbz", "0");
    dw_2.set_item(row, "unit_no", rt::Value(last + 1));
    dw_2.scroll_to_row(row);
    dw_2.set_focus();
    dw_2.set_column("unit_code");
}

void w_glrz::delete_unit() {
    long row = dw_2.get_row();
    if (dw_2.row_count() > 0 && row >= 1) {
        // The code stored for the row, and the code it shows now: neither may have records.
        auto& sqlca = session().app<Application>().sqlca;
        // The last argument asks for the value as retrieved. If a unit stored as 101 was changed
        // to 205 but not saved, records under 101 must still block the deletion. A new row has no
        // stored code, hence the null test below.
        rt::Value stored = dw_2.get_item(row, "unit_code", rt::dw::Buffer::Primary, true);
        std::string code = dw_2.get_item(row, "unit_code").to_text();
        if (records_under(sqlca, code) ||
            (!stored.is_null() && records_under(sqlca, stored.text()))) {
            session().message_box(save_title, "数据库中已有该单位数据，故其单位信息不能删除!");
            return;
        }
        // exit_units tests this flag besides modified_count, so a deletion alone is enough to
        // bring up the question about saving.
        jhscbz = "N";
        if (dw_2.delete_row(row) == 1) jhscbz = "Y";
    }
    if (dw_2.row_count() > 0) wf_setvalue(sle_1, sle_2, sle_3, sle_4, sle_5);
}

// Runs the checks from cheap to costly and writes last. A refusal sets jhexit to "N", which
// leave_units and exit_units read to keep the user on the list.
void w_glrz::save_units() {
    jhscbz = "N";
    jhexit = "Y";
    if (required_missing(dw_2, "d_userlist")) {
        jhexit = "N";
        return;
    }
    // The second key decides which duplicate is refused: if units 3 and 7 share a code, 3 sorts
    // first and the search below finds 7, the one added later.
    dw_2.set_sort("unit_code A unit_no A");
    dw_2.sort();

    // Two rows with one code: the later-added one is refused.
    for (long row = 1; row < dw_2.row_count(); ++row) {
        std::string code = dw_2.get_item(row, "unit_code").to_text();
        // The search starts after the current row, so a row never matches itself; the loop stops
        // one short of the end to keep that start within the list. quote makes the code a literal
        // in the expression.
        long twin = dw_2.find("unit_code = " + rt::dw::quote(code), row + 1, dw_2.row_count());
        if (twin <= 0) continue;
        dw_2.scroll_to_row(twin);
        dw_2.set_focus();
        session().message_box(save_title, "代码不能重复!");
        // A new row goes; a stored unit stays in the list for the user to correct.
        auto status = dw_2.get_item_status(twin, 0);
        // Both states mean the row is not in the database yet, so dropping it removes no stored
        // unit.
        if (status == rt::dw::RowStatus::New || status == rt::dw::RowStatus::NewModified)
            dw_2.delete_row(twin);
        // Only the first duplicate is dealt with; another one comes up at the next save.
        jhexit = "N";
        return;
    }

    auto& sqlca = session().app<Application>().sqlca;
    std::string own = stored_registration(sqlca).code;
    long same = dw_2.find("unit_code = " + rt::dw::quote(own), 1, dw_2.row_count());
    if (same > 0) {
        dw_2.scroll_to_row(same);
        dw_2.set_focus();
        session().message_box(save_title, "下属单位代码不能与管理机构自身代码一致!");
        jhexit = "N";
        return;
    }

    // A stored unit whose records carry its code keeps that code.
    for (long row = 1; row <= dw_2.row_count(); ++row) {
        rt::Value stored = dw_2.get_item(row, "unit_code", rt::dw::Buffer::Primary, true);
        rt::Value code = dw_2.get_item(row, "unit_code");
        // New rows, empty codes and unchanged codes are passed over before records_under has to
        // query the database.
        if (stored.is_null() || code.is_null() || stored.text() == code.text()) continue;
        if (!records_under(sqlca, stored.text())) continue;
        session().message_box(
            save_title, "数据库中已有单位代码为 " + stored.text() + " 的数据，故其代码不能修改!");
        dw_2.set_item(row, "unit_code", stored);
        // There is no return here: the old code is back in the row, the remaining rows are still
        // checked, and the list is then written. "N" only keeps the user on the list.
        jhexit = "N";
    }

    if (!update(dw_2)) session().message_box(save_title, "数据存盘失败!\n" + db_error_);
}

// dw_3 retrieves its own rows from the database, so changes not yet saved in dw_2 do not appear in
// the file.
void w_glrz::write_excel() {
    auto& app = session().app<Application>();
    // Declared outside the block so that the hourglass is gone before a message is shown.
    std::string error;
    {
        rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
        dw_3.set_trans_object(app.sqlca);
        auto file = app.dirs.resolve(app.gs_apppath + "userlist.xls");
        auto allowed = app.protected_files.check(file);
        // The first failure decides the message, and save_as is reached only when the rows were
        // read and the protected-file check allowed the resolved path.
        if (dw_3.retrieve() < 0)
            error = app.sqlca.sqlerrtext();
        else if (!allowed.ok())
            error = allowed.message;
        else if (dw_3.save_as(file, rt::dw::SaveType::Excel,
                              {"单位代码", "单位名称", "单位地址", "", "Email", "单位电话"}) != 1)
            error = dw_3.file_error();
    }
    if (!error.empty()) {
        session().message_box(question_title, "未能生成userlist.xls：" + error,
                              rt::ui::Icon::Exclamation);
        return;
    }
    session().message_box(question_title,
                          "存储完毕！文件名为userlist.xls,存储在:" + app.gs_apppath + "目录下");
}

void w_glrz::exit_units() {
    dw_2.accept_text();
    if (dw_2.modified_count() > 0 || jhscbz == "Y") {
        if (session().message_box(question_title, "'下属单位列表'已做改动,希望存储所做的更新吗?",
                                  rt::ui::Icon::Exclamation, rt::ui::Buttons::YesNo) == 1) {
            save_units();
            // A refused save keeps the window open. Answering No skips this and closes without
            // writing the changes.
            if (jhexit != "Y") return;
        }
    }
    close();
}

}  // namespace vemo9
