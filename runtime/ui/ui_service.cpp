/*
 * Words the error box from a script error report, and answers the printing calls for a Ui that
 * overrides none of them: printing is refused, set-up counts as cancelled, file and printer are
 * empty.
 */
#include "runtime/ui/ui_service.h"

namespace rt::ui {

std::string ScriptErrorReport::text() const {
    if (out_of_memory) return out_of_memory_text;
    std::string where = window.empty() ? std::string() : "窗口 " + window + " 的 ";
    // An object named like its window is left out: window and object w_a with event open give "窗口
    // w_a 的 open 出错：".
    if (!object.empty() && object != window) where += object + ".";
    return where + event + " 出错：" + message;
}

sys::Status Ui::print_pages(const print::Job&) {
    return sys::Status::failure(sys::Fault::refused, "本程序的界面不能打印");
}

bool Ui::print_setup() {
    return false;
}

std::filesystem::path Ui::current_print_file() {
    return {};
}

std::string Ui::current_printer() {
    return "";
}

}  // namespace rt::ui
