// The output row of the cross-tabulation: preview and zoom, the states of the paging buttons
// over rows and over printed pages, printing through the print-options dialog, and saving the
// cross-table through the save-as dialog, read back by independent readers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/print/layout.h"
#include "runtime/ui/controls/check_box.h"
#include "tests/support/scratch.h"
#include "tests/vemo9_vuzo/query/cross_tab_fixture.h"
#include "vemo9_vuzo/statistics/w_print_page.h"

namespace {

using namespace crosstab;

// Three records of 2005 at the levels 1, 2 and 3; a column field with the values A to C.
void store_fixture(AppRun& r) {
    auto recs = records_of("2005", 3, "1");
    const char* levels[] = {"1", "2", "3"};
    const char* stages[] = {"1", "3", "1"};
    for (int i = 0; i < 3; ++i)
        recs[i].columns = {{"item_2", rt::Value(levels[i])}, {"item_16", rt::Value(stages[i])}};
    vemo9test::store_records(r, recs);
    vemo9test::count_records(r);
    set_catalogue(r, {{.zddm = "item_2", .zbmc = "水平", .sort = 1},
                      {.zddm = "item_16", .zbmc = "阶段", .sort = 2}});
    set_values(r, "item_2", {{"1", "国际领先"}, {"2", "国际先进"}, {"3", "国内\"领先"}});
    set_values(r, "item_16", {{"1", "初期"}, {"2", "中期"}, {"3", "后期"}});
}

// The cross-tabulation of 水平 against 阶段 over the fixture: three rows.
void with_table(AppRun& r, const std::function<void(Window&)>& body) {
    store_fixture(r);
    in_cross_tab(r, "2005", [&](Window& tj) {
        choose_row_field(r, tj, "水平");
        choose_column_field(r, tj, "阶段", take_all(r));
        r.d.at("w_query_tj").click("cb_tj");
        ASSERT_EQ(grid_of(tj, "dw_tj").row_count(), 3);
        body(tj);
    });
}

// The enabled states of the paging buttons as "first prior next end", 1 or 0.
std::string paging(Window& tj) {
    std::string out;
    for (const char* b : {"cb_first", "cb_prior", "cb_next", "cb_end"})
        out += tj.control(b).enabled() ? '1' : '0';
    return out;
}

TEST(CrossTabOutput, PreviewAndZoom) {
    AppRun r;
    with_table(r, [&](Window& tj) {
        auto& dw = grid_of(tj, "dw_tj");
        auto w = r.d.at("w_query_tj");
        EXPECT_TRUE(tj.control("cb_preview").enabled());
        EXPECT_FALSE(tj.control("cb_cancel_preview").enabled());
        w.click("cb_preview");
        EXPECT_TRUE(dw.print_settings().preview);
        EXPECT_FALSE(tj.control("cb_preview").enabled());
        EXPECT_TRUE(tj.control("cb_cancel_preview").enabled());
        const std::pair<const char*, int> zooms[] = {{"150", 150}, {"abc", 150}, {"5", 150},
                                                     {"", 150},    {" 80", 80},  {"1000", 1000},
                                                     {"10", 10}};
        for (const auto& [typed, zoom] : zooms) {
            SCOPED_TRACE(typed);
            w.type("sle_factor", typed);
            w.enter();
            EXPECT_EQ(dw.print_settings().preview_zoom, zoom);
        }
        w.click("cb_cancel_preview");
        EXPECT_FALSE(dw.print_settings().preview);
        EXPECT_TRUE(tj.control("cb_preview").enabled());
        EXPECT_FALSE(tj.control("cb_cancel_preview").enabled());
    });
}

// From each state of the pair, on a table of three pages and on a table of one.
TEST(CrossTabOutput, PagingButtons) {
    struct Step {
        const char* button;
        long top;
        const char* states;
    };
    const std::vector<Step> three_pages = {
        {"cb_next", 2, "1111"},  {"cb_next", 3, "1100"},  {"cb_prior", 2, "1111"},
        {"cb_prior", 1, "0011"}, {"cb_end", 3, "1100"},   {"cb_first", 1, "0011"},
        {"cb_end", 3, "1100"},   {"cb_first", 1, "0011"},
    };
    const std::vector<Step> one_page = {{"cb_next", 1, "1100"},
                                        {"cb_prior", 1, "0011"},
                                        {"cb_end", 1, "1100"},
                                        {"cb_first", 1, "0011"}};
    for (const auto& [rows, steps] : {std::pair{1L, three_pages}, std::pair{10L, one_page}}) {
        SCOPED_TRACE(rows);
        AppRun r;
        with_table(r, [&](Window& tj) {
            auto& dw = grid_of(tj, "dw_tj");
            dw.set_rows_per_page(rows);
            EXPECT_EQ(paging(tj), "0011");
            for (const Step& s : steps) {
                SCOPED_TRACE(s.button);
                r.d.at("w_query_tj").click(s.button);
                EXPECT_EQ(dw.first_row_on_page(), s.top);
                EXPECT_EQ(paging(tj), s.states);
            }
        });
    }
}

// In preview the paging buttons move by printed pages, whatever rows the grid shows: on a
// table of three printed pages and on one of a single page.
TEST(CrossTabOutput, PreviewPagesByPrintedPages) {
    struct Step {
        const char* button;
        int page;  // the printed page shown afterwards, from 1
        const char* states;
    };
    const std::vector<Step> three_pages = {
        {"cb_next", 2, "1111"},  {"cb_next", 3, "1100"}, {"cb_prior", 2, "1111"},
        {"cb_prior", 1, "0011"}, {"cb_end", 3, "1100"},  {"cb_first", 1, "0011"},
    };
    const std::vector<Step> one_page = {{"cb_next", 1, "1100"},
                                        {"cb_prior", 1, "0011"},
                                        {"cb_end", 1, "1100"},
                                        {"cb_first", 1, "0011"}};
    // Two full printed pages of an A4 sheet and a part of a third.
    constexpr int three_page_rows = 100;
    for (const auto& [pages, steps] : {std::pair{3, three_pages}, std::pair{1, one_page}}) {
        SCOPED_TRACE(pages);
        AppRun run;
        with_levels_table(run, pages == 3 ? three_page_rows : 3, [&](Window& tj) {
            auto& dw = grid_of(tj, "dw_tj");
            dw.set_rows_per_page(1);
            run.d.at("w_query_tj").click("cb_preview");
            const auto printed = rt::print::page_rows(dw);
            ASSERT_EQ(printed.size(), static_cast<std::size_t>(pages));
            EXPECT_EQ(dw.first_row_on_page(), 1);
            for (const Step& s : steps) {
                SCOPED_TRACE(s.button);
                run.d.at("w_query_tj").click(s.button);
                EXPECT_EQ(dw.preview_page(), s.page);
                EXPECT_EQ(dw.first_row_on_page(), printed[s.page - 1].first);
                EXPECT_EQ(paging(tj), s.states);
            }
        });
    }
}

// The print request names the grid's printer; the dialog's answer becomes the job. A cancel,
// the close box and no copies print nothing and leave the print settings as they were; a
// range that does not parse is told by the print, titled with the window's title.
TEST(CrossTabOutput, Print) {
    struct Case {
        const char* name;
        std::function<void(rt::ui::DriverActions&)> work;
        std::string job;  // "<printer or file> <pages>", or "none"
    };
    const std::string printer = rt::ui::TestDriver::default_printer;
    const Case cases[] = {
        {"Enter at once", [](rt::ui::DriverActions& a) { a.enter(); }, printer + " 1"},
        {"a file holding a quote, two copies",
         [](rt::ui::DriverActions& a) {
             a.click("cbx_filename");
             a.type("sle_filename", " 统计'表.pdf ");
             a.type("em_copies", "2");
             a.click("cbx_collate");
             a.click("cb_print");
         },
         "统计'表.pdf 1,1"},
        {"取消", [](rt::ui::DriverActions& a) { a.click("cb_cancel"); }, "none"},
        {"the close box", [](rt::ui::DriverActions& a) { a.close_box(); }, "none"},
        {"0 copies",
         [](rt::ui::DriverActions& a) {
             a.type("em_copies", "0");
             a.click("cb_print");
         },
         "none"},
        {"a range that does not parse",
         [](rt::ui::DriverActions& a) {
             a.type("sle_range", "x-");
             a.click("cb_print");
         },
         "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        with_table(r, [&](Window& tj) {
            auto& dw = grid_of(tj, "dw_tj");
            const rt::dw::PrintSettings before = dw.print_settings();
            r.d.expect_window("w_print_page", [&](Window& dialog) {
                EXPECT_EQ(dynamic_cast<vemo9_vuzo::w_print_page&>(dialog).s_attr_print.printer,
                          printer);
                auto a = r.d.at("w_print_page");
                c.work(a);
            });
            if (std::string(c.name) == "a range that does not parse")
                r.d.expect_box({tj.title(), "打印失败：页范围“x-”无效", rt::ui::Icon::Exclamation});
            r.d.at("w_query_tj").click("cb_print");
            EXPECT_EQ(r.s.pointer(), rt::ui::Pointer::Arrow);
            std::string job = "none";
            if (!r.d.printed().empty()) {
                const auto& printed = r.d.printed().back();
                job = printed.file.empty() ? printed.printer
                                           : printed.file.lexically_relative(r.dir).string();
                for (std::size_t i = 0; i < printed.sheets.size(); ++i)
                    job += (i == 0 ? " " : ",") + std::to_string(printed.sheets[i].page->number);
            }
            EXPECT_EQ(job, c.job);
            if (c.job == "none" && std::string(c.name) != "a range that does not parse") {
                EXPECT_EQ(dw.print_settings().copies, before.copies);
                EXPECT_EQ(dw.print_settings().filename, before.filename);
            }
        });
    }
}

