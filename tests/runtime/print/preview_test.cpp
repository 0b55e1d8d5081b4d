// Print preview: a DataWindow in preview pages through its printed pages one at a time, and
// the printer set-up chooses the printer of the run's later jobs.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/dw/registry.h"
#include "runtime/print/layout.h"
#include "runtime/print/zoom.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/window_registry.h"
#include "tests/runtime/print/print_fixture.h"
#include "tests/runtime/ui/ui_fixture.h"

using rt::Value;

namespace {

// Five detail bands of 200 px fill a standing A4 sheet (842 pt): 12 rows make three pages.
constexpr const char* kList = R"yaml(
style: tabular
columns:
  - {name: n, type: long, x: 0, y: 0, width: 100, height: 20}
bands: {detail: {height: 200}}
)yaml";
// A freeform form of one sheet.
constexpr const char* kForm = R"yaml(
columns:
  - {name: n, type: long, x: 0, y: 0, width: 100, height: 20}
bands: {detail: {height: 900}}
)yaml";

std::unique_ptr<rt::dw::DataWindow> previewed(const char* yaml, int rows) {
    auto dw = printtest::make_dw(yaml);
    dw->page_planner = rt::print::page_rows;
    for (int n = 1; n <= rows; ++n)
        dw->set_item(dw->insert_row(0), "n", Value(n));
    dw->print_settings().preview = true;
    return dw;
}

// "answer first-last page" after a call.
std::string shown(const rt::dw::DataWindow& dw, long answer) {
    return std::to_string(answer) + " " + std::to_string(dw.first_row_on_page()) + "-" +
           std::to_string(dw.last_row_on_page()) + " p" + std::to_string(dw.preview_page());
}

