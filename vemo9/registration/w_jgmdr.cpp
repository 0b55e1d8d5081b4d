/*
 * Splits the import into two clicks, joined by the members held in unpacked_. choose_package
 * checks the file name, unpacks within size bounds and enables the import button. import_package
 * then runs load, refusal and store in that order; each returns an empty string on success or the
 * reason to show, and the first reason ends the import. Until store runs, the rows sit only in the
 * two DataStores and the database is not written to.
 */
#include "vemo9/registration/w_jgmdr.h"

#include "runtime/base/strings.h"
#include "runtime/db/scope.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/registration/registration_package.h"
#include "vemo9/registration/registration_rules.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/store_refusal.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_jgmdr);

namespace {

constexpr const char* title_text = "提示信息";
constexpr const char* failed_text = "数据导入失败!";
// The names under which the import looks for the members (any letter case matches).
constexpr const char* own_file = "gljg.txt";
constexpr const char* units_file = "xsjg.txt";
// A register at the full width of every column (425 bytes a line) for as many units as
// unit_no can number (32,767) is 13.9 MB; a bigger member is no registration package.
rt::archive::UnpackOptions member_bounds() {
    rt::archive::UnpackOptions bounds;
    // 16ull << 20 is 16,777,216 bytes, above the 32,767 × 425 = 13,925,975 of a full register. The
    // same figure limits both members taken together.
    bounds.max_member_size = bounds.max_total_size = 16ull << 20;
    return bounds;
}

}  // namespace

w_jgmdr::w_jgmdr(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title("导入用户注册信息");
    control_menu(true);
    geometry(from_pixels(250, 200, 460, 170));
    cb_1.text("单击选择导入文件(jgb.arj 或 jgb.zip)");
    cb_1.geometry(from_pixels(20, 16, 420, 30));
    cb_1.tab_order(10);
    sle_1.geometry(from_pixels(20, 60, 420, 24));
    sle_1.border(rt::ui::Border::Lowered);
    sle_1.weight(700);
    sle_1.tab_order(20);
    cb_dr.text("导入");
    cb_dr.geometry(from_pixels(120, 110, 90, 30));
    cb_dr.enabled(false);
    cb_dr.tab_order(30);
    cb_2.text("退出");
    cb_2.geometry(from_pixels(250, 110, 90, 30));
    cb_2.tab_order(40);
    st_currpath.visible(false);
    st_currpath.enabled(false);

    open = [this] {
        auto& sqlca = session().app<Application>().sqlca;
        dw_1.set_trans_object(sqlca);
        dw_2.set_trans_object(sqlca);
    };
    cb_1.clicked = [this] { choose_package(); };
    cb_dr.clicked = [this] { import_package(); };
    cb_2.clicked = [this] { close(); };
}

void w_jgmdr::tell(const std::string& text) {
    session().message_box(title_text, text, rt::ui::Icon::Exclamation);
}

void w_jgmdr::choose_package() {
    auto choice = session().ui().open_file({.title = "导入文件选择:",
                                            .default_extension = "ARJ",
                                            .filter = "files(*.ZIP),*.ZIP,files(*.ARJ),*.ARJ"});
    std::string path = choice ? rt::trim(choice->path) : std::string();
    sle_1.text(path);
    // For "/tmp/jgb.zip" the last slash is at 4, so the first 5 characters, "/tmp/", are kept.
    // Without a slash, npos + 1 wraps to 0 and the folder is empty.
    std::string folder = path.substr(0, path.rfind('/') + 1);
    st_currpath.text(folder);
    // A cancelled dialog ends here, which is why choice can be dereferenced below. Members
    // unpacked earlier stay, but import_package stops at the empty path.
    if (path.empty()) return;
    // Members of an earlier package are not imported once another file was chosen.
    unpacked_.reset();
    std::string name = rt::lower(choice->name);
    if (name != "jgb.arj" && name != "jgb.zip") {
        tell("所选文件非机构信息文件，请重新选择！");
        return;
    }
    auto& app = session().app<Application>();
    rt::archive::Unpacked got =
        rt::archive::unpack(app.dirs.resolve(path), {own_file, units_file}, member_bounds());
    // An archive that opens but lacks one of the two members counts as a failure too.
    std::string problem = got.ok() ? got.missing_text() : got.error();
    if (!problem.empty()) {
        tell("文件未被成功解包！\n" + problem);
        return;
    }
    unpacked_.emplace(std::move(got));
    if_successarj = "S";
    cb_dr.enabled(true);
}

