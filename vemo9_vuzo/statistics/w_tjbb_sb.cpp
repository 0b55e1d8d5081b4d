// The upload-file dialog: its layout, the organisation code, the drive list and the folder tree.
#include "vemo9_vuzo/statistics/w_tjbb_sb.h"

#include "runtime/base/strings.h"
#include "runtime/sys/listing.h"
#include "runtime/sys/paths.h"
#include "runtime/ui/function_registry.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9_vuzo {

RT_WINDOW(w_tjbb_sb);

namespace {

const rt::ui::Font arial{.face = "Arial", .size = 9};
const rt::ui::Font arial_bold{.face = "Arial", .size = 9, .weight = 700};

template <class C>
C& place(C& control, const char* caption, rt::ui::Rect r, const rt::ui::Font& font) {
    control.text(caption);
    control.geometry(r);
    control.font(font);
    return control;
}

// The label of a drive's top item: its path without the trailing "/", "/" for the root.
std::string drive_label(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

}  // namespace

w_tjbb_sb::w_tjbb_sb(rt::ui::Session& session) : Window(session) {
    kind(rt::ui::WindowKind::Response);
    title("统计报表上报");
    lay_out();
    expose("l_dqdm", l_dqdm);
    expose("il_rootitem", il_rootitem);

    open = [this] {
        read_unit_code();
        st_tjbb.text("TJBB" + l_dqdm + ".DBF");
        ue_postopen.post();
    };
    ue_postopen = [this] { list_drives(); };
    ddplb_drive.selectionchanged = [this](int) { choose_drive(); };
    tv_1.itempopulate = [this](long handle) { populate(handle); };
    tv_1.selectionchanged = [this](long, long newhandle) { sle_dir.text(item_path(newhandle)); };
    pb_1.clicked = [this] { tv_1.visible(!tv_1.visible()); };
    cb_ok.clicked = [this] { write_upload_file(); };
    cb_close.clicked = [this] { close(); };
    cb_help.clicked = [this] { show_help(); };
}

void w_tjbb_sb::lay_out() {
    geometry({663, 336, 1746, 1004});
    place(cb_help, "帮助", {663, 688, 329, 108}, arial).visible(false);
    place(st_6, "统计报表文件：", {443, 456, 393, 76}, arial);
    pb_1.geometry({1143, 80, 101, 88});
    pb_1.picture_name("FOLDMARK.bmp");
    place(st_tjbb, "tjbb010.dbf", {896, 460, 407, 76}, arial);
    place(st_3, "此操作将生成如下文件：", {297, 352, 823, 76}, arial_bold);
    place(sle_dir, "", {503, 76, 631, 92}, arial).background_colour(rt::ui::Colour::White);
    tv_1.geometry({146, 200, 1207, 704});
    tv_1.font(arial);
    tv_1.background_colour(rt::ui::Colour::White);
    tv_1.add_picture("Custom039!");
    tv_1.add_picture("Custom050!");
    tv_1.visible(false);
    ddplb_drive.geometry({178, 72, 293, 612});
    ddplb_drive.font(arial);
    place(st_curr_path, "none", {1074, 32, 704, 72}, arial_bold).visible(false);
    place(cb_close, "退出", {1056, 688, 329, 108}, arial);
    place(cb_ok, "执行", {270, 688, 329, 108}, arial);
    place(gb_2, "", {96, 236, 1431, 364}, arial_bold);
    place(gb_1, "请选择上报文件位置：", {151, 12, 1198, 176}, arial);
}

void w_tjbb_sb::read_unit_code() {
    rt::Value code;
    session().app<vemo9::Application>().sqlca.select_into("SELECT unit_code FROM userid", {}, code);
    l_dqdm = code.is_null() || code.text() == "." ? "" : code.text();
}

void w_tjbb_sb::list_drives() {
    auto& app = session().app<vemo9::Application>();
    st_curr_path.text(app.dirs.current_dir().string());
    for (const auto& drive : rt::sys::drives())
        ddplb_drive.add_item(rt::sys::with_trailing_separator(drive.path.string()));
    sle_dir.text(app.gs_apppath);
}

void w_tjbb_sb::choose_drive() {
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    enabled(false);
    std::string typed = sle_dir.text();
    if (il_rootitem > 0) tv_1.delete_item(il_rootitem);
    il_rootitem = add_item(drive_label(ddplb_drive.text()), 0);
    tv_1.expand_item(il_rootitem);
    sle_dir.text(typed);
    tv_1.visible(true);
    enabled(true);
}

long w_tjbb_sb::add_item(const std::string& label, long parent) {
    rt::ui::TreeItem item;
    item.label = label;
    item.picture_index = 1;
    item.selected_picture_index = 2;
    item.children = true;
    return tv_1.insert_item_last(parent, item);
}

std::string w_tjbb_sb::item_path(long handle) const {
    std::string path;
    rt::ui::TreeItem item;
    while (tv_1.get_item(handle, item) == 1 && item.level > 1) {
        path = item.label + "/" + path;
        handle = tv_1.find_item(rt::ui::TreeRelation::Parent, handle);
    }
    return ddplb_drive.text() + path;
}

void w_tjbb_sb::populate(long handle) {
    session().repaint();
    for (const std::string& name : rt::sys::sub_folders(item_path(handle)))
        add_item(name, handle);
}

void w_tjbb_sb::show_help() {
    auto& app = session().app<vemo9::Application>();
    app.v_help.clear();
    rt::ui::function<void(rt::ui::Session&, std::string_view)>("f_open_title")(session(),
                                                                               "w_tjbb_sb");
    session().open_with_parm("w_help", app.v_help);
}

}  // namespace vemo9_vuzo
