// The re-export of the page of exported records: its refusals in their order, the package of
// the marked rows with each record once, an earlier archive replaced whole, and the database
// left exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "runtime/archive/pack.h"
#include "runtime/archive/unpack.h"
#include "runtime/dw/registry.h"
#include "tests/vemo9/export/sjdc/batch_fixture.h"
#include "vemo9/export/record_package.h"

namespace {

using namespace sjdctest;
namespace fs = std::filesystem;
namespace rp = vemo9::record_package;

constexpr const char* warning = "警告";

// Everything the re-export must leave alone: the records with their marks, and the log.
std::string stored(AppRun& r) {
    return marks(r) + "|" +
           r.value("SELECT group_concat(item_4 || item_sjdr || item_3, ';') FROM vemo").to_text() +
           "|" + log_rows(r) + "|" +
           r.value("SELECT count(*) FROM dcqkk WHERE sfdc IS NOT NULL").to_text();
}

// The records that the records member of an archive holds, by `item_4`, in line order.
std::vector<std::string> record_lines(const fs::path& archive) {
    const auto layout = rt::dw::find_definition(rp::writer_layout(rp::Member::Records));
    const int item_4 = layout->column_index("item_4");
    auto opened = rp::open_package(archive);
    EXPECT_TRUE(opened.ok()) << opened.error();
    std::vector<std::string> lines;
    if (auto file = opened.file(rp::Member::Records)) {
        std::ifstream in(*file, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            std::size_t start = 0;
            for (int field = 0; field < item_4; ++field)
                start = line.find('\t', start) + 1;
            lines.push_back(line.substr(start, line.find('\t', start) - start));
        }
    }
    return lines;
}

void stored_batches(AppRun& r) {
    for (const char* item_4 : {"2025000001", "2025000002", "2025000003"})
        add_record(r, item_4, "1");
    r.sql("UPDATE vemo SET item_sjdc = '1', item_sjdr = '1'");
    log_row(r, "1", "2026", "2025000001");
    log_row(r, "1", "2026", "2025000002");
    log_row(r, "2", "2026", "2025000002");  // logged again in the later batch
    log_row(r, "2", "2026", "2025000003");
}

void no_files(const fs::path& out) {
    EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out));
}

