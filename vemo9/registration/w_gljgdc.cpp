/*
 * Saves the registration data to a folder as two text files and packs them into one archive.
 * Opening the window reads both DataStores once, and a later export writes those rows without
 * reading again. The folder field is the link between the steps: choose_folder fills it, and
 * export_package completes its text and hands it to write_package. That method does the checks and
 * the writing and returns a reason, which export_package shows in a message box.
 */
#include "vemo9/registration/w_gljgdc.h"

#include "runtime/archive/pack.h"
#include "runtime/base/strings.h"
#include "runtime/sys/listing.h"
#include "runtime/sys/paths.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/registration/registration_package.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_gljgdc);

namespace {

constexpr const char* title_text = "系统提示信息";

}  // namespace

w_gljgdc::w_gljgdc(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title("导出用户注册信息");
    control_menu(true);
    geometry(from_pixels(250, 200, 460, 190));
    gb_1.geometry(from_pixels(12, 8, 436, 110));
    st_1.text("请选择导出文件目录：");
    st_1.text_colour(rt::ui::Colour(255));  // red
    st_1.weight(700);
    st_1.enabled(false);
    st_1.geometry(from_pixels(28, 24, 200, 20));
    sle_1.geometry(from_pixels(28, 52, 300, 24));
    sle_1.border(rt::ui::Border::Lowered);
    sle_1.tab_order(10);
    cb_2.text("选择目录");
    cb_2.geometry(from_pixels(340, 50, 90, 28));
    cb_2.tab_order(20);
    cb_3.text("导出");
    cb_3.geometry(from_pixels(120, 134, 90, 30));
    cb_3.tab_order(30);
    cb_4.text("退出");
    cb_4.geometry(from_pixels(250, 134, 90, 30));
    cb_4.tab_order(40);

    open = [this] {
        auto& sqlca = session().app<Application>().sqlca;
        dw_1.set_trans_object(sqlca);
        dw_2.set_trans_object(sqlca);
        // A negative result is a failure, while zero rows are accepted. If the first read fails,
        // the second is not tried. The reason is kept rather than shown, and write_package returns
        // it when the user exports.
        if (dw_1.retrieve() < 0 || dw_2.retrieve() < 0)
            read_error_ = sqlca.sqlerrtext().empty() ? "无法读取注册信息" : sqlca.sqlerrtext();
    };
    cb_2.clicked = [this] { choose_folder(); };
    cb_3.clicked = [this] { export_package(); };
    cb_4.clicked = [this] { close(); };
}

void w_gljgdc::choose_folder() {
    auto& dirs = session().app<Application>().dirs;
    // The chooser starts in the folder typed so far, else in the current directory.
    std::string typed = rt::trim(sle_1.text());
    auto start = typed.empty() ? dirs.current_dir() : dirs.resolve(typed);
    // A typed folder that cannot be read would give the chooser no usable start, so the current
    // directory takes its place.
    if (!rt::sys::is_readable_folder(start)) start = dirs.current_dir();
    auto chosen = session().ui().choose_folder(st_1.text(), start.string());
    // Cancelling keeps the typed text.
    if (chosen) sle_1.text(*chosen);
}

void w_gljgdc::export_package() {
    std::string typed = rt::trim(sle_1.text());
    if (typed.empty()) {
        session().message_box(title_text, "请选择导出文件目录", rt::ui::Icon::Exclamation);
        return;
    }
    // The folder always ends with a separator; the field shows it so.
    if (typed.back() != '/' && typed.back() != '\\') typed += '/';
    sle_1.text(typed);
    std::string folder;
    std::string error;
    {
        // The guard lives in its own block so that the hourglass is gone before a message box
        // opens.
        rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
        error = write_package(typed, folder);
    }
    if (!error.empty()) {
        session().message_box(title_text, "'用户注册信息'未能导出：" + error,
                              rt::ui::Icon::Exclamation);
        return;
    }
    session().message_box(title_text,
                          "导出的'用户注册信息'信息存放在" + folder + "目录下的jgb.zip文件中。");
}

// An empty result means success. The steps stop at the first failure, so members already written
// stay in the folder if a later step fails.
std::string w_gljgdc::write_package(const std::string& typed, std::string& folder_text) {
    if (!read_error_.empty()) return read_error_;
    auto& app = session().app<Application>();
    auto folder = app.dirs.resolve(typed).lexically_normal();
    if (!rt::sys::is_readable_folder(folder)) return "文件夹“" + typed + "”不存在或无法进入";
    // Set before the files are written, because the target paths are built from it and the success
    // message names it.
    folder_text = rt::sys::with_trailing_separator(folder.string());
    auto own = app.dirs.resolve(folder_text + package::own_member);
    auto units = app.dirs.resolve(folder_text + package::units_member);
    auto archive = app.dirs.resolve(folder_text + package::archive_name);
    const auto& protect = app.protected_files;
    // The three targets are checked before the first write, so a protected archive name does not
    // leave the two text files behind.
    for (const auto& target : {own, units, archive}) {
        auto allowed = protect.check(target);
        if (!allowed.ok()) return allowed.message;
    }
    // Only a result of 1 counts as written; false leaves out the column headings that the exchange
    // format does not have.
    if (dw_1.save_as(own, rt::dw::SaveType::Text, false) != 1) return dw_1.file_error();
    if (dw_2.save_as(units, rt::dw::SaveType::Text, false) != 1) return dw_2.file_error();
    // The archive is packed from the files just saved, so this must come after both saves.
    auto packed = rt::archive::pack_zip(
        archive, {{package::own_member, own}, {package::units_member, units}});
    return packed.error;
}

}  // namespace vemo9
