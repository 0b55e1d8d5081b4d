#include "vemo9/maintenance/w_dfjhxxdr.h"

#include "runtime/base/strings.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/maintenance/plan_class_package.h"
#include "vemo9/maintenance/replace_table.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_dfjhxxdr);

namespace {

constexpr const char* title_text = "提示信息";
constexpr const char* failed_text = "数据导入失败!";
// 100,000 classes at the full width of the three columns (126 bytes a line) are 12.6 MB; a
// bigger member is no plan-class package.
rt::archive::UnpackOptions member_bounds() {
    rt::archive::UnpackOptions bounds;
    bounds.max_member_size = bounds.max_total_size = 16ull << 20;
    return bounds;
}

}  // namespace

w_dfjhxxdr::w_dfjhxxdr(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title("导入地方课题来源二级分类");
    control_menu(true);
    geometry(from_pixels(200, 200, 600, 140));
    cb_1.text("单击选择导入文件(dfjhxx.arj或dfjhxx.zip)");
    cb_1.geometry(from_pixels(16, 20, 280, 30));
    cb_1.tab_order(10);
    sle_1.geometry(from_pixels(304, 23, 280, 24));
    sle_1.border(rt::ui::Border::Lowered);
    sle_1.weight(700);
    sle_1.tab_order(20);
    cb_dr.text("导入");
    cb_dr.geometry(from_pixels(392, 80, 86, 30));
    cb_dr.enabled(false);
    cb_dr.tab_order(30);
    cb_2.text("退出");
    cb_2.geometry(from_pixels(496, 80, 86, 30));
    cb_2.tab_order(40);
    st_currpath.visible(false);
    st_currpath.enabled(false);

    open = [this] { dw_1.set_trans_object(session().app<Application>().sqlca); };
    cb_1.clicked = [this] { choose_package(); };
    cb_dr.clicked = [this] { import_package(); };
    cb_2.clicked = [this] { close(); };
}

void w_dfjhxxdr::tell(const std::string& text) {
    session().message_box(title_text, text, rt::ui::Icon::Exclamation);
}

void w_dfjhxxdr::choose_package() {
    auto choice = session().ui().open_file({.title = "导入文件选择:",
                                            .default_extension = "ARJ",
                                            .filter = "files(*.ZIP),*.ZIP,files(*.ARJ),*.ARJ"});
    std::string path = choice ? rt::trim(choice->path) : std::string();
    sle_1.text(path);
    st_currpath.text(path.substr(0, path.rfind('/') + 1));
    if (path.empty()) return;
    // The member of an earlier package is not imported once another file was chosen.
    unpacked_.reset();
    cb_dr.enabled(false);
    std::string name = rt::lower(rt::trim(choice->name));
    if (name != plan_classes::archive_name && name != plan_classes::arj_name) {
        tell("所选文件非信息文件，请重新选择！");
        return;
    }
    auto& app = session().app<Application>();
    rt::archive::Unpacked got =
        rt::archive::unpack(app.dirs.resolve(path), {plan_classes::member_read}, member_bounds());
    std::string problem = got.ok() ? got.missing_text() : got.error();
    if (!problem.empty()) {
        tell("文件未被成功解包！\n" + problem);
        return;
    }
    unpacked_.emplace(std::move(got));
    cb_dr.enabled(true);
}

void w_dfjhxxdr::import_package() {
    dw_1.reset();
    if (rt::trim(sle_1.text()).empty()) {
        tell("请先选择导入文件");
        return;
    }
    if (session().message_box("系统提示信息", "导入信息将覆盖原有信息，继续吗？",
                              rt::ui::Icon::Exclamation, rt::ui::Buttons::OkCancel, 2) != 1)
        return;
    std::string problem;
    {
        rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
        problem = load();
        if (problem.empty()) {
            problem = replace_table(session().app<Application>().sqlca, dw_1);
            if (!problem.empty()) problem = std::string(failed_text) + "\n" + problem;
        }
    }
    if (!problem.empty()) {
        tell(problem);
        return;
    }
    tell("数据导入成功!!");
    cb_dr.enabled(false);
    // The member goes once it is stored.
    unpacked_.reset();
}

std::string w_dfjhxxdr::load() {
    auto member = unpacked_ ? unpacked_->file(plan_classes::member_read) : std::nullopt;
    if (!member) return std::string(failed_text) + "\n解包得到的文件已不存在，请重新选择导入文件";
    std::string error;
    long rows = plan_classes::read_member(dw_1, *member, error);
    if (rows == -2) return failed_text;
    if (rows < 0) return std::string(failed_text) + "\n" + error;
    return {};
}

}  // namespace vemo9
