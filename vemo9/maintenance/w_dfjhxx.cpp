#include "vemo9/maintenance/w_dfjhxx.h"

#include <algorithm>

#include "runtime/base/strings.h"
#include "runtime/db/scope.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/maintenance/plan_class_package.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_dfjhxx);

namespace {

constexpr const char* save_title = "系统信息";
// The list of ktly_gjjh that copies the classes of every plan.
constexpr const char* copy_list = "item_41_1";

bool stored_row(rt::dw::RowStatus status) {
    return status == rt::dw::RowStatus::NotModified || status == rt::dw::RowStatus::DataModified;
}

}  // namespace

w_dfjhxx::w_dfjhxx(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title("定义地方课题来源二级分类");
    control_menu(false);
    lay_out();
    dw_1.set_data_object("d_cdxx_dfjhxx_edit");
    // A typed name is a change like an added or deleted class; one that the package file
    // cannot carry is refused, and told in the refusal's own message.
    dw_1.itemchanged = [this](long, const std::string& column, const std::string& data) {
        if (column == "xxmc" && !plan_classes::unfit_part(data).empty()) return 1;
        l_tag = 1;
        return 0;
    };
    dw_1.itemerror = [this](long, const std::string& column, const std::string& data) {
        if (column != "xxmc" || plan_classes::unfit_part(data).empty()) return 0;
        session().message_box(
            "系统提示信息",
            "名称中不能含有制表符、回车或换行：导出的'地方课题来源二级分类'文件容纳不下",
            rt::ui::Icon::Exclamation);
        return 1;
    };
    // Database errors are told in the save's own message.
    dw_1.dberror = [this](long, const std::string& text, const std::string&, rt::dw::Buffer, long) {
        db_error_ = text;
        return 1;
    };

    open = [this] { fill_plans(); };
    ddlb_1.selectionchanged = [this](int index) { choose_plan(index); };
    cb_add.clicked = [this] { add_class(); };
    cb_del.clicked = [this] { delete_class(); };
    cb_save.clicked = [this] { save(); };
    cb_exit.clicked = [this] { exit(); };
    cb_export.clicked = [this] { session().open("w_dfjhxxdc"); };
    cb_import.clicked = [this] { session().open("w_dfjhxxdr"); };
}

void w_dfjhxx::lay_out() {
    geometry(from_pixels(160, 80, 600, 460));
    st_1.text("请选择地方计划：");
    st_1.geometry(from_pixels(16, 18, 120, 20));
    ddlb_1.geometry(from_pixels(136, 14, 320, 24));
    ddlb_1.sorted(true);
    ddlb_1.vscroll(true);
    st_2.text("相应地方计划的二级分类:");
    st_2.geometry(from_pixels(16, 50, 200, 20));
    dw_1.geometry(from_pixels(16, 72, 440, 290));
    dw_1.vscroll_bar(true);
    dw_1.hscroll_bar(false);
    gb_1.geometry(from_pixels(472, 64, 112, 210));
    cb_add.text("增加");
    cb_add.geometry(from_pixels(488, 86, 80, 30));
    cb_del.text("删除");
    cb_del.geometry(from_pixels(488, 132, 80, 30));
    cb_save.text("存储");
    cb_save.geometry(from_pixels(488, 178, 80, 30));
    cb_exit.text("退出");
    cb_exit.geometry(from_pixels(488, 224, 80, 30));
    gb_2.geometry(from_pixels(16, 372, 568, 68));
    cb_export.text("导出地方课题来源二级分类");
    cb_export.geometry(from_pixels(40, 392, 240, 30));
    cb_import.text("导入地方课题来源二级分类");
    cb_import.geometry(from_pixels(320, 392, 240, 30));
    int order = 0;
    for (rt::ui::Control* c : std::initializer_list<rt::ui::Control*>{
             &cb_save, &cb_import, &cb_export, &cb_exit, &cb_del, &cb_add, &ddlb_1, &dw_1})
        c->tab_order(order += 10);
}

void w_dfjhxx::fill_plans() {
    rt::dw::DataStore plans("d_cdxx_gjkjjh");
    plans.set_trans_object(session().app<Application>().sqlca);
    ddlb_1.reset();
    if (plans.retrieve() < 0) return;
    for (long row = 1; row <= plans.row_count(); ++row)
        ddlb_1.add_item(plans.get_item(row, "xxmc").to_text() + std::string(50, ' ') + "/" +
                        plans.get_item(row, "xxdm").to_text());
}

void w_dfjhxx::choose_plan(int index) {
    dw_1.accept_text();
    std::string entry = rt::trim(ddlb_1.text(index));
    offer_save();
    // Plan codes hold no "/", plan names may: the code follows the last one.
    auto slash = entry.rfind('/');
    dfjh = slash == std::string::npos ? std::string() : rt::trim(entry.substr(slash + 1));
    if (dfjh.empty()) return;
    dw_1.set_trans_object(session().app<Application>().sqlca);
    dw_1.retrieve(dfjh);
    dw_1.set_row_focus_indicator(rt::dw::DataWindow::FocusIndicator::Hand);
}

