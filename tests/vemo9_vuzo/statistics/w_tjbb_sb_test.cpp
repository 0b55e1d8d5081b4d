// The upload file of the statistics report: the upload button, the file's name from the
// registration, the folder field's checks and the write read back by python3-dbfread and by
// its header bytes, and the folder tree listed on demand on a fixture folder as the home drive.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/sys/listing.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/controls/tree_view.h"
#include "tests/support/python_readers.h"
#include "tests/support/statistics.h"

namespace {

namespace fs = std::filesystem;
using rt::dw::DataWindowControl;
using rt::ui::Window;
using vemo9test::AppRun;

// Base state of the tests in this program: registration, a template of three rows, 2017 in the
// year list and a stored 2017 report of three rows. Since that report exists, the statistics
// window opens with the upload button usable.
void store_2017(AppRun& r) {
    r.register_as("1");
    vemo9test::store_template(r, 3);
    vemo9test::store_years(r, {"2017"});
    vemo9test::store_report(r, "2017", 3);
}

// Switching the audit button off stands for a passed audit: with it enabled, cb_sb audits the
// report before it opens the dialog; with it off, the dialog opens at once.
void audited(Window& w) {
    w.control<rt::ui::CommandButton>("cb_sh").enabled(false);
}

// Opens the upload dialog from the statistics window and runs `body` in it; 退出 closes it.
void in_upload_dialog(AppRun& r, const std::function<void(Window&)>& body) {
    // Guards against a click that opens nothing: without the flag, a body full of expectations
    // that never ran would still pass.
    bool opened = false;
    // The handler has to be registered before the click on cb_sb, because the dialog opens and is
    // handled inside that click.
    r.d.expect_window("w_tjbb_sb", [&](Window& dlg) {
        opened = true;
        body(dlg);
        r.d.at("w_tjbb_sb").click("cb_close");
    });
    r.d.at("w_tjbb").click("cb_sb");
    EXPECT_TRUE(opened);
}

// A box that cb_ok raises must be expected before this is called, since it appears during the
// click.
void execute(AppRun& r, const std::string& folder) {
    r.d.at("w_tjbb_sb").type("sle_dir", folder);
    r.d.at("w_tjbb_sb").click("cb_ok");
}

TEST(StatisticsUpload, TheButtonAuditsAPendingReportFirst) {
    AppRun r;
    store_2017(r);
    vemo9test::in_statistics_window(r, [&](Window& w) {
        // The audit runs first and finds the template short: its viewer, then the dialog.
        ASSERT_TRUE(w.control<rt::ui::CommandButton>("cb_sh").enabled());
        // Set by the viewer's handler and checked once the dialog has closed, so a skipped audit
        // fails the test.
        bool viewed = false;
        r.d.expect_window("w_show_shjg", [&](Window&) {
            viewed = true;
            // The upload dialog must not exist yet while the viewer is open; this is what proves
            // the order of the two windows.
            EXPECT_FALSE(r.s.is_valid("w_tjbb_sb"));
            r.d.at("w_show_shjg").click("cb_exit");
        });
        // One click on cb_sb serves both expectations: the viewer registered above comes up first,
        // then the dialog registered by this helper.
        in_upload_dialog(r, [&](Window& dlg) {
            EXPECT_EQ(dlg.title(), "统计报表上报");
            EXPECT_EQ(r.d.at("w_tjbb_sb").text("st_tjbb"), "TJBB110.DBF");
            // The folder field starts with the program's own folder, while st_curr_path shows the
            // current directory; they are two separate values.
            EXPECT_EQ(r.d.at("w_tjbb_sb").text("sle_dir"), r.app.gs_apppath);
            EXPECT_EQ(dlg.control("st_curr_path").text(), r.app.dirs.current_dir().string());
            EXPECT_FALSE(dlg.control("tv_1").visible());
            EXPECT_FALSE(dlg.control("cb_help").visible());
            auto& drives = dlg.control<rt::ui::DropDownListBox>("ddplb_drive");
            ASSERT_EQ(drives.total_items(), static_cast<int>(rt::sys::drives().size()));
            // List entries count from 1, so text(1) is the first drive and a selected index of 0
            // means that no drive is chosen yet.
            EXPECT_EQ(drives.text(1), "/");
            EXPECT_EQ(drives.selected_index(), 0);
            // The tree stays hidden until pb_1 is clicked, which is why its visibility is checked
            // on both sides of this click.
            r.d.at("w_tjbb_sb").click("pb_1");
            EXPECT_TRUE(dlg.control("tv_1").visible());
        });
        EXPECT_TRUE(viewed);
        // Audited: the dialog opens at once.
        audited(w);
        // An empty body is enough, as the helper itself fails when the dialog does not open. No
        // viewer is expected this time.
        in_upload_dialog(r, [](Window&) {});
    });
}

TEST(StatisticsUpload, TheFileIsNamedByTheRegisteredCode) {
    struct Case {
        const char* set;  // the statement that leaves the registration
        const char* name;
    };
    // The name is TJBB, the code and .DBF. A code of one dot yields no code part, blanks inside
    // the code are kept (' 1 ' gives "TJBB 1 .DBF"), and a missing registration gives the bare
    // TJBB.DBF.
    const Case cases[] = {
        {"UPDATE userid SET unit_code = '010'", "TJBB010.DBF"},
        {"UPDATE userid SET unit_code = '.'", "TJBB.DBF"},
        {"UPDATE userid SET unit_code = ' 1 '", "TJBB 1 .DBF"},
        {"DELETE FROM userid", "TJBB.DBF"},
    };
    AppRun r;
    store_2017(r);
    vemo9test::in_statistics_window(r, [&](Window& w) {
        audited(w);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.set);
            // The registration changes while the statistics window is already open, so the dialog
            // has to read the code when it opens and not rely on one remembered earlier.
            r.sql(c.set);
            in_upload_dialog(
                r, [&](Window&) { EXPECT_EQ(r.d.at("w_tjbb_sb").text("st_tjbb"), c.name); });
            // The row is built anew after each case because one case deletes it, and a later
            // UPDATE on an empty table would change nothing.
            r.sql("DELETE FROM userid");
            r.sql(
                "INSERT INTO userid (unit_code, unit_name, unit_level) VALUES ('110', '管', '1')");
        }
        // A code that would name another folder is refused and nothing is written.
        for (const char* code : {"0/1", "0\\1", "0\t1"}) {
            // The three codes hold a slash, a backslash and a tab. The dialog still opens with
            // them; the refusal comes at cb_ok.
            r.sql("UPDATE userid SET unit_code = ?", {std::string(code)});
            in_upload_dialog(r, [&](Window&) {
                r.d.expect_box({"错误", "单位代码不能用于文件名!"});
                // The folder given exists, so the code is the sole reason for a refusal.
                execute(r, r.dir.string());
            });
        }
        // With the code 0/1 the path would read TJBB0/1.DBF, so a folder TJBB0 would be the trace
        // of a write that took the slash as a separator.
        EXPECT_FALSE(fs::exists(r.dir / "TJBB0"));
        // The progress box was never opened in the whole run, which shows that the code is checked
        // before the write begins.
        EXPECT_EQ(std::count(r.d.opened().begin(), r.d.opened().end(), "w_save_prompt"), 0);
    });
}

