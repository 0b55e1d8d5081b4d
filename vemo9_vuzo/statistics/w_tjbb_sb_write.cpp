// The write of the upload file: the folder field checked, then the statistics window's grid
// saved as a dBASE III table under the progress box, and the outcome reported.
#include <algorithm>

#include "runtime/base/strings.h"
#include "runtime/sys/listing.h"
#include "runtime/ui/session.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/statistics/w_tjbb.h"
#include "vemo9_vuzo/statistics/w_tjbb_sb.h"

namespace vemo9_vuzo {

namespace {

// A code that would make the file name reach another folder or hold control characters.
bool makes_no_file_name(const std::string& code) {
    return std::any_of(code.begin(), code.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || u < 0x20 || u == 0x7F;
    });
}

}  // namespace

void w_tjbb_sb::write_upload_file() {
    auto& app = session().app<vemo9::Application>();
    if (sle_dir.text().empty()) {
        session().message_box("错误", "请确定生成上报文件位置!");
        sle_dir.set_focus();
        return;
    }
    std::string folder = rt::trim(sle_dir.text());
    if (!rt::sys::is_readable_folder(app.dirs.resolve(folder))) {
        session().message_box("错误", "非法路径!");
        sle_dir.set_focus();
        return;
    }
    if (makes_no_file_name(l_dqdm)) {
        session().message_box("错误", "单位代码不能用于文件名!");
        sle_dir.set_focus();
        return;
    }
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    session().open("w_save_prompt");
    rt::ui::Window& prompt = session().get("w_save_prompt");
    prompt.control("st_prompt").text("正在生成上报数据库");
    if (folder.back() != '/' && folder.back() != '\\') folder += '/';
    sle_dir.text(folder);
    std::string file = sle_dir.text() + st_tjbb.text();
    prompt.control("st_filename").text(file);
    session().repaint();
    auto& grid = session().get("w_tjbb").control<rt::dw::DataWindowControl>("dw_1");
    int written = grid.save_as(app.dirs.resolve(file), rt::dw::SaveType::DBase3, true);
    session().close_window(prompt);
    if (written != 1) {
        session().message_box("错误", "生成上报数据库失败!\n" + grid.file_error());
        return;
    }
    session().message_box("提示", "生成上报数据库完成!");
}

}  // namespace vemo9_vuzo