void w_jgmdr::import_package() {
    // Cleared first so that a second click does not add the rows of the file to those loaded
    // before.
    dw_1.reset();
    dw_2.reset();
    if (rt::trim(sle_1.text()).empty()) {
        tell("请先选择导入文件");
        return;
    }
    if (if_successarj != "S") {
        tell("文件未被成功解包，不能进行导入操作");
        return;
    }
    if (session().message_box("系统提示信息", "导入信息将覆盖系统原有机构信息，继续吗？",
                              rt::ui::Icon::Question, rt::ui::Buttons::YesNo, 2) != 1)
        return;
    // Lives outside the block so that the hourglass ends before the result is shown.
    std::string problem;
    {
        rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
        problem = load();
        if (problem.empty()) {
            problem = refusal();
            if (!problem.empty()) problem = "导入的注册信息不符合注册规则，未导入：\n" + problem;
        }
        if (problem.empty()) problem = store();
    }
    if (!problem.empty()) {
        tell(std::string(failed_text) + "\n" + problem);
        return;
    }
    // The members are deleted once they are stored.
    unpacked_.reset();
    tell("数据导入成功!!");
}

std::string w_jgmdr::load() {
    // A later choice that fails leaves if_successarj at "S" and the button enabled, so this test
    // of unpacked_ is what stops the import then.
    auto own = unpacked_ ? unpacked_->file(own_file) : std::nullopt;
    auto units = unpacked_ ? unpacked_->file(units_file) : std::nullopt;
    if (!own || !units) return "解包得到的文件已不存在，请重新选择导入文件";
    long own_rows = dw_1.import_file(*own);
    // Has to come before the general test, since -2 is negative too. For the units the same result
    // is accepted.
    if (own_rows == -2) return own->filename().string() + " 中没有本单位信息";
    if (own_rows < 0) return dw_1.file_error();
    // A register without units is an empty file.
    long unit_rows = dw_2.import_file(*units);
    if (unit_rows < 0 && unit_rows != -2) return dw_2.file_error();
    return {};
}

std::string w_jgmdr::refusal() {
    // Everything below reads row 1 only, so exactly one row is required first.
    if (dw_1.row_count() != 1)
        return "本单位信息应为一行，现有 " + std::to_string(dw_1.row_count()) + " 行";
    std::string code = dw_1.get_item_string(1, "unit_code").to_text();
    std::string level = dw_1.get_item_string(1, "unit_level").to_text();
    if (level != "1" && level != "2")
        return "单位类型应为“1”（管理机构）或“2”（成果完成单位），现为“" + level + "”";
    if (level == "2" && code != ".") return "成果完成单位的代码应为“.”，现为“" + code + "”";
    if (level == "1") {
        // The length is taken after trimming but the next check sees the code as it is: "101 "
        // passes here with three characters, and its blank is left for has_blank_or_stop.
        if (rt::len(rt::trim(code)) != 3) return "单位代码必须为三位！！！";
        if (has_blank_or_stop(code)) return code_has_blank_or_stop_text;
        for (long row = 1; row <= dw_2.row_count(); ++row)
            if (rt::trim(dw_2.get_item_string(row, "unit_code").to_text()) == code)
                return code_of_a_unit_text;
    }
    auto& sqlca = session().app<Application>().sqlca;
    return record_rule_text(record_rule(sqlca, stored_registration(sqlca), code, level));
}

std::string w_jgmdr::store() {
    auto& sqlca = session().app<Application>().sqlca;
    std::string error;
    // The handlers hold a reference to the local error, so they are valid only while store runs;
    // each call installs them anew before updating.
    for (rt::dw::DataWindow* dw : {&dw_1, &dw_2})
        dw->events.dberror = [&error, dw](long, const std::string& text, const std::string&,
                                          rt::dw::Buffer buffer, long row) {
            error = store_refusal(*dw, text, buffer, row);
            return 1;
        };
    rt::db::Scope tx(sqlca);
    // The chain stops at the first failing step, and commit is its last link, so the deletions
    // take effect only together with both updates. Deleting first lets the imported rows go into
    // empty tables.
    if (tx.ok() && sqlca.execute("DELETE FROM userid") == 0 &&
        sqlca.execute("DELETE FROM userlist") == 0 && dw_1.update() == 1 && dw_2.update() == 1 &&
        tx.commit() == 0)
        return {};
    // A reason from dberror is preferred because it was built with the row and buffer concerned.
    // The connection's error text covers the other steps, and the fixed text a failure that left
    // none.
    if (error.empty()) error = store_refusal(sqlca.sqlerrtext());
    return error.empty() ? "无法写入数据库" : error;
}

}  // namespace vemo9
