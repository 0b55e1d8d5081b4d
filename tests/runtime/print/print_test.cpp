// DataWindow::print() with the object's own settings: the control prints through the Ui of
// its run; a failure is shown and answered -1; the jobs of one user action printed to one
// file form one document; a DataStore prints through the default target.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/dw/registry.h"
#include "runtime/print/job.h"
#include "runtime/print/print.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/window_registry.h"
#include "tests/runtime/ui/ui_fixture.h"
#include "tests/support/scratch.h"

using rt::Value;
using testing::ElementsAre;

namespace {

// One page per row; a second object with the same layout under another title.
constexpr const char* kPage = R"yaml(
columns:
  - {name: n, type: long, x: 0, y: 0, width: 100, height: 20}
bands: {detail: {height: 700}}
print: {document: 登记表}
)yaml";

class w_t_print : public rt::ui::Window {
  public:
    explicit w_t_print(rt::ui::Session& s) : Window(s) {
        title("打印登记表");
        dw_1.set_data_object("d_t_print_page");
        cb_1.clicked = [this] { script(); };
    }
    // Fills dw_1 with rows first..last.
    void rows(int first, int last) {
        dw_1.reset();
        for (int n = first; n <= last; ++n)
            dw_1.set_item(dw_1.insert_row(0), "n", Value(n));
    }
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    std::function<void()> script;
};
RT_WINDOW(w_t_print);

class DataWindowPrint : public uitest::UiTest {
  protected:
    DataWindowPrint() {
        rt::dw::add_definition("d_t_print_page", kPage);
        s.open("w_t_print");
        w = s.find<w_t_print>("w_t_print");
    }
    // The first row of each sheet of a job.
    static std::vector<long> rows(const rt::print::Job& job) {
        std::vector<long> out;
        for (const auto& sheet : job.sheets)
            out.push_back(sheet.page->first_row);
        return out;
    }
    w_t_print* w = nullptr;
    Scratch dir;
};

TEST_F(DataWindowPrint, TheControlPrintsThroughItsRunsUi) {
    w->rows(1, 2);
    w->dw_1.print_settings().copies = 2;
    int answer = 0;
    w->script = [&] { answer = w->dw_1.print(); };
    d.click("cb_1");
    EXPECT_EQ(answer, 1);
    ASSERT_EQ(d.printed().size(), 1u);
    EXPECT_EQ(d.printed()[0].name, "登记表");
    EXPECT_THAT(rows(d.printed()[0]), ElementsAre(1, 2, 1, 2));
    EXPECT_TRUE(d.printed()[0].file.empty());
}

TEST_F(DataWindowPrint, AFailureIsShownAndAnsweredMinusOne) {
    w->rows(1, 1);
    std::vector<int> answers;
    w->script = [&] { answers.push_back(w->dw_1.print()); };

    d.fail_prints("没有可用的打印机");
    d.expect_box({"打印登记表", "打印失败：没有可用的打印机", rt::ui::Icon::Exclamation});
    d.click("cb_1");
    d.fail_prints(std::nullopt);

    w->dw_1.print_settings().filename = "登记表.pdf";
    d.expect_box({"打印登记表", "打印失败：打印文件名“登记表.pdf”不是完整的路径",
                  rt::ui::Icon::Exclamation});
    d.click("cb_1");
    EXPECT_THAT(answers, ElementsAre(-1, -1));
    EXPECT_TRUE(d.printed().empty());
}

TEST_F(DataWindowPrint, JobsOfOneUserActionToOneFileFormOneDocument) {
    const std::string file = (dir / "登记表.pdf").string();
    // Page after page as jobs of their own, as the registration form prints.
    w->script = [&] {
        for (int page = 1; page <= 3; ++page) {
            w->rows(page * 10, page * 10);
            w->dw_1.print_settings().filename = file;
            w->dw_1.print();
        }
    };
    d.click("cb_1");
    ASSERT_EQ(d.printed().size(), 3u);
    EXPECT_THAT(rows(d.printed()[0]), ElementsAre(1));
    EXPECT_THAT(rows(d.printed()[2]), ElementsAre(1, 1, 1));
    EXPECT_EQ(d.printed()[2].sheets[2].page->items.at(0).text, "30");
    EXPECT_EQ(d.printed()[2].sheets[0].page->items.at(0).text, "10");

    // The next action starts a document of its own; another file, or the printer, does too.
    w->script = [&] {
        w->rows(1, 1);
        w->dw_1.print();
        w->dw_1.print_settings().filename = (dir / "另一个.pdf").string();
        w->dw_1.print();
        w->dw_1.print_settings().filename = "";
        w->dw_1.print();
        w->dw_1.print();
    };
    d.click("cb_1");
    ASSERT_EQ(d.printed().size(), 7u);
    for (std::size_t j = 3; j < 7; ++j)
        EXPECT_EQ(d.printed()[j].sheets.size(), 1u) << j;
}

TEST_F(DataWindowPrint, ADataStorePrintsThroughTheDefaultTarget) {
    rt::dw::DataStore ds("d_t_print_page");
    ds.insert_row(0);
    EXPECT_EQ(ds.print(), -1);
    rt::dw::set_default_print_target(rt::print::ui_print_target(s));
    EXPECT_EQ(ds.print(), 1);
    rt::dw::set_default_print_target(nullptr);
    ASSERT_EQ(d.printed().size(), 1u);
    EXPECT_EQ(d.printed()[0].sheets.size(), 1u);
}

}  // namespace
