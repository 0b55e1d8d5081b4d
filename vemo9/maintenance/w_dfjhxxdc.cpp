#include "vemo9/maintenance/w_dfjhxxdc.h"

#include "runtime/archive/pack.h"
#include "runtime/base/strings.h"
#include "runtime/sys/listing.h"
#include "runtime/sys/paths.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/maintenance/plan_class_package.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_dfjhxxdc);

namespace {

constexpr const char* title_text = "系统提示信息";

}  // namespace

w_dfjhxxdc::w_dfjhxxdc(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title("导出地方课题来源二级分类");
    control_menu(true);
    geometry(from_pixels(220, 200, 560, 210));
    st_1.text("请选择导出文件目录：");
    st_1.text_colour(rt::ui::Colour(255));  // red
    st_1.weight(700);
    st_1.enabled(false);
    st_1.geometry(from_pixels(12, 20, 150, 20));
    sle_1.geometry(from_pixels(162, 16, 170, 24));
    sle_1.border(rt::ui::Border::Lowered);
    sle_1.weight(700);
    sle_1.tab_order(10);
    cb_1.text("选择驱动器");
    cb_1.geometry(from_pixels(338, 14, 84, 28));
    cb_1.tab_order(20);
    cb_2.text("选择目录");
    cb_2.geometry(from_pixels(426, 14, 84, 28));
    cb_2.tab_order(30);
    lb_2.geometry(from_pixels(162, 44, 260, 110));
    lb_2.visible(false);
    gb_1.geometry(from_pixels(440, 64, 108, 130));
    cb_3.text("导出");
    cb_3.geometry(from_pixels(456, 84, 76, 30));
    cb_3.tab_order(40);
    cb_4.text("退出");
    cb_4.geometry(from_pixels(456, 144, 76, 30));
    cb_4.tab_order(50);

    // A failed read is told when the user exports, as the reason nothing was written.
    dw_1.events.dberror = [this](long, const std::string& text, const std::string&, rt::dw::Buffer,
                                 long) {
        read_error_ = text;
        return 1;
    };
    open = [this] {
        dw_1.set_trans_object(session().app<Application>().sqlca);
        if (dw_1.retrieve() < 0 && read_error_.empty())
            read_error_ = "无法读取地方课题来源二级分类";
    };
    cb_1.clicked = [this] { show_drives(); };
    lb_2.selectionchanged = [this](int) { drive_chosen(); };
    cb_2.clicked = [this] { choose_folder(); };
    cb_3.clicked = [this] { export_package(); };
    cb_4.clicked = [this] { close(); };
}

void w_dfjhxxdc::show_drives() {
    lb_2.reset();
    for (const auto& drive : rt::sys::drives())
        lb_2.add_item(rt::sys::with_trailing_separator(drive.path.string()));
    lb_2.visible(true);
}

void w_dfjhxxdc::drive_chosen() {
    if (lb_2.selected_index() > 0) dir = lb_2.selected_item();
    lb_2.visible(false);
    sle_1.text(dir);
}

void w_dfjhxxdc::choose_folder() {
    lb_2.visible(false);
    auto& dirs = session().app<Application>().dirs;
    std::string start = dir.empty() ? dirs.current_dir().string() : dir;
    auto chosen = session().ui().choose_folder(st_1.text(), start);
    if (!chosen) return;
    std::string folder = dirs.resolve(*chosen).lexically_normal().string();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    sle_1.text(folder);
}

void w_dfjhxxdc::export_package() {
    std::string typed = rt::trim(sle_1.text());
    if (typed.empty()) {
        session().message_box(title_text, "请选择导出文件目录");
        return;
    }
    // The folder always ends with a separator; the field shows it so.
    if (typed.back() != '/' && typed.back() != '\\') typed += '/';
    sle_1.text(typed);
    std::string error;
    {
        rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
        error = write_package(typed);
    }
    if (!error.empty()) {
        session().message_box(title_text, "'地方课题来源二级分类'未能导出：" + error,
                              rt::ui::Icon::Exclamation);
        return;
    }
    session().message_box(title_text, "导出的'地方课题来源二级分类'信息存放在" + typed +
                                          "目录下的dfjhxx.zip文件中。");
}

std::string w_dfjhxxdc::write_package(const std::string& typed) {
    if (!read_error_.empty()) return read_error_;
    auto& app = session().app<Application>();
    auto folder = app.dirs.resolve(typed).lexically_normal();
    if (!rt::sys::is_readable_folder(folder)) return "文件夹“" + typed + "”不存在或无法进入";
    std::string folder_text = rt::sys::with_trailing_separator(folder.string());
    auto text_file = app.dirs.resolve(folder_text + plan_classes::member);
    auto archive = app.dirs.resolve(folder_text + plan_classes::archive_name);
    for (const auto& target : {text_file, archive}) {
        auto allowed = app.protected_files.check(target);
        if (!allowed.ok()) return allowed.message;
    }
    if (auto refused = plan_classes::write_member(dw_1, text_file); !refused.empty())
        return refused;
    return rt::archive::pack_zip(archive, {{plan_classes::member, text_file}}).error;
}

}  // namespace vemo9
