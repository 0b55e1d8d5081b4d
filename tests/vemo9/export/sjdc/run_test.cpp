// The export run: the batch number, the end states of a management organisation and of a
// completing unit, the refusals in their order, and failures that must leave the log, the
// marks and an earlier archive exactly as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/archive/unpack.h"
#include "tests/vemo9/export/sjdc/sjdc_fixture.h"

namespace {

using namespace sjdctest;
namespace fs = std::filesystem;

std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<std::string> member_names(const fs::path& archive) {
    std::vector<std::string> names;
    for (const auto& m : rt::archive::list_members(archive).members)
        names.push_back(m.name);
    return names;
}

void close_note(AppRun& r) {
    r.d.expect_window("w_delay", [&](rt::ui::Window&) { r.d.at("w_delay").click("cb_1"); });
}

TEST(ExportRun, BatchNumberFollowsTheLargestOfTheYear) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> logged;  // dcpc, nf
        const char* next;                                         // nullptr: refused
    };
    auto batches = [](int from, int to, const char* year) {
        std::vector<std::pair<std::string, std::string>> out;
        for (int b = from; b <= to; ++b)
            out.emplace_back(std::to_string(b), year);
        return out;
    };
    const std::vector<Case> cases = {
        {"none", {}, "1"},
        {"one to nine", batches(1, 9, "2026"), "10"},
        {"one to ten", batches(1, 10, "2026"), "11"},
        {"another year only", batches(1, 12, "2025"), "1"},
        {"the last batch", {{"9999", "2026"}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        ClockGuard clock;
        start(r, "1");
        add_record(r, "2026000001", "1");
        for (const auto& [dcpc, nf] : c.logged)
            r.sql("INSERT INTO dcqkk (dcpc, nf, item_4, item_dqdm) VALUES (?, ?, 'x', '110')",
                  {dcpc, nf});
        const std::string before = log_rows(r);
        const std::string out = r.scratch.mkdir("out").string();
        with_window(r, [&](vemo9::w_sjdc&) {
            auto a = r.d.at("w_sjdc");
            a.click("rb_3");
            set_target(r, out);
            if (c.next)
                close_note(r);
            else
                r.d.expect_box({tip, "本年度导出批次已达9999，不能再导出！"});
            a.click("cb_dc");
        });
        if (c.next) {
            EXPECT_EQ(r.value("SELECT dcpc FROM dcqkk WHERE item_4 = '2026000001'").to_text(),
                      c.next);
        } else {
            EXPECT_EQ(log_rows(r), before);
            EXPECT_EQ(marks(r), "2026000001=0");
            EXPECT_FALSE(fs::exists(fs::path(out) / "cgsb110.zip"));
        }
    }
}

TEST(ExportRun, EndStatesOfAnOrganisationAndACompletingUnit) {
    struct Case {
        const char* level;  // nullptr: a registration row without level
        const char* archive;
        std::vector<std::string> members;
        const char* marks_after;
        const char* list_after;
    };
    const std::vector<Case> cases = {
        {"1",
         "cgsb110.zip",
         {"vemo110.TXT", "cgdw110.TXT", "cgwcr110.TXT", "jdmd110.TXT", "zlqk110.TXT", "unit110.TXT",
          "exp110.TXT"},
         "2025000001=1;2025000002=0;2025000003=1",
         "2025000002=0"},
        {"2",
         "cgsbqy.zip",
         {"vemo.TXT", "cgwcdw.TXT", "cgwcr.TXT", "jdwyhmd.TXT", "zlqk.TXT", "unit.TXT",
          "expert.TXT"},
         "2025000001=0;2025000002=0;2025000003=0",
         "2025000001=1;2025000002=1;2025000003=1"},
        {nullptr,
         "cgsbqy.zip",
         {"vemo.TXT", "cgwcdw.TXT", "cgwcr.TXT", "jdwyhmd.TXT", "zlqk.TXT", "unit.TXT",
          "expert.TXT"},
         "2025000001=0;2025000002=0;2025000003=0",
         "2025000001=1;2025000002=1;2025000003=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level ? c.level : "null");
        AppRun r;
        ClockGuard clock;
        start(r, c.level ? c.level : "2");
        if (!c.level) r.sql("UPDATE userid SET unit_level = NULL");
        add_record(r, "2025000001", "1", "甲");
        add_record(r, "2025000002", "1", "乙");
        add_record(r, "2025000003", "5", "丙");
        r.sql("UPDATE vemo SET item_dqdm = '110'");
        const fs::path out = r.scratch.mkdir("out dir");
        std::vector<std::string> progress;
        r.d.on_repaint([&] {
            auto* w = r.s.find<vemo9::w_sjdc>("w_sjdc");
            if (w && w->st_status.visible()) progress.push_back(w->st_status.text());
        });
        with_window(r, [&](vemo9::w_sjdc& w) {
            auto a = r.d.at("w_sjdc");
            a.click("rb_3");
            rt::dw::DataWindowActions(a, "dw_1").tick(row_of(w, "2025000002"), "item_sjdc");
            set_target(r, out.string());
            close_note(r);
            a.click("cb_dc");
            EXPECT_EQ(w.sle_1.text(), out.string() + "/");
            EXPECT_EQ(list_marks(w), c.list_after);
            EXPECT_EQ(w.sle_5.text(),
                      "工作区未导出科技成果条数: " + std::to_string(w.dw_1.row_count()));
            EXPECT_FALSE(w.st_status.visible());
        });
        EXPECT_EQ(marks(r), c.marks_after);
        EXPECT_EQ(log_rows(r),
                  "1,2026,2026-03-05,2025000001,甲,110,批准2025000001;"
                  "1,2026,2026-03-05,2025000003,丙,110,批准2025000003");
        EXPECT_EQ(member_names(out / c.archive), c.members);
        EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
        const std::vector<std::string> expected_progress = {
            "正在准备要导出的主表数据 ...... 1", "正在准备要导出的附表数据 ...... 3",
            "正在打包导出文件，请等候...... ", "正在更新数据库...... ", "正在更新数据库...... "};
        EXPECT_EQ(progress, expected_progress);
    }
}

TEST(ExportRun, RefusalsInTheirOrderWriteNothing) {
    AppRun r;
    ClockGuard clock;
    start(r, "1");
    add_record(r, "2025000001", "1");
    const std::string out = r.scratch.mkdir("out").string();
    with_window(r, [&](vemo9::w_sjdc& w) {
        auto a = r.d.at("w_sjdc");
        r.d.expect_box({tip, "请输入传输目录"});
        a.click("cb_dc");
        a.click("cb_1");
        a.choose("lb_2", "/");
        r.d.expect_folder(out + "/missing");
        a.click("cb_2");
        r.d.expect_box({tip, "非法路径"});
        a.click("cb_dc");
        set_target(r, out);
        r.d.expect_box({tip, "无导出记录，不能进行导出操作！"});
        a.click("cb_dc");
        a.click("rb_3");
        a.click("rb_5");
        r.d.expect_box({"提示信息", "没有记录被选择导出"});
        a.click("cb_dc");
        EXPECT_FALSE(w.st_status.visible());
        EXPECT_EQ(w.sle_1.text(), out);
    });
    EXPECT_EQ(log_rows(r), "");
    EXPECT_EQ(marks(r), "2025000001=0");
    EXPECT_TRUE(fs::is_empty(out));
}

// Each failure leaves no log row, no mark and the earlier archive as it was, and is told.
TEST(ExportRun, AFailureUndoesEverything) {
    struct Case {
        const char* name;
        std::function<void(AppRun&, const fs::path& out)> inject;  // before the run
        std::function<void(AppRun&)> meanwhile;                    // after the list is loaded
        std::function<std::string(const fs::path& out)> message;
        const char* level = "1";
    };
    const fs::path archive_name = "cgsb110.zip";
    const std::vector<Case> cases = {
        {"a folder under the archive's name",
         [&](AppRun&, const fs::path& out) {
             fs::remove(out / archive_name);
             fs::create_directory(out / archive_name);
         },
         {},
         [](const fs::path& out) {
             return "打包失败：无法写入上报文件“" + (out / "cgsb110.zip").string() +
                    "”：同名的文件夹已存在";
         }},
        {"a name without GBK form",
         [](AppRun& r, const fs::path&) {
             r.sql("UPDATE vemo SET item_3 = '成果😀' WHERE item_4 = '2025000002'");
         },
         {},
         [](const fs::path&) -> std::string {
             return "打包失败：无法写入文件“vemo110.TXT”：第 2 行第 21 列（item_3）："
                    "字符“😀”(U+1F600)没有 GBK 编码，无法保存";
         }},
        {"a failing log insert",
         [](AppRun& r, const fs::path&) {
             r.sql(
                 "CREATE TRIGGER no_log BEFORE INSERT ON dcqkk WHEN new.item_4 = '2025000002' "
                 "BEGIN SELECT RAISE(ABORT, 'log refused'); END");
         },
         {},
         [](const fs::path&) -> std::string { return "数据存盘失败!\nlog refused"; }},
        {"a record deleted meanwhile",
         {},
         [](AppRun& r) { r.sql("DELETE FROM vemo WHERE item_4 = '2025000002'"); },
         [](const fs::path&) -> std::string {
             return "数据存盘失败!\n成果“2025000002”（110）已不在库中";
         }},
        {"a mark update that finds no row",
         [](AppRun& r, const fs::path&) {
             r.sql(
                 "CREATE TRIGGER no_mark BEFORE UPDATE ON vemo WHEN old.item_4 = '2025000002' "
                 "BEGIN SELECT RAISE(IGNORE); END");
         },
         {},
         [](const fs::path&) -> std::string {
             return "数据存盘失败!\n成果“2025000002”（110）已不在库中";
         }},
        {"a record deleted meanwhile, at a completing unit",
         {},
         [](AppRun& r) { r.sql("DELETE FROM vemo WHERE item_4 = '2025000002'"); },
         [](const fs::path&) -> std::string {
             return "数据存盘失败!\n成果“2025000002”（110）已不在库中";
         },
         "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        ClockGuard clock;
        start(r, c.level);
        add_record(r, "2025000001", "1");
        add_record(r, "2025000002", "1");
        const fs::path out = r.scratch.mkdir("out");
        const fs::path archive = out / (std::string(c.level) == "1" ? "cgsb110.zip" : "cgsbqy.zip");
        std::ofstream(archive, std::ios::binary) << "earlier archive";
        if (c.inject) c.inject(r, out);
        const std::string earlier = fs::is_regular_file(archive) ? bytes_of(archive) : "";
        with_window(r, [&](vemo9::w_sjdc& w) {
            auto a = r.d.at("w_sjdc");
            a.click("rb_3");
            if (c.meanwhile) c.meanwhile(r);
            set_target(r, out.string());
            r.d.expect_box({tip, c.message(out), Icon::Exclamation});
            a.click("cb_dc");
            EXPECT_FALSE(w.st_status.visible());
            EXPECT_EQ(list_marks(w), "2025000001=1;2025000002=1");
        });
        EXPECT_EQ(log_rows(r), "");
        EXPECT_EQ(marks(r).find("=1"), std::string::npos) << marks(r);
        if (!earlier.empty()) {
            EXPECT_EQ(bytes_of(archive), earlier);
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
    }
}

}  // namespace
