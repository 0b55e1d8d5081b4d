#include "vemo9/maintenance/w_rename.h"

#include <algorithm>

#include "runtime/base/strings.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/export/record_package.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_rename);

namespace rp = record_package;

namespace {

constexpr const char* title_text = "系统提示信息";

bool is_code(const std::string& code) {
    return code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
           });
}

// The names the chosen archive's members carry: a completing unit's for "cgsbqy.zip" or
// ".arj" in any case, otherwise an organisation's with the code from the fifth character up
// to the first ".".
rp::Names old_names(const std::string& file) {
    std::string lower = rt::lower(file);
    if (lower == "cgsbqy.zip" || lower == "cgsbqy.arj")
        return rp::names_for(rp::Sender::CompletingUnit, "", rp::Spelling::Read);
    std::string code = file.substr(
        4, file.find('.') == std::string::npos ? std::string::npos : file.find('.') - 4);
    return rp::names_for(rp::Sender::Organisation, code, rp::Spelling::Read);
}

// The members a re-coding needs that the package lacks: any of the five record members, and
// the experts when the units are there.
std::string missing_members(const rp::OpenedPackage& opened) {
    std::string missing;
    auto lacks = [&](rp::Member m) {
        if (opened.file(m)) return;
        if (!missing.empty()) missing += "、";
        missing += opened.names().member(m);
    };
    for (rp::Member m : rp::members) {
        if (m == rp::Member::Units) break;
        lacks(m);
    }
    if (opened.file(rp::Member::Units)) lacks(rp::Member::Experts);
    return missing;
}

}  // namespace

w_rename::w_rename(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title("上报文件改名");
    control_menu(true);
    geometry(from_pixels(200, 200, 560, 170));
    cb_6.text("请选择要改名的文件");
    cb_6.geometry(from_pixels(16, 20, 180, 30));
    cb_6.tab_order(10);
    sle_1.geometry(from_pixels(204, 23, 340, 24));
    sle_1.border(rt::ui::Border::Lowered);
    sle_1.enabled(false);
    st_1.text("请输入改后的代码:");
    st_1.geometry(from_pixels(16, 70, 180, 24));
    st_1.enabled(false);
    sle_2.geometry(from_pixels(204, 67, 120, 24));
    sle_2.auto_hscroll(false);
    sle_2.tab_order(20);
    cb_1.text("改名");
    cb_1.geometry(from_pixels(350, 120, 86, 30));
    cb_1.tab_order(40);
    cb_2.text("退出");
    cb_2.geometry(from_pixels(456, 120, 86, 30));
    cb_2.tab_order(30);
    st_currpath.visible(false);

    open = [this] { cb_1.enabled(false); };
    cb_6.clicked = [this] { choose_package(); };
    cb_1.clicked = [this] { recode(); };
    cb_2.clicked = [this] { close(); };
}

void w_rename::choose_package() {
    auto choice = session().ui().open_file({.title = "请选择要改名的文件:",
                                            .default_extension = "ARJ",
                                            .filter = "files(*.ZIP),*.ZIP,files(*.ARJ),*.ARJ"});
    std::string path = choice ? rt::trim(choice->path) : std::string();
    ls_file_ = choice ? rt::trim(choice->name) : std::string();
    sle_1.text(path);
    st_currpath.text(path.substr(0, path.rfind('/') + 1));
    if (rt::upper(ls_file_.substr(0, 4)) != "CGSB") {
        session().message_box(title_text, "所选文件非成果上报文件");
        sle_1.text("");
        cb_1.enabled(false);
        return;
    }
    ls_path_ = session().app<Application>().dirs.resolve(path);
    cb_1.enabled(true);
}

void w_rename::recode() {
    cb_1.enabled(false);
    std::string code = rt::trim(sle_2.text());
    if (code.empty()) {
        session().message_box(title_text, "请输入要更改的代码!");
        return;
    }
    if (!is_code(code)) {
        session().message_box(title_text, "代码必须为三位!");
        return;
    }
    rt::ui::Icon icon = rt::ui::Icon::Information;
    std::string outcome = recode_to(code, icon);
    if (!outcome.empty()) session().message_box(title_text, outcome, icon);
}

std::string w_rename::recode_to(const std::string& new_code, rt::ui::Icon& icon) {
    rp::Names from = old_names(ls_file_);
    if (rt::lower(from.code) == rt::lower(new_code)) return "改后的代码与原代码相同!";
    rp::OpenedPackage opened = rp::open_package(ls_path_, from);
    auto failed = [&](const std::string& reason) {
        icon = rt::ui::Icon::Exclamation;
        return "上报文件名修改失败!\n" + reason;
    };
    if (!opened.ok()) return failed(opened.error());
    if (std::string refused = opened.refusals(); !refused.empty()) return failed(refused);
    std::string missing = missing_members(opened);
    if (!missing.empty()) return "上报文件中缺少" + missing;
    rp::Names to = rp::names_for(rp::Sender::Organisation, new_code, rp::Spelling::Read);
    if (session().message_box(title_text, "将要上报文件改为" + to.archive + "吗?",
                              rt::ui::Icon::Question, rt::ui::Buttons::YesNo, 2) != 1)
        return {};
    auto& app = session().app<Application>();
    rp::StagedPackage staged = rp::restage(opened, to, ls_path_.parent_path(), app.protected_files);
    if (!staged.ok()) return failed(staged.error());
    rt::archive::PackResult committed = staged.commit();
    if (!committed.ok()) return failed(committed.error);
    return "上报文件名修改成功!";
}

}  // namespace vemo9