// Prints the record count, the field names and then one line a record with its values joined by
// bars. Strict decoding makes the script fail on text that is not valid GBK, instead of replacing
// the bad characters.
const char* dbf_reader = R"PY(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='gbk', char_decode_errors='strict')
print(len(t))
print(' '.join(f.name for f in t.fields))
for r in t:
    print('|'.join(str(v) for v in r.values()))
)PY";

TEST(StatisticsUpload, TheFolderFieldAndTheWrite) {
    AppRun r;
    store_2017(r);
    fs::path out = r.scratch.mkdir("上报");
    vemo9test::in_statistics_window(r, [&](Window& w) {
        audited(w);
        // A corrected cell, not stored: the file holds what the grid holds.
        auto& grid = w.control<DataWindowControl>("dw_1");
        // Row 2 is changed in the grid alone; the stored report keeps the old name. The reader's
        // output below must show the new one.
        ASSERT_EQ(grid.set_item(2, "xmmc", rt::Value("改正项")), 1);
        in_upload_dialog(r, [&](Window& dlg) {
            // Kept as a reference so that its address can be compared with the focused control
            // after each refusal.
            auto& field = dlg.control("sle_dir");
            r.d.expect_box({"错误", "请确定生成上报文件位置!"});
            execute(r, "");
            EXPECT_EQ(dlg.focused(), &field);
            r.d.expect_box({"错误", "非法路径!"});
            // A folder that does not exist is refused, and the check two lines below makes sure it
            // was not created on the way.
            execute(r, (out / "无此").string());
            EXPECT_EQ(dlg.focused(), &field);
            EXPECT_FALSE(fs::exists(out / "无此"));

            std::string shown;
            // The progress box is already closed when cb_ok returns, so its two texts can be
            // caught only from a repaint while it is open.
            r.d.on_repaint([&] {
                if (Window* p = r.s.window("w_save_prompt"))
                    shown = p->control("st_prompt").text() + "|" + p->control("st_filename").text();
            });
            r.d.expect_box({"提示", "生成上报数据库完成!"});
            // Blanks around the folder are dropped and a closing slash is added, and the field
            // then shows the folder in that form.
            execute(r, "  " + out.string() + " ");
            EXPECT_EQ(field.text(), out.string() + "/");
            // The hook refers to the local `shown`, so it is taken off before that variable goes
            // out of scope.
            r.d.on_repaint({});
            EXPECT_EQ(shown, "正在生成上报数据库|" + out.string() + "/TJBB110.DBF");
            EXPECT_FALSE(r.s.is_valid("w_save_prompt"));
            // A successful write leaves the dialog open and the current directory where it was.
            EXPECT_TRUE(dlg.is_open());
            EXPECT_EQ(r.app.dirs.current_dir(), r.dir);
        });
        fs::path file = out / "TJBB110.DBF";
        std::string bytes = Scratch::read(file);
        // An assertion rather than an expectation, because the lines after it index into the
        // header.
        ASSERT_GT(bytes.size(), 32u);
        // The first byte is the version mark of a dBASE III table without a memo file.
        EXPECT_EQ(bytes[0], '\x03');
        // Three records; a header of 32 bytes, 13 field descriptors of 32 and the terminator.
        EXPECT_EQ(static_cast<unsigned char>(bytes[4]), 3);
        // The header length is a 16-bit number with the low byte first: 32 + 416 + 1 = 449, stored
        // as 0xC1 and 0x01. The casts keep 0xC1 from turning negative where char is signed.
        EXPECT_EQ(static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8,
                  32 + 13 * 32 + 1);
        std::string names;
        // Descriptor i starts at byte 32 + 32 * i, the last at 416. It begins with the field's
        // name ended by a zero byte, so building a string from that address stops at the end of
        // the name.
        for (int i = 0; i < 13; ++i)
            names += std::string(bytes.c_str() + 32 + i * 32) + " ";
        EXPECT_EQ(names, "XMMC BH HJ DLKYJG DZYX QY KYZZQY YLJG QT YEAR GLBMDM TJTJ XH ");
        // The Python module is optional; without it the header checks above still stand.
        if (vemo9test::have_python_module("dbfread")) {
            EXPECT_EQ(vemo9test::run_python(file, dbf_reader),
                      "3\nXMMC BH HJ DLKYJG DZYX QY KYZZQY YLJG QT YEAR GLBMDM TJTJ XH\n"
                      "项目1|R001|1.0|None|None|None|None|None|None|2017|110|条件1|001\n"
                      "改正项|R002|2.0|None|None|None|None|None|None|2017|110|条件2|002\n"
                      "项目3|R003|3.0|None|None|None|None|None|None|2017|110|条件3|003\n");
        }

        // Again: the file is replaced, here by a grid of one row.
        grid.delete_row(3);
        // Row 3 was deleted first so that row 2 kept its number; one row is left for the second
        // file.
        grid.delete_row(2);
        in_upload_dialog(r, [&](Window&) {
            r.d.expect_box({"提示", "生成上报数据库完成!"});
            execute(r, out.string() + "/");
        });
        // The record count in the header is 1 instead of 3, so nothing of the earlier file was
        // kept.
        EXPECT_EQ(static_cast<unsigned char>(Scratch::read(file)[4]), 1);

        // A folder in the file's place: the failure, after the progress box closed.
        fs::path blocked = r.scratch.mkdir("blocked/TJBB110.DBF");
        // The grid is first made to fail on the same target by itself, which yields the exact
        // reason that the dialog has to repeat in its message.
        ASSERT_EQ(grid.save_as(blocked, rt::dw::SaveType::DBase3, true), -1);
        const std::string reason = grid.file_error();
        in_upload_dialog(r, [&](Window&) {
            r.d.expect_box({"错误", "生成上报数据库失败!\n" + reason});
            execute(r, blocked.parent_path().string());
            EXPECT_FALSE(r.s.is_valid("w_save_prompt"));
        });
        // The failed write must not remove or replace the folder that was in its way.
        EXPECT_TRUE(fs::is_directory(blocked));
    });
}