void w_dfjhxx::add_class() {
    if (dfjh.empty()) {
        session().message_box("系统提示信息", "请选择地方计划");
        return;
    }
    l_tag = 1;
    long place = dw_1.row_count() + 1;
    long row = dw_1.insert_row(0);
    dw_1.scroll_to_row(row);
    dw_1.set_item(row, "item_126", dfjh);
    dw_1.set_item(row, "item_41_1", dfjh + std::to_string(place));
    dw_1.set_column("xxmc");
    dw_1.set_focus();
}

void w_dfjhxx::delete_class() {
    l_tag = 1;
    if (dw_1.get_row() > 0) dw_1.delete_row(0);
}

void w_dfjhxx::exit() {
    dw_1.accept_text();
    offer_save();
    close();
}

void w_dfjhxx::offer_save() {
    if (l_tag == 0) return;
    if (session().message_box(save_title, "数据窗中有尚未存盘的信息，是否存盘？",
                              rt::ui::Icon::Question, rt::ui::Buttons::YesNo, 2) == 1)
        save();
}

void w_dfjhxx::save() {
    if (dfjh.empty()) return;
    if (dw_1.accept_text() < 0) return;
    // Every named class gets the code of its place in the grid; unnamed ones are dropped.
    const long rows = dw_1.row_count();
    std::vector<std::string> codes(static_cast<std::size_t>(rows));
    long place = 0;
    for (long row = 1; row <= rows; ++row) {
        rt::Value name = dw_1.get_item(row, "xxmc");
        if (!name.is_null() && !rt::trim(name.to_text()).empty())
            codes[static_cast<std::size_t>(row - 1)] = dfjh + std::to_string(++place);
    }
    auto moved = codes_moved(codes);
    if (!moved.empty()) {
        long records = records_naming(moved);
        if (records < 0) {
            session().message_box(
                save_title, "数据存盘失败!\n" + session().app<Application>().sqlca.sqlerrtext(),
                rt::ui::Icon::Exclamation);
            return;
        }
        if (records > 0 &&
            session().message_box(
                save_title,
                "存盘将改变" + std::to_string(records) + "条成果所用的二级分类，是否继续？",
                rt::ui::Icon::Question, rt::ui::Buttons::YesNo, 2) != 1)
            return;
    }
    for (long row = rows; row >= 1; --row)
        if (codes[static_cast<std::size_t>(row - 1)].empty()) dw_1.delete_row(row);
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        std::string code = dfjh + std::to_string(row);
        if (dw_1.get_item(row, "item_41_1").to_text() != code)
            dw_1.set_item(row, "item_41_1", code);
    }
    std::string error;
    {
        rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
        error = store();
    }
    if (!error.empty()) {
        session().message_box(save_title, "数据存盘失败!\n" + error, rt::ui::Icon::Exclamation);
        return;
    }
    l_tag = 0;
}

std::vector<std::string> w_dfjhxx::codes_moved(const std::vector<std::string>& codes) const {
    using rt::dw::Buffer;
    std::vector<std::string> moved;
    auto add = [&moved](const std::string& code) {
        if (std::find(moved.begin(), moved.end(), code) == moved.end()) moved.push_back(code);
    };
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        if (!stored_row(dw_1.get_item_status(row, 0))) continue;
        std::string stored = dw_1.get_item(row, "item_41_1", Buffer::Primary, true).to_text();
        if (codes[static_cast<std::size_t>(row - 1)] != stored) add(stored);
    }
    for (long row = 1; row <= dw_1.row_count(Buffer::Delete); ++row)
        if (stored_row(dw_1.get_item_status(row, 0, Buffer::Delete)))
            add(dw_1.get_item(row, "item_41_1", Buffer::Delete, true).to_text());
    return moved;
}

long w_dfjhxx::records_naming(const std::vector<std::string>& codes) {
    std::string marks;
    rt::db::Params params;
    for (const auto& code : codes) {
        marks += marks.empty() ? "?" : ", ?";
        params.emplace_back(code);
    }
    std::int64_t count = 0;
    auto& sqlca = session().app<Application>().sqlca;
    if (sqlca.select_into("SELECT count(*) FROM vemo WHERE item_41_1 IN (" + marks + ")", params,
                          count) != 0)
        return -1;
    return static_cast<long>(count);
}

std::string w_dfjhxx::store() {
    auto& sqlca = session().app<Application>().sqlca;
    db_error_.clear();
    bool stored = false;
    {
        rt::db::Scope tx(sqlca);
        // The grid's statuses are reset only once the whole unit is committed.
        stored = tx.ok() && dw_1.update(true, false) == 1 &&
                 sqlca.execute("DELETE FROM ktly_gjjh WHERE zddm = ?", {copy_list}) == 0 &&
                 sqlca.execute(
                     "INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) "
                     "SELECT ?, item_41_1, xxmc FROM dfjhzdxx",
                     {copy_list}) == 0 &&
                 tx.commit() == 0;
    }
    if (stored) {
        dw_1.reset_update();
        return {};
    }
    std::string error = db_error_.empty() ? sqlca.sqlerrtext() : db_error_;
    return error.empty() ? "无法写入数据库" : error;
}

}  // namespace vemo9
