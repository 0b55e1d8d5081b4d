#include "vemo9/maintenance/w_syst_import.h"

#include "runtime/base/strings.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/maintenance/replace_table.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_syst_import);

namespace {

constexpr const char* title_text = "提示信息";
// The biggest code table is the library classification, some 52,000 classes: 200,000 rows at
// the full width of its seven columns (135 bytes a line) are 27 MB; a bigger member is no
// code-table package.
rt::archive::UnpackOptions member_bounds() {
    rt::archive::UnpackOptions bounds;
    bounds.max_member_size = bounds.max_total_size = 32ull << 20;
    return bounds;
}

}  // namespace

w_syst_import::w_syst_import(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title("更新系统代码表");
    control_menu(true);
    background_colour(rt::ui::Colour::Silver);
    geometry(from_pixels(200, 200, 600, 150));
    st_1.text("请选择要更新的系统表:");
    st_1.text_colour(rt::ui::Colour(255));  // red
    st_1.background_colour(rt::ui::Colour::Silver);
    st_1.geometry(from_pixels(16, 22, 150, 20));
    for (const auto& table : code_tables::all)
        ddlb_1.add_item(table.item);
    ddlb_1.vscroll(true);
    ddlb_1.geometry(from_pixels(170, 18, 180, 22));
    ddlb_1.tab_order(10);
    cb_1.text("请选择导入文件");
    cb_1.enabled(false);
    cb_1.geometry(from_pixels(16, 56, 310, 28));
    cb_1.tab_order(20);
    sle_1.display_only(true);
    sle_1.weight(700);
    sle_1.background_colour(rt::ui::Colour::White);
    sle_1.border(rt::ui::Border::Lowered);
    sle_1.geometry(from_pixels(334, 58, 250, 24));
    sle_1.tab_order(30);
    st_currpath.visible(false);
    cb_dr.text("导入");
    cb_dr.enabled(false);
    cb_dr.geometry(from_pixels(256, 100, 86, 30));
    cb_dr.tab_order(40);
    cb_2.text("退出");
    cb_2.geometry(from_pixels(498, 100, 86, 30));
    cb_2.tab_order(50);
    sle_2.text("正在导入，请稍候 ......");
    sle_2.display_only(true);
    sle_2.border(rt::ui::Border::None);
    sle_2.text_colour(rt::ui::Colour(255));
    sle_2.background_colour(rt::ui::Colour::Silver);
    sle_2.geometry(from_pixels(400, 20, 184, 20));
    sle_2.visible(false);
    sle_2.tab_order(0);

    ddlb_1.selectionchanged = [this](int index) { choose_table(index); };
    cb_1.clicked = [this] { choose_package(); };
    cb_dr.clicked = [this] { import_package(); };
    cb_2.clicked = [this] { close(); };
}

void w_syst_import::tell(const std::string& text) {
    session().message_box(title_text, text, rt::ui::Icon::Exclamation);
}

void w_syst_import::drop_unpacking() {
    unpacked_.reset();
    if_successarj.clear();
    cb_dr.enabled(false);
}

void w_syst_import::choose_table(int index) {
    if (index < 1 || index > static_cast<int>(code_tables::all.size())) return;
    chosen_ = &code_tables::all[static_cast<std::size_t>(index - 1)];
    dw_1.set_data_object(chosen_->layout);
    dw_1.set_trans_object(session().app<Application>().sqlca);
    import_file = chosen_->package;
    cb_1.enabled(true);
    cb_1.text(std::string("请选择导入文件(文件名：") + import_file + ")");
    // The member of another table is never imported from the earlier package.
    drop_unpacking();
}

void w_syst_import::choose_package() {
    auto choice = session().ui().open_file(
        {.title = "导入文件选择:", .default_extension = "ZIP", .filter = "ZIP files(*.ZIP),*.ZIP"});
    std::string path = choice ? rt::trim(choice->path) : std::string();
    std::string name = choice ? rt::trim(choice->name) : std::string();
    sle_1.text(path);
    st_currpath.text(path.substr(0, path.size() - std::min(name.size(), path.size())));
    if (path.empty() || !chosen_) return;
    // The earlier package's member goes with any new choice.
    drop_unpacking();
    if (rt::lower(name) != import_file) {
        tell("所选文件非所要的代码文件，请重新选择！");
        return;
    }
    rt::archive::Unpacked got = rt::archive::unpack(session().app<Application>().dirs.resolve(path),
                                                    {chosen_->member}, member_bounds());
    std::string problem = got.ok() ? got.missing_text() : got.error();
    if (!problem.empty()) {
        tell("文件未被成功解包！\n" + problem);
        return;
    }
    unpacked_.emplace(std::move(got));
    if_successarj = "S";
    cb_dr.enabled(true);
}

void w_syst_import::import_package() {
    dw_1.reset();
    if (rt::trim(sle_1.text()).empty()) {
        tell("请先选择导入文件");
        return;
    }
    if (if_successarj != "S" || !unpacked_ || !chosen_) {
        tell("文件未被成功解包，不能进行导入操作");
        return;
    }
    if (session().message_box("系统提示信息", "导入信息将覆盖系统原有系统信息，继续吗？",
                              rt::ui::Icon::Exclamation, rt::ui::Buttons::OkCancel, 2) != 1)
        return;
    auto member = unpacked_->file(chosen_->member);
    std::string problem = "解包得到的文件已不存在，请重新选择导入文件";
    if (member) {
        rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
        sle_2.visible(true);
        session().repaint();
        try {
            problem = load_and_replace(session().app<Application>().sqlca, dw_1, *member,
                                       chosen_->delete_statement);
        } catch (...) {
            // Memory that ran out: the rows go and the note with them before it is told.
            dw_1.reset();
            sle_2.visible(false);
            throw;
        }
        sle_2.visible(false);
    }
    tell(problem.empty() ? std::string("系统表更新成功!!") : "系统表更新失败!\n" + problem);
}

}  // namespace vemo9