TEST(PrintPreview, PagesThroughThePrintedPages) {
    struct Case {
        const char* name;
        const char* yaml;
        int rows;
        std::vector<std::pair<char, std::string>> steps;  // 'n' next, 'p' prior, ' ' a look
    };
    const Case cases[] = {
        {"three pages",
         kList,
         12,
         {{' ', "0 1-5 p1"},
          {'p', "1 1-5 p1"},
          {'n', "6 6-10 p2"},
          {'n', "11 11-12 p3"},
          {'n', "11 11-12 p3"},
          {'p', "6 6-10 p2"},
          {'p', "1 1-5 p1"},
          {'p', "1 1-5 p1"}}},
        {"empty report", kList, 0, {{' ', "0 0-0 p1"}, {'n', "0 0-0 p1"}, {'p', "0 0-0 p1"}}},
        {"one-page form", kForm, 1, {{' ', "0 1-1 p1"}, {'n', "1 1-1 p1"}, {'p', "1 1-1 p1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dw = previewed(c.yaml, c.rows);
        for (const auto& [call, want] : c.steps) {
            long answer = call == 'n'   ? dw->scroll_next_page()
                          : call == 'p' ? dw->scroll_prior_page()
                                        : 0;
            EXPECT_EQ(shown(*dw, answer), want) << call;
        }
        // Describe answers as the calls do.
        EXPECT_EQ(dw->describe("DataWindow.FirstRowOnPage DataWindow.LastRowOnPage"),
                  std::to_string(dw->first_row_on_page()) + "\n" +
                      std::to_string(dw->last_row_on_page()));
    }
}

TEST(PrintPreview, ThePageShownFollowsRowsAndSettings) {
    auto dw = previewed(kList, 12);
    dw->scroll_next_page();
    dw->scroll_next_page();
    ASSERT_EQ(dw->preview_page(), 3);

    // Rows removed: two pages are left, and the last is shown.
    while (dw->row_count() > 7)
        dw->delete_row(dw->row_count());
    EXPECT_EQ(shown(*dw, 0), "0 6-7 p2");
    // Lying, the sheet takes three rows: page 2 holds rows 4 to 6.
    dw->print_settings().orientation = 1;
    EXPECT_EQ(shown(*dw, 0), "0 4-6 p2");
    EXPECT_EQ(dw->scroll_next_page(), 7);
    dw->reset();
    EXPECT_EQ(shown(*dw, 0), "0 0-0 p1");
    dw->print_settings().orientation = 0;

    // Out of preview the calls page through the rows again, 20 at a time.
    for (int n = 1; n <= 45; ++n)
        dw->set_item(dw->insert_row(0), "n", Value(n));
    dw->scroll_next_page();
    dw->print_settings().preview = false;
    EXPECT_EQ(shown(*dw, dw->scroll_next_page()), "21 21-40 p0");
    EXPECT_EQ(shown(*dw, dw->scroll_next_page()), "41 41-45 p0");
    EXPECT_EQ(shown(*dw, dw->scroll_next_page()), "41 41-45 p0");
    // Preview turned on again, by Modify too, starts on page 1.
    dw->print_settings().preview = true;
    EXPECT_EQ(dw->scroll_next_page(), 6);
    EXPECT_EQ(dw->modify("datawindow.print.preview=no datawindow.print.preview=yes"), "");
    EXPECT_EQ(dw->modify("datawindow.print.preview=no"), "");
    EXPECT_EQ(dw->modify("datawindow.print.preview=yes"), "");
    EXPECT_EQ(shown(*dw, 0), "0 1-5 p1");
}

TEST(PrintPreview, AnObjectThatCannotBeLaidOutPreviewsOnePageWithoutRows) {
    auto dw = previewed(kList, 12);
    dw->print_settings().paper = "A9";
    EXPECT_EQ(shown(*dw, dw->scroll_next_page()), "0 0-0 p1");
}

class w_t_preview : public rt::ui::Window {
  public:
    explicit w_t_preview(rt::ui::Session& s) : Window(s) {
        title("预览");
        dw_1.set_data_object("d_t_preview_list");
        cb_1.clicked = [this] { script(); };
    }
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    std::function<void()> script;
};
RT_WINDOW(w_t_preview);

class PrinterSetup : public uitest::UiTest {
  protected:
    PrinterSetup() {
        rt::dw::add_definition("d_t_preview_list", kList);
        s.open("w_t_preview");
        w = s.find<w_t_preview>("w_t_preview");
        w->dw_1.insert_row(0);
    }
    // Runs the set-up and a print in one click; the printer that the job went to.
    std::string set_up_and_print() {
        w->script = [&] {
            s.ui().print_setup();
            w->dw_1.print();
        };
        d.click("cb_1");
        return d.printed().empty() ? "none" : d.printed().back().printer;
    }
    w_t_preview* w = nullptr;
};

TEST_F(PrinterSetup, TheChosenPrinterHoldsForTheLaterJobsThatNameNone) {
    auto& dw = w->dw_1;
    EXPECT_EQ(dw.describe("DataWindow.Printer"), rt::ui::TestDriver::default_printer);
    d.expect_print_setup("HP LaserJet");
    EXPECT_EQ(set_up_and_print(), "HP LaserJet");
    EXPECT_EQ(dw.describe("DataWindow.Printer"), "HP LaserJet");

    d.expect_print_setup(std::nullopt);
    EXPECT_EQ(set_up_and_print(), "HP LaserJet");
    EXPECT_EQ(dw.describe("DataWindow.Printer"), "HP LaserJet");

    // A printer that the settings name wins.
    dw.print_settings().printer = "Canon";
    EXPECT_EQ(dw.describe("DataWindow.Printer"), "Canon");
    dw.print();
    EXPECT_EQ(d.printed().back().printer, "Canon");
}

TEST_F(PrinterSetup, AFileChosenInPlaceOfThePrinterTakesTheJobsThatNameNeither) {
    auto& dw = w->dw_1;
    d.expect_print_setup_file("/tmp/chosen.pdf");
    set_up_and_print();
    EXPECT_EQ(d.printed().back().file, "/tmp/chosen.pdf");
    // A file that the settings name wins; a cancelled set-up keeps the choice.
    dw.print_settings().filename = "/tmp/own.pdf";
    dw.print();
    EXPECT_EQ(d.printed().back().file, "/tmp/own.pdf");
    dw.print_settings().filename.clear();
    d.expect_print_setup(std::nullopt);
    set_up_and_print();
    EXPECT_EQ(d.printed().back().file, "/tmp/chosen.pdf");
    // Choosing a printer again prints on it.
    d.expect_print_setup("HP LaserJet");
    EXPECT_EQ(set_up_and_print(), "HP LaserJet");
    EXPECT_TRUE(d.printed().back().file.empty());
}

TEST_F(PrinterSetup, TheControlPreviewsItsPrintedPages) {
    auto& dw = w->dw_1;
    for (int n = 2; n <= 12; ++n)
        dw.insert_row(0);
    dw.print_settings().preview = true;
    EXPECT_EQ(dw.scroll_next_page(), 6);
    EXPECT_EQ(dw.describe("DataWindow.LastRowOnPage"), "10");
}

TEST_F(PrinterSetup, AnUnexpectedSetUpFailsTheTest) {
    w->script = [&] { EXPECT_FALSE(s.ui().print_setup()); };
    d.click("cb_1");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "unexpected printer set-up");
    failures.clear();
}

}  // namespace

TEST(PrintPreview, ATypedZoomIsAWholeNumberOfPerCentFromTenToAThousand) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"150", 150},   {" 80 ", 80},        {"10", 10},
        {"1000", 1000}, {"9", {}},           {"1001", {}},
        {"-50", {}},    {"+50", {}},         {"", {}},
        {"   ", {}},    {"12.5", {}},        {"abc", {}},
        {"0150", 150},  {"99999999999", {}}, {"100 datawindow.print.preview=No", {}}};
    for (const auto& [typed, zoom] : cases)
        EXPECT_EQ(rt::print::typed_zoom(typed), zoom) << '"' << typed << '"';
}
