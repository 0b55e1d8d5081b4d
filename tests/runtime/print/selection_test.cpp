// Which pages print and in what order: page ranges, even and odd pages, copies and collation,
// and the job a DataWindow's own settings make of its pages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/print/job.h"
#include "runtime/print/print_error.h"
#include "runtime/print/selection.h"
#include "runtime/sys/paths.h"
#include "tests/runtime/print/print_fixture.h"
#include "tests/support/scratch.h"

using namespace printtest;
using rt::print::PrintError;
using rt::print::select_pages;
using rt::print::sheet_order;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

TEST(PageSelection, RangesAndEvenOrOddPages) {
    struct Case {
        const char* range;
        int include;
        std::vector<long> pages;
    };
    const Case cases[] = {
        {"", 0, {1, 2, 3, 4, 5, 6}},
        {"1-3,5", 0, {1, 2, 3, 5}},
        {" 5 , 1 - 2 ", 0, {1, 2, 5}},
        {"2-4,3", 0, {2, 3, 4}},  // each page once
        {"4-99", 0, {4, 5, 6}},   // pages beyond the report are left out
        {"9", 0, {}},
        {"", 1, {2, 4, 6}},
        {"1-5", 2, {1, 3, 5}},
        {"3", 1, {}},
    };
    for (const auto& c : cases)
        EXPECT_THAT(select_pages(6, c.range, c.include), ElementsAreArray(c.pages))
            << "“" << c.range << "” " << c.include;
    for (const char* bad : {"3-1", "0", "a", "1,,2", "1-", "-2", "1-2-3", "99999999999999999999"})
        EXPECT_THROW(select_pages(6, bad, 0), PrintError) << bad;
}

TEST(PageSelection, CopiesCollatedOrNot) {
    EXPECT_THAT(sheet_order({1, 2, 3}, 2, true), ElementsAre(1, 2, 3, 1, 2, 3));
    EXPECT_THAT(sheet_order({1, 2, 3}, 2, false), ElementsAre(1, 1, 2, 2, 3, 3));
    EXPECT_THAT(sheet_order({2}, 0, true), ElementsAre(2));
}

// One row a page: a detail band taller than half of A4.
constexpr const char* kPages = R"yaml(
columns:
  - {name: n, type: long, x: 0, y: 0, width: 100, height: 20}
bands: {detail: {height: 700}}
print: {document: 测试报表}
)yaml";

class PrintJob : public testing::Test {
  protected:
    PrintJob() {
        for (int r = 1; r <= 5; ++r) {
            dw->insert_row(0);
            dw->set_item(r, "n", rt::Value(r));
        }
    }
    std::vector<long> rows(const rt::print::Job& job) {
        std::vector<long> out;
        for (const auto& s : job.sheets)
            out.push_back(s.page->first_row);
        return out;
    }
    std::unique_ptr<rt::dw::DataWindow> dw = make_dw(kPages);
    rt::dw::PrintSettings& settings = dw->print_settings();
    Scratch dir;
};

TEST_F(PrintJob, TheSettingsChooseThePagesTheCopiesAndWhereTheyGo) {
    auto all = rt::print::make_job(*dw);
    EXPECT_EQ(all.name, "测试报表");
    EXPECT_THAT(rows(all), ElementsAre(1, 2, 3, 4, 5));
    EXPECT_TRUE(all.file.empty());

    settings.page_range = "2-5";
    settings.page_range_include = 2;
    settings.copies = 2;
    settings.collate = false;
    settings.filename = (dir / "报表.pdf").string();
    settings.printer = "HP";
    auto job = rt::print::make_job(*dw);
    EXPECT_THAT(rows(job), ElementsAre(3, 3, 5, 5));
    EXPECT_EQ(job.sheets[0].page, job.sheets[1].page);  // copies share their page
    EXPECT_EQ(job.file, dir / "报表.pdf");
    EXPECT_EQ(job.printer, "HP");
    EXPECT_EQ(job.sheets[0].paper.name, "A4");
}

TEST_F(PrintJob, SettingsThatCannotPrintAreRefusedWithTheReason) {
    settings.page_range = "7-9";
    try {
        rt::print::make_job(*dw);
        ADD_FAILURE() << "printed nothing";
    } catch (const PrintError& e) {
        EXPECT_STREQ(e.what(), "页范围“7-9”内没有可打印的页（共 5 页）");
    }
    settings.page_range = "";
    settings.filename = "报表.pdf";  // a bare name: the script resolves it first
    EXPECT_THROW(rt::print::make_job(*dw), PrintError);

    rt::sys::ProtectedFiles guarded;
    guarded.add_database(dir / "vemo9.db");
    rt::dw::set_protected_outputs(&guarded);
    settings.filename = (dir / "vemo9.db-wal").string();
    EXPECT_THROW(rt::print::make_job(*dw), PrintError);
    settings.filename = (dir / "vemo9.pdf").string();
    EXPECT_NO_THROW(rt::print::make_job(*dw));
    rt::dw::set_protected_outputs(nullptr);
}

}  // namespace