// The home drive is a fixture folder: a/b/c, a/x, a hidden folder and a link back to the top.
class HomeDrive {
  public:
    // The old value of HOME is copied into a string before it is replaced, since the pointer from
    // getenv need not outlive setenv.
    explicit HomeDrive(const fs::path& home) : home_(home) {
        if (const char* h = std::getenv("HOME")) saved_ = h;
        fs::create_directories(home / "a/b/c");
        fs::create_directories(home / "a/x");
        fs::create_directories(home / ".hidden");
        // The link points to its own parent folder, so the tree below it has no end; a listing
        // that followed it eagerly would not finish.
        fs::create_directory_symlink(home, home / "loop");
        setenv("HOME", home.c_str(), 1);
    }
    ~HomeDrive() { setenv("HOME", saved_.c_str(), 1); }
    // A copy would put HOME back a second time, at the end of its own life, so copying is ruled
    // out.
    HomeDrive(const HomeDrive&) = delete;
    HomeDrive& operator=(const HomeDrive&) = delete;

  private:
    fs::path home_;
    std::string saved_;
};

TEST(StatisticsUpload, TheFolderTreeIsListedOnDemand) {
    AppRun r;
    store_2017(r);
    fs::path home = r.scratch.mkdir("家");
    // HOME has to point to the fixture before the dialog opens, because the drive list must offer
    // this folder, written with a closing slash, as an entry.
    HomeDrive drive(home);
    vemo9test::in_statistics_window(r, [&](Window& w) {
        audited(w);
        in_upload_dialog(r, [&](Window& dlg) {
            auto a = r.d.at("w_tjbb_sb");
            auto& tv = dlg.control<rt::ui::TreeView>("tv_1");
            // Joins the labels of the direct children, each followed by a semicolon; parent 0
            // stands for the top level of the tree.
            auto labels = [&](long parent) {
                std::string s;
                rt::ui::TreeItem item;
                for (long h : tv.children_of(parent)) {
                    tv.get_item(h, item);
                    s += item.label + ";";
                }
                return s;
            };
            // Browsing must not move the program's current directory. This is repeated after each
            // kind of step.
            auto unchanged = [&] { EXPECT_EQ(r.app.dirs.current_dir(), r.dir); };
            // Text typed beforehand shows that choosing a drive fills the tree but leaves the
            // folder field alone; only the selection of a node writes there.
            a.type("sle_dir", "typed");
            a.choose("ddplb_drive", home.string() + "/");
            unchanged();
            EXPECT_TRUE(tv.visible());
            EXPECT_TRUE(dlg.enabled());
            EXPECT_EQ(a.text("sle_dir"), "typed");
            EXPECT_EQ(labels(0), home.string() + ";");
            long top = tv.children_of(0).front();
            // The hidden folder is missing from the list, while the link is shown like an ordinary
            // folder.
            EXPECT_EQ(labels(top), "a;loop;");
            long fa = a.tree_item("tv_1", "a");
            EXPECT_EQ(labels(fa), "");  // not listed before it is expanded
            a.expand("tv_1", fa);
            EXPECT_EQ(labels(fa), "b;x;");
            long fb = tv.children_of(fa).front();
            // Selecting a node writes the full path of its folder with a closing slash, for the
            // top node as well.
            a.select_tree("tv_1", fb);
            EXPECT_EQ(a.text("sle_dir"), home.string() + "/a/b/");
            a.select_tree("tv_1", top);
            EXPECT_EQ(a.text("sle_dir"), home.string() + "/");
            unchanged();

            // The link loop is as deep as it is expanded.
            long loop = tv.children_of(top).back();
            // The first loop node is one link deep. Each of the four rounds expands the current
            // node and steps to the loop below it, which ends five links deep, as the path after
            // the loop shows.
            for (int level = 2; level <= 5; ++level) {
                a.expand("tv_1", loop);
                // Asserted because taking the last child of an empty list is undefined.
                ASSERT_EQ(labels(loop), "a;loop;");
                loop = tv.children_of(loop).back();
            }
            a.select_tree("tv_1", loop);
            EXPECT_EQ(a.text("sle_dir"), home.string() + "/loop/loop/loop/loop/loop/");

            // The other drive replaces the tree.
            a.choose("ddplb_drive", 1);
            EXPECT_EQ(labels(0), "/;");
            // The window's variable must follow the new top node; a handle from the replaced tree
            // would point to nothing.
            EXPECT_EQ(dlg.var("il_rootitem").as_long(), tv.children_of(0).front());
            unchanged();
        });
    });
}

}  // namespace
