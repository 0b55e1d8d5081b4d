// The query-result export window: its layout, the buttons by user type, and the target folder:
// a drive from the drive list ("/" and the home folder), then any folder through the folder
// chooser.
#include "vemo9/query_export/w_query_sjdc.h"

#include <filesystem>

#include "runtime/sys/listing.h"
#include "runtime/sys/paths.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

// The runtime's window macro takes the class name, so the name must stay that of the class.
RT_WINDOW(w_query_sjdc);

namespace {

constexpr rt::ui::Colour red = rt::ui::rgb(255, 0, 0);
constexpr rt::ui::Colour blue = rt::ui::rgb(0, 0, 255);

// Returns the same control with its own type, so lay_out can chain setters such as tab_order or
// text_colour onto the call.
template <class C>
C& place(C& control, const char* caption, rt::ui::Rect r) {
    control.text(caption);
    control.geometry(r);
    return control;
}

}  // namespace

w_query_sjdc::w_query_sjdc(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title("按查询条件导出数据");
    title_bar(true);
    lay_out();
    dw_2.set_data_object("d_vemodbf");
    // The user type may be unset; then the dBASE button is hidden just as for a type other than
    // "1".
    open = [this] {
        const auto& usertype = session().app<Application>().gs_usertype;
        cb_5.visible(usertype && *usertype == "1");
    };
    cb_1.clicked = [this] { show_drives(); };
    lb_2.selectionchanged = [this](int) { pick_drive(); };
    cb_2.clicked = [this] { choose_folder(); };
    cb_3.clicked = [this] { export_package(); };
    cb_5.clicked = [this] { export_dbase(); };
    cb_4.clicked = [this] { close(); };
}

void w_query_sjdc::lay_out() {
    geometry({0, 0, 2053, 864});
    background_colour(rt::ui::rgb(255, 251, 240));
    place(st_status, "", {142, 264, 1623, 80}).text_colour(red);
    st_status.weight(700);
    dw_2.geometry({247, 208, 686, 500});
    // Stays invisible, since export_dbase passes this grid to write_dbase_files purely as a
    // staging area.
    dw_2.visible(false);
    place(cb_5, "生成数据库文件", {1239, 636, 439, 92}).tab_order(30);
    place(cb_4, "退出", {1701, 632, 247, 92}).tab_order(10);
    place(cb_3, "生成上报文件", {832, 636, 384, 92}).tab_order(20);
    lb_2.geometry({1157, 180, 370, 408});
    lb_2.text_colour(blue);
    lb_2.visible(false);
    lb_2.tab_order(40);
    place(cb_2, "选择目录", {1559, 84, 325, 96}).tab_order(60);
    place(cb_1, "选择驱动器", {1202, 84, 325, 96}).tab_order(50);
    sle_1.geometry({599, 84, 567, 84});
    sle_1.border(rt::ui::Border::Box);
    sle_1.text_colour(blue);
    // The field cannot be typed into; its path comes from pick_drive or choose_folder, and start()
    // may add the closing "/".
    sle_1.enabled(false);
    place(st_1, "请选择导出文件目录：", {32, 92, 562, 68}).text_colour(red);
    gb_1.geometry({805, 600, 1170, 152});
    gb_1.text_colour(red);
    gb_1.weight(700);
}

// The list is emptied before it is filled, otherwise a second click would show the drives twice.
void w_query_sjdc::show_drives() {
    lb_2.visible(true);
    lb_2.reset();
    for (const auto& drive : rt::sys::drives())
        lb_2.add_item(rt::sys::with_trailing_separator(drive.path.string()));
}

// An empty selection keeps the drive picked before. The field then shows the drive again,
// replacing a folder that choose_folder had put there.
void w_query_sjdc::pick_drive() {
    std::string picked = lb_2.selected_item();
    if (!picked.empty()) dir = picked;
    lb_2.visible(false);
    sle_1.text(dir);
}

void w_query_sjdc::choose_folder() {
    lb_2.visible(false);
    // The chooser starts at the drive picked last, or in the current directory while none was
    // picked.
    const std::string from = dir.empty() ? session().app<Application>().current_directory() : dir;
    auto chosen = session().ui().choose_folder(st_1.text(), from);
    // Cancelling leaves the field as it was.
    if (!chosen) return;
    // Normalising and then dropping end slashes turns "/home/a/../b/" into "/home/b"; the size
    // test keeps the root "/" from becoming empty.
    std::string path = std::filesystem::path(*chosen).lexically_normal().string();
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    sle_1.text(path);
}

}  // namespace vemo9
