#include "vemo9/maintenance/w_sjbf.h"

#include "runtime/base/strings.h"
#include "runtime/sys/listing.h"
#include "runtime/sys/paths.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/f_open_title.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_sjbf);

namespace {

constexpr const char* backup_name = "vemo9.db";

}  // namespace

w_sjbf::w_sjbf(rt::ui::Session& s) : Window(s) {
    using rt::ui::Icon;
    kind(rt::ui::WindowKind::Response);
    title("数据备份");
    control_menu(true);
    geometry(from_pixels(260, 180, 470, 300));
    st_2.text("请选择备份文件目录:");
    st_2.geometry(from_pixels(20, 16, 200, 20));
    sle_1.border(rt::ui::Border::Lowered);
    sle_1.enabled(false);
    sle_1.geometry(from_pixels(20, 42, 300, 24));
    cb_1.text("选择驱动器");
    cb_1.geometry(from_pixels(340, 40, 110, 28));
    cb_1.tab_order(20);
    cb_2.text("选择目录");
    cb_2.geometry(from_pixels(340, 76, 110, 28));
    cb_2.tab_order(10);
    lb_2.visible(false);
    lb_2.geometry(from_pixels(20, 70, 300, 100));
    lb_2.tab_order(70);
    st_1.text("正在进行数据备份，请稍候......");
    st_1.text_colour(rt::ui::rgb(255, 0, 0));
    st_1.visible(false);
    st_1.geometry(from_pixels(20, 184, 300, 20));
    gb_1.geometry(from_pixels(100, 212, 350, 64));
    cb_3.text("备份数据库");
    cb_3.enabled(false);
    cb_3.geometry(from_pixels(116, 232, 100, 28));
    cb_3.tab_order(50);
    cb_4.text("退出");
    cb_4.geometry(from_pixels(228, 232, 100, 28));
    cb_4.tab_order(40);
    cb_5.text("帮助");
    cb_5.geometry(from_pixels(340, 232, 100, 28));
    cb_5.tab_order(60);

    open = [this] { cb_2.enabled(false); };
    cb_1.clicked = [this] { show_drives(); };
    lb_2.selectionchanged = [this](int index) { choose_drive(index); };
    cb_2.clicked = [this] { choose_folder(); };
    cb_3.clicked = [this] { back_up(); };
    cb_4.clicked = [this] { close(); };
    cb_5.clicked = [this] {
        auto& app = session().app<Application>();
        app.v_help = "";  // no help text for this window shows an empty help, not an old one
        f_open_title(session(), "w_sjbf");
        session().open_with_parm("w_help", app.v_help);
    };
}

void w_sjbf::show_drives() {
    lb_2.reset();
    for (const auto& drive : rt::sys::drives())
        lb_2.add_item(rt::sys::with_trailing_separator(drive.path.string()));
    lb_2.visible(true);
    cb_3.enabled(false);
}

void w_sjbf::choose_drive(int index) {
    dir = lb_2.text(index);
    cb_2.enabled(true);
    cb_3.enabled(true);
    lb_2.visible(false);
    sle_1.text(dir);
}

void w_sjbf::choose_folder() {
    lb_2.visible(false);
    auto chosen = session().ui().choose_folder(st_2.text(), dir);
    if (!chosen) return;
    sle_1.text(*chosen);
    cb_3.enabled(true);
}

void w_sjbf::back_up() {
    using rt::ui::Icon;
    rt::ui::PointerGuard hourglass(session(), rt::ui::Pointer::HourGlass);
    auto& app = session().app<Application>();
    const std::string folder = rt::trim(sle_1.text());
    if (folder.empty()) {
        session().message_box("警告", "请输入传输目录");
        sle_1.set_focus();
        return;
    }
    const auto resolved = app.dirs.resolve(folder);
    if (!rt::sys::is_readable_folder(resolved)) {
        session().message_box("警告", "非法路径");
        sle_1.set_focus();
        return;
    }
    const std::filesystem::path target = rt::sys::join(resolved.string(), backup_name);
    if (app.protected_files.covers(target)) {
        session().message_box("警告", "不能将数据库备份到系统数据库所在目录!");
        return;
    }
    st_1.visible(true);
    session().repaint();
    const bool done = app.sqlca.backup_to(target) == 0;
    st_1.visible(false);
    if (done)
        session().message_box("系统提示信息", "数据库备份完成");
    else
        session().message_box("警告", "数据库备份失败!\n" + app.sqlca.sqlerrtext(),
                              Icon::Exclamation);
}

}  // namespace vemo9