TEST(Reexport, RefusalsInTheirOrder) {
    using Arrange = std::function<void(AppRun&, vemo9::w_sjdc&, const fs::path&)>;
    const Arrange target = [](AppRun& r, vemo9::w_sjdc&, const fs::path& out) {
        set_target_2(r, out.string());
    };
    struct Case {
        const char* name;
        bool logged;
        Arrange arrange;
        rt::ui::ExpectedBox box;
    };
    const std::vector<Case> cases = {
        {"choice list open",
         true,
         [](AppRun& r, vemo9::w_sjdc&, const fs::path&) { r.d.at("w_sjdc").click("p_1"); },
         {warning, "请确认批次!"}},
        {"empty list",
         false,
         [](AppRun&, vemo9::w_sjdc&, const fs::path&) {},
         {warning, "没有记录被导出过，不能进行二次导出！"}},
        {"no folder",
         true,
         [](AppRun&, vemo9::w_sjdc&, const fs::path&) {},
         {warning, "请输入传输目录"}},
        {"a folder that does not exist",
         true,
         [](AppRun& r, vemo9::w_sjdc&, const fs::path& out) {
             set_target_2(r, out.string());
             fs::remove(out);
         },
         {warning, "非法路径"}},
        {"nothing marked",
         true,
         [&target](AppRun& r, vemo9::w_sjdc& w, const fs::path& out) {
             target(r, w, out);
             for (long row = 1; row <= w.dw_2.row_count(); ++row)
                 w.dw_2.set_item(row, "sfdc", "0");
         },
         {tip, "没有记录被选择导出！！！"}},
        {"marked records no longer stored",
         true,
         [&target](AppRun& r, vemo9::w_sjdc& w, const fs::path& out) {
             target(r, w, out);
             r.sql("DELETE FROM vemo");
         },
         {tip, "没有记录被选择导出！！！"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        ClockGuard clock;
        start(r, "1");
        if (c.logged) stored_batches(r);
        const fs::path out = r.scratch.mkdir("out");
        with_window(r, [&](vemo9::w_sjdc& w) {
            r.d.at("w_sjdc").select_tab("tab_1", 2);
            c.arrange(r, w, out);
            const std::string before = stored(r);
            r.d.expect_box(c.box);
            r.d.at("w_sjdc").click("cb_3");
            EXPECT_FALSE(w.st_status_1.visible());
            EXPECT_EQ(stored(r), before);
        });
        no_files(out);
    }
}

TEST(Reexport, WritesTheMarkedRowsEachRecordOnceOverAnEarlierArchive) {
    AppRun r;
    ClockGuard clock;
    start(r, "1");
    stored_batches(r);
    const fs::path out = r.scratch.mkdir("out");
    const fs::path archive = out / "cgsb110.zip";
    std::ofstream(out / "old.TXT") << "stale";
    ASSERT_TRUE(rt::archive::pack_zip(
                    archive, {{"old.TXT", out / "old.TXT"}, {"vemo110.TXT", out / "old.TXT"}})
                    .ok());
    fs::remove(out / "old.TXT");
    const std::string before = stored(r);
    with_window(r, [&](vemo9::w_sjdc& w) {
        auto a = r.d.at("w_sjdc");
        a.select_tab("tab_1", 2);
        a.click("p_1");
        a.choose("lb_pc", "1");
        a.choose("lb_pc", "2");
        a.click("p_1");
        ASSERT_EQ(batch_rows(w),
                  "1:2025:2025000001=1;1:2025:2025000002=1;2:2025:2025000002=1;"
                  "2:2025:2025000003=1");
        set_target_2(r, out.string());
        std::vector<std::string> progress;
        r.d.on_repaint([&] { progress.push_back(w.st_status_1.text()); });
        r.d.expect_window("w_delay", [&](rt::ui::Window&) {
            EXPECT_TRUE(fs::exists(archive));
            r.d.at("w_delay").click("cb_1");
        });
        a.click("cb_3");
        r.d.on_repaint({});
        EXPECT_EQ(progress, (std::vector<std::string>{"正在准备要导出的主表数据 ...... 1",
                                                      "正在准备要导出的附表数据 ...... 4"}));
        EXPECT_EQ(w.sle_1_1.text(), out.string() + "/");
        EXPECT_FALSE(w.st_status_1.visible());
    });
    EXPECT_EQ(stored(r), before);
    std::vector<std::string> listed;
    for (const auto& m : rt::archive::list_members(archive).members)
        listed.push_back(m.name);
    EXPECT_EQ(listed,
              (std::vector<std::string>{"vemo110.TXT", "cgdw110.TXT", "cgwcr110.TXT", "jdmd110.TXT",
                                        "zlqk110.TXT", "unit110.TXT", "exp110.TXT"}));
    EXPECT_EQ(record_lines(archive),
              (std::vector<std::string>{"2025000001", "2025000002", "2025000003"}));
    // Nothing but the archive is left in the folder.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(out))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"cgsb110.zip"});
}

// A package that cannot be written is told, and no note of success follows.
TEST(Reexport, AFailedPackageIsToldAsInTheExportRun) {
    AppRun r;
    ClockGuard clock;
    start(r, "1");
    stored_batches(r);
    const fs::path out = r.scratch.mkdir("out");
    fs::create_directory(out / "cgsb110.zip");
    with_window(r, [&](vemo9::w_sjdc& w) {
        auto a = r.d.at("w_sjdc");
        a.select_tab("tab_1", 2);
        set_target_2(r, out.string());
        r.d.expect_box({tip,
                        "打包失败：无法写入上报文件“" + (out / "cgsb110.zip").string() +
                            "”：同名的文件夹已存在",
                        rt::ui::Icon::Exclamation});
        a.click("cb_3");
        EXPECT_FALSE(w.st_status_1.visible());
    });
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(out))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"cgsb110.zip"});
    EXPECT_TRUE(fs::is_directory(out / "cgsb110.zip"));
}

}  // namespace