// The saved file's rows read back as "cell|cell|...": text files decoded from GBK, workbooks
// through python3-xlrd, dBASE tables through python3-dbfread (their field names first).
enum class Reader { Text, Excel, DBase };
std::vector<std::string> read_back(const std::filesystem::path& file, Reader reader) {
    const char* text = R"PY(
import csv, io, sys
text = open(sys.argv[1], 'rb').read().decode('gbk')
for row in csv.reader(io.StringIO(text, newline=''), delimiter='\t'):
    print('|'.join(row))
)PY";
    const char* excel = R"PY(
import sys, xlrd
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
for r in range(s.nrows):
    print('|'.join(str(c.value) for c in s.row(r)))
)PY";
    const char* dbase = R"PY(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='gbk', char_decode_errors='strict')
print('|'.join(t.field_names))
for r in t:
    print('|'.join(v for v in r.values()))
)PY";
    const std::string script = reader == Reader::Text    ? text
                               : reader == Reader::Excel ? excel
                                                         : dbase;
    const auto dir = file.parent_path();
    std::ofstream(dir / "reader.py") << script;
    const std::string out = (dir / "read.txt").string();
    const std::string cmd = "/usr/bin/python3 '" + (dir / "reader.py").string() + "' '" +
                            file.string() + "' > '" + out + "' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << Scratch::read(out);
    std::vector<std::string> lines;
    std::istringstream in(Scratch::read(out));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// "a   |b" as "a|b": each cell without its trailing blanks.
