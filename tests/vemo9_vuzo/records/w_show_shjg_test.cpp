// The text report viewer: which file it shows, lines verbatim, files it cannot read, printing.
#include <gtest/gtest.h>

#include <fstream>

#include "runtime/base/gbk.h"
#include "runtime/sys/text_file.h"
#include "tests/vemo9_vuzo/records/vuzo_fixture.h"

namespace {

using namespace vuzotest;
using rt::ui::Window;

void write_gbk(const std::filesystem::path& file, const std::string& utf8) {
    std::ofstream(file, std::ios::binary) << rt::gbk::try_encode(utf8).value_or(utf8);
}

// The viewer's lines, opened from the test, or from data reorganisation when `from_sjzl`.
std::vector<std::string> shown(AppRun& r, bool from_sjzl,
                               const std::function<void(Window&)>& more = {}) {
    std::vector<std::string> lines;
    r.d.expect_window("w_show_shjg", [&](Window& w) {
        auto& dw = w.control<rt::dw::DataWindowControl>("dw_1");
        for (long row = 1; row <= dw.row_count(); ++row)
            lines.push_back(dw.get_item(row, "text").to_text());
        if (more) more(w);
        if (r.s.is_valid(&w)) r.d.at("w_show_shjg").click("cb_exit");
    });
    if (!r.s.is_valid("w_main")) r.start_and_log_in();
    if (from_sjzl) {
        r.d.expect_window("w_sjzl", [&](Window& w) {
            r.s.open("w_show_shjg");
            r.s.close_window(w);
        });
        r.s.open("w_sjzl");
    } else {
        r.s.open("w_show_shjg");
    }
    return lines;
}

using Lines = std::vector<std::string>;

TEST(ReportViewer, TheFileItShows) {
    AppRun r;
    r.register_as("1");
    write_gbk(r.dir / "vemocheck.txt", "check\r\n");
    write_gbk(r.dir / "tjbbshjg.txt", "audit\r\n");
    auto elsewhere = r.scratch.mkdir("elsewhere");
    write_gbk(elsewhere / "tjbbshjg.txt", "elsewhere\r\n");
    r.start_and_log_in();
    ASSERT_TRUE(r.app.dirs.set_current_dir(elsewhere.string()).ok());
    EXPECT_EQ(shown(r, true), Lines{"check"});
    EXPECT_EQ(shown(r, false), Lines{"audit"});
}

TEST(ReportViewer, LinesVerbatimAndFilesItCannotRead) {
    struct Case {
        const char* name;
        std::optional<std::string> bytes;  // nullopt: no file
        Lines lines;
        bool box;
    };
    for (const Case& c : {Case{"missing", std::nullopt, {}, false}, Case{"empty", "", {}, false},
                          Case{"tab and quotes",
                               "a\tb\r\n\"quoted\" x\r\n  \r\nlast",
                               {"a\tb", "\"quoted\" x", "  ", "last"},
                               false},
                          Case{"not GBK", "ok\r\n\xff\xff\r\n", {}, true}}) {
        SCOPED_TRACE(c.name);
        AppRun r;
        r.register_as("1");
        auto file = r.dir / "tjbbshjg.txt";
        if (c.bytes) write_gbk(file, *c.bytes);
        if (c.box) r.d.expect_box({"系统提示", rt::sys::read_text_lines(file).status.message});
        EXPECT_EQ(shown(r, false), c.lines);
    }
}

// The texts of the column cells a job prints, in order.
Lines printed_texts(const rt::print::Job& job) {
    Lines out;
    for (const auto& sheet : job.sheets)
        for (const auto& item : sheet.page->items)
            if (item.object == "text" && item.row > 0) out.push_back(item.text);
    return out;
}

TEST(ReportViewer, PrintsItsLinesInOneJob) {
    AppRun r;
    r.register_as("1");
    write_gbk(r.dir / "tjbbshjg.txt", "第一行\r\n第二行\r\n");
    shown(r, false, [&](Window& w) {
        r.d.at("w_show_shjg").click("cb_print");
        ASSERT_EQ(r.d.printed().size(), 1u);
        EXPECT_EQ(printed_texts(r.d.printed()[0]), (Lines{"第一行", "第二行"}));
        // A failed print is told by the runtime's box; the viewer stays.
        r.d.fail_prints("no printer");
        r.d.expect_box({"显示审核结果", "打印失败：no printer", rt::ui::Icon::Exclamation});
        r.d.at("w_show_shjg").click("cb_print");
        EXPECT_TRUE(r.s.is_valid(&w));
    });
}

}  // namespace
