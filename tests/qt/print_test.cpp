// Printing pages with Qt: a report written to PDF holds its Chinese texts, its page numbers and
// its pages (read back with pdftotext and pdfinfo of poppler-utils); sheets keep their own
// paper; a file that cannot be written and a machine without a printer are failures with a
// reason.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPrinterInfo>
#include <QProcess>

#include "qt/pictures.h"
#include "qt/print/print_device.h"
#include "qt/qt_ui.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/definition_reader.h"
#include "runtime/dw/registry.h"
#include "runtime/print/job.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window_registry.h"
#include "tests/support/scratch.h"

using rt::Value;
using testing::HasSubstr;
using testing::Not;

namespace {

constexpr const char* kReport = R"yaml(
style: grid
columns:
  - {name: code, type: char(4), heading: 代码, width: 80, height: 24}
  - {name: name, type: char(40), heading: 成果名称, width: 300, height: 24}
bands: {header: {height: 60}, detail: {height: 24}, footer: {height: 30}}
objects:
  - {kind: text, name: title_t, band: header, x: 0, y: 0, width: 480, height: 30,
     text: 科技成果清单, font: {face: 黑体, size: 16, bold: true}, align: center}
  - {kind: compute, name: page_no, band: footer, x: 0, y: 4, width: 400, height: 20,
     expression: "'第 ' + page() + ' 页，共 ' + pageCount() + '页'"}
print: {margins: {left: 40, right: 40, top: 40, bottom: 40}}
)yaml";

std::unique_ptr<rt::dw::DataWindow> report(int rows) {
    auto dw = std::make_unique<rt::dw::DataWindow>(rt::dw::read_definition(kReport, "d_t", "test"));
    for (int r = 1; r <= rows; ++r) {
        dw->insert_row(0);
        dw->set_item(r, "code", Value(std::to_string(1000 + r)));
        dw->set_item(r, "name", Value("水稻新品种选育" + std::to_string(r)));
    }
    return dw;
}

// The output of a poppler tool, or nullopt when it is not installed.
std::optional<std::string> poppler(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    if (!p.waitForStarted() || !p.waitForFinished(30000)) return std::nullopt;
    return p.readAllStandardOutput().toStdString();
}

class PdfPrint : public testing::Test {
  protected:
    void SetUp() override {
        if (!poppler("pdfinfo", {"-v"}) || !poppler("pdftotext", {"-v"}))
            GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils, tools/install-deps.sh) are "
                            "not installed";
    }
    std::string text(const std::filesystem::path& pdf) {
        return poppler("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"})
            .value_or("");
    }
    std::string info(const std::filesystem::path& pdf) {
        return poppler("pdfinfo", {"-f", "1", "-l", "99", QString::fromStdString(pdf.string())})
            .value_or("");
    }
    Scratch dir;
    qtfront::Pictures pictures{dir.path()};
};

TEST_F(PdfPrint, AReportInAPdfHoldsItsTextsAndPageNumbers) {
    auto dw = report(60);
    auto file = dir / "清单.pdf";
    dir.write("清单.pdf", "an older file");
    dw->print_settings().filename = file.string();
    auto status = qtfront::print::print_job(rt::print::make_job(*dw), pictures);
    ASSERT_TRUE(status.ok()) << status.message;

    EXPECT_THAT(info(file), HasSubstr("Pages:           2"));
    EXPECT_THAT(info(file), HasSubstr("Page    1 size:  595 x 842 pts (A4)"));
    // 39 rows of 24 px a page below the header: pages are split by form feeds.
    std::string all = text(file);
    auto feed = all.find('\f');
    ASSERT_NE(feed, std::string::npos);
    std::string first = all.substr(0, feed), second = all.substr(feed + 1);
    for (const char* s :
         {"科技成果清单", "成果名称", "1001", "水稻新品种选育1\n", "1039", "第 1 页，共 2页"})
        EXPECT_THAT(first, HasSubstr(s));
    for (const char* s : {"科技成果清单", "1040", "水稻新品种选育60\n", "第 2 页，共 2页"})
        EXPECT_THAT(second, HasSubstr(s));
    EXPECT_THAT(first, Not(HasSubstr("1040")));
}

TEST_F(PdfPrint, EverySheetKeepsItsPaper) {
    auto upright = report(1);
    auto lying = report(1);
    lying->print_settings().orientation = 1;
    auto job = rt::print::make_job(*upright);
    auto more = rt::print::make_job(*lying);
    job.sheets.insert(job.sheets.end(), more.sheets.begin(), more.sheets.end());
    job.file = dir / "two.pdf";
    ASSERT_TRUE(qtfront::print::print_job(job, pictures).ok());
    std::string pages = info(job.file);
    EXPECT_THAT(pages, HasSubstr("Page    1 size:  595 x 842 pts (A4)"));
    EXPECT_THAT(pages, HasSubstr("Page    2 size:  842 x 595 pts (A4)"));
}

class w_t_qt_print : public rt::ui::Window {
  public:
    explicit w_t_qt_print(rt::ui::Session& s) : Window(s) { dw_1.set_data_object("d_t_qt_print"); }
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
};
RT_WINDOW(w_t_qt_print);

TEST_F(PdfPrint, PrintsOfOneUserActionToOneFileMakeOnePdf) {
    rt::dw::add_definition("d_t_qt_print", kReport);
    qtfront::QtUi ui(dir.path());
    rt::ui::Session s(ui);
    s.open("w_t_qt_print");
    auto& dw = s.find<w_t_qt_print>("w_t_qt_print")->dw_1;
    auto file = dir / "登记表.pdf";
    dw.print_settings().filename = file.string();
    std::vector<int> answers;
    s.user_action([&] {
        for (int page = 1; page <= 3; ++page) {
            dw.reset();
            dw.set_item(dw.insert_row(0), "name", Value("第" + std::to_string(page) + "页的成果"));
            answers.push_back(dw.print());
        }
    });
    EXPECT_EQ(answers, (std::vector<int>{1, 1, 1}));
    EXPECT_THAT(info(file), HasSubstr("Pages:           3"));
    std::string all = text(file);
    for (const char* s : {"第1页的成果", "第2页的成果", "第3页的成果"})
        EXPECT_THAT(all, HasSubstr(s));
}

TEST(QtPrint, FailuresComeBackWithTheirReason) {
    Scratch dir;
    qtfront::Pictures pictures{dir.path()};
    auto dw = report(3);
    auto job = rt::print::make_job(*dw);

    job.file = dir / "没有的文件夹" / "清单.pdf";
    auto status = qtfront::print::print_job(job, pictures);
    EXPECT_FALSE(status.ok());
    EXPECT_THAT(status.message, HasSubstr("清单.pdf"));
    EXPECT_FALSE(std::filesystem::exists(job.file));

    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has a printer; the failure without one is not shown";
    job.file.clear();
    job.printer = "不存在的打印机";
    status = qtfront::print::print_job(job, pictures);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.message, "没有可用的打印机");
}

}  // namespace