std::string trimmed_cells(const std::string& row) {
    std::string out;
    for (std::size_t from = 0;;) {
        const std::size_t bar = row.find('|', from);
        const std::string cell = row.substr(from, bar - from);
        out += cell.substr(0, cell.find_last_not_of(' ') + 1);
        if (bar == std::string::npos) return out;
        out += '|';
        from = bar + 1;
    }
}

// Works w_saveas: the name typed, a format chosen, the heading box ticked or not, then Save.
std::function<void(Window&)> save_as(AppRun& r, std::string name, const char* format,
                                     bool heading) {
    return [&r, name, format, heading](Window&) {
        auto d = r.d.at("w_saveas");
        d.click(format);
        d.type("sle_filename", name);
        if (heading) d.click("cbx_header");
        d.click("cb_1");
    };
}

TEST(CrossTabOutput, SavedFiles) {
    const std::vector<std::string> rows = {"  国际领先|1   ||", "  国际先进|||1   ",
                                           "  国内\"领先|1   ||"};
    // The data columns that remain: zl, bl1 to bl20 and xxdm; bl4 to bl20 without headings.
    std::string headings = "水平|初期|中期|后期";
    for (int i = 4; i <= 20; ++i)
        headings += "|bl" + std::to_string(i);
    headings += "|xxdm";
    auto with_rest = [](std::string row, const char* code) {
        for (int i = 4; i <= 20; ++i)
            row += "|";
        return row + "|" + code;
    };
    // A dBASE table has no heading record, and its reader trims the blanks after a text.
    std::string field_names = "ZL";
    for (int i = 1; i <= 20; ++i)
        field_names += "|BL" + std::to_string(i);
    field_names += "|XXDM";
    struct Case {
        const char* format;
        const char* file;
        bool heading;
        Reader reader;
    };
    const Case cases[] = {
        {"rb_text", "t.txt", false, Reader::Text},   {"rb_text", "t.txt", true, Reader::Text},
        {"rb_excel", "t.xls", false, Reader::Excel}, {"rb_excel", "t.xls", true, Reader::Excel},
        {"rb_dbf", "t.dbf", false, Reader::DBase},   {"rb_dbf", "t.dbf", true, Reader::DBase}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + (c.heading ? " with headings" : ""));
        AppRun r;
        Scratch dir;
        const auto file = dir / c.file;
        with_table(r, [&](Window&) {
            r.d.expect_window("w_saveas", save_as(r, file.string(), c.format, c.heading));
            r.d.expect_box({"完成!", "存贮完成!"});
            r.d.at("w_query_tj").click("cb_1");
            EXPECT_EQ(r.s.pointer(), rt::ui::Pointer::Arrow);
        });
        std::vector<std::string> expected;
        if (c.reader == Reader::DBase)
            expected.push_back(field_names);
        else if (c.heading)
            expected.push_back(headings);
        const char* codes[] = {"1", "2", "3"};
        for (int i = 0; i < 3; ++i) {
            std::string row = with_rest(rows[i], codes[i]);
            if (c.reader == Reader::DBase) row = trimmed_cells(row);
            expected.push_back(row);
        }
        EXPECT_EQ(read_back(file, c.reader), expected);
    }
}

// Cancel writes nothing; an empty or blank name, a folder that does not exist and the
// database itself are refused as a bad name and write nothing.
TEST(CrossTabOutput, SavesRefused) {
    AppRun r;
    Scratch dir;
    with_table(r, [&](Window&) {
        r.d.expect_window("w_saveas", [&](Window&) {
            r.d.at("w_saveas").type("sle_filename", (dir / "c.txt").string());
            r.d.at("w_saveas").click("cb_2");
        });
        r.d.at("w_query_tj").click("cb_1");
        EXPECT_FALSE(std::filesystem::exists(dir / "c.txt"));
        for (std::string name : {std::string(), std::string("  "), (dir / "no/such.txt").string(),
                                 r.s.app<vemo9::Application>().gs_apppath + "vemo9.db"}) {
            SCOPED_TRACE(name);
            r.d.expect_window("w_saveas", save_as(r, name, "rb_text", false));
            r.d.expect_box({"错误!", "文件子目录或文件名输入不正确!"});
            r.d.at("w_query_tj").click("cb_1");
        }
    });
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
