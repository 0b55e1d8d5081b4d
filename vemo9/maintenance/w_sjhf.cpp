#include "vemo9/maintenance/w_sjhf.h"

#include <filesystem>
#include <string_view>
#include <vector>

#include "runtime/base/strings.h"
#include "runtime/db/database_file.h"
#include "runtime/sys/held_files.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/f_open_title.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/schema_script.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_sjhf);

namespace {

constexpr std::string_view backup_name = "vemo9.db";

// What a backup must hold: the record tables and the tables the start-up reads.
std::vector<std::string_view> required_tables() {
    std::vector<std::string_view> tables(std::begin(record_tables), std::end(record_tables));
    tables.insert(tables.end(), {"userid", "vemoadm", "inipw"});
    return tables;
}

}  // namespace

w_sjhf::w_sjhf(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title("数据恢复");
    control_menu(false);
    geometry(from_pixels(260, 200, 480, 200));
    cb_1.text("请选择备份数据文件");
    cb_1.geometry(from_pixels(16, 20, 150, 28));
    cb_1.tab_order(10);
    sle_1.border(rt::ui::Border::Lowered);
    sle_1.enabled(false);
    sle_1.geometry(from_pixels(176, 22, 284, 24));
    st_1.text("正在进行数据恢复，请稍候......");
    st_1.text_colour(rt::ui::rgb(255, 0, 0));
    st_1.visible(false);
    st_1.geometry(from_pixels(120, 70, 260, 20));
    gb_1.geometry(from_pixels(120, 104, 344, 64));
    cb_3.text("数据库恢复");
    cb_3.enabled(false);
    cb_3.geometry(from_pixels(136, 124, 100, 28));
    cb_3.tab_order(40);
    cb_4.text("退出");
    cb_4.geometry(from_pixels(248, 124, 100, 28));
    cb_4.tab_order(30);
    cb_5.text("帮助");
    cb_5.geometry(from_pixels(360, 124, 90, 28));
    cb_5.tab_order(20);

    cb_1.clicked = [this] { choose_file(); };
    cb_3.clicked = [this] { restore(); };
    cb_4.clicked = [this] { close(); };
    cb_5.clicked = [this] {
        auto& app = session().app<Application>();
        app.v_help = "";  // no help text for this window shows an empty help, not an old one
        f_open_title(session(), "w_sjhf");
        session().open_with_parm("w_help", app.v_help);
    };
}

bool w_sjhf::accepted(const std::string& path) {
    const bool named = !path.empty() && std::filesystem::path(path).filename() == backup_name;
    const auto file = session().app<Application>().dirs.resolve(path);
    // The live database is never opened a second time, not even to be checked.
    if (named && rt::sys::is_held(file)) {
        session().message_box("系统信息", "您选择的是系统正在使用的数据库文件，不能用它恢复！");
        cb_3.enabled(false);
        return false;
    }
    const auto tables = required_tables();
    const bool whole = named && !rt::db::check_database_file(file, tables);
    if (!whole) session().message_box("系统信息", "您选择的文件非数据库备份文件！");
    cb_3.enabled(whole);
    return whole;
}

void w_sjhf::choose_file() {
    auto choice = session().ui().open_file(
        {.title = "导入文件选择:", .default_extension = "DB", .filter = "DB files(*.DB),*.DB"});
    const std::string path = choice ? rt::trim(choice->path) : std::string();
    sle_1.text(path);
    // A cancelled dialog leaves nothing to check; the restore refuses the empty path.
    if (path.empty()) {
        cb_3.enabled(true);
        return;
    }
    rt::ui::PointerGuard hourglass(session(), rt::ui::Pointer::HourGlass);
    accepted(path);
}

void w_sjhf::restore() {
    using rt::ui::Icon;
    rt::ui::PointerGuard hourglass(session(), rt::ui::Pointer::HourGlass);
    const std::string source = rt::trim(sle_1.text());
    // The file may have changed or gone since it was chosen.
    if (!accepted(source)) return;
    if (session().message_box("提示信息", "备份库即将覆盖当前库，继续吗?", Icon::Question,
                              rt::ui::Buttons::OkCancel, 2) != 1)
        return;
    auto& app = session().app<Application>();
    st_1.visible(true);
    session().repaint();
    const bool done = app.sqlca.replace_database(app.dirs.resolve(source)) == 0;
    st_1.visible(false);
    if (done) {
        session().message_box("系统提示信息", "数据库恢复完成！");
    } else if (!app.sqlca.connected()) {
        end_run(app.sqlca.sqlerrtext());
    } else {
        session().message_box("系统提示信息", "数据库恢复失败!\n" + app.sqlca.sqlerrtext(),
                              Icon::Exclamation);
    }
}

void w_sjhf::end_run(const std::string& reason) {
    session().message_box("Cannot Connect to Database", reason, rt::ui::Icon::Information,
                          rt::ui::Buttons::Ok);
    auto windows = session().open_windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        session().close_window(**it, {}, true);
}

}  // namespace vemo9
