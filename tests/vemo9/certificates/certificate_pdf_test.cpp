// Both certificates printed into a PDF file by the front end: one landscape sheet each, whose
// texts pdftotext gives back in reading order.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>

#include "qt/pictures.h"
#include "qt/print/print_device.h"
#include "runtime/base/datetime.h"
#include "runtime/print/job.h"
#include "tests/vemo9/certificates/certificate_fixture.h"
#include "tests/vemo9_vuzo/printing/printing_fixture.h"

using namespace certificatetest;

namespace {

// Gives the program's standard output, or nullopt when it cannot start or does not end within 30
// seconds. The callers take nullopt as a missing tool and skip the test.
std::optional<std::string> run(const char* program, const std::filesystem::path& pdf,
                               QStringList args = {}) {
    QProcess p;
    args << QString::fromStdString(pdf.string());
    // With "-" as its output name pdftotext writes to standard output; without it the text would
    // go to a file beside the PDF. It has to follow the PDF's path, so it is appended last.
    if (std::string(program) == "pdftotext") args << "-";
    p.start(program, args);
    if (!p.waitForStarted() || !p.waitForFinished(30000)) return std::nullopt;
    return p.readAllStandardOutput().toStdString();
}

testing::AssertionResult in_order(const std::string& all, const std::vector<std::string>& texts) {
    std::size_t at = 0;
    for (const auto& t : texts) {
        std::size_t found = all.find(t, at);
        if (found == std::string::npos)
            return testing::AssertionFailure() << "“" << t << "” not found after offset " << at;
        // The next search starts behind this match, so matches cannot overlap: in "abc" the texts
        // "ab" and "c" pass (at goes 0, 2, 3), but "ab" and "bc" fail.
        at = found + t.size();
    }
    return testing::AssertionSuccess();
}

// Qt allows one application object in a process, so the first test to come here makes it and the
// later ones return at once.
void start_qt() {
    if (QGuiApplication::instance()) return;
    // Has to be set before the application is built, since Qt picks its platform then. A value
    // already in the environment wins; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps a reference to argc and uses argv as long as it lives, so these are
    // static like the application itself.
    static int argc = 1;
    static char name[] = "certificate_pdf";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

// Keeps the PDF in the folder VEMO_SCREENSHOTS names, when it names one, to be looked at.
void keep(const std::filesystem::path& pdf) {
    QString folder = qEnvironmentVariable("VEMO_SCREENSHOTS");
    if (folder.isEmpty()) return;
    std::filesystem::path to = std::filesystem::path(folder.toStdString()) / pdf.filename();
    // Without overwrite_existing a second run with the same folder would throw, because the file
    // is already there.
    std::filesystem::copy_file(pdf, to, std::filesystem::copy_options::overwrite_existing);
}

// Prints the window's last job into `pdf` and gives its text; nullopt without poppler-utils.
std::optional<std::string> printed_text(AppRun& r, const std::filesystem::path& pdf) {
    EXPECT_EQ(r.d.printed().size(), 1u);
    // The empty text, unlike nullopt, does not skip the caller's test: its search for the printed
    // texts then fails as well.
    if (r.d.printed().empty()) return "";
    rt::print::Job job = r.d.printed().back();
    EXPECT_EQ(job.sheets.size(), 1u);
    // Set on a local copy of the job, so the job the desktop recorded keeps its own settings.
    job.file = pdf;
    qtfront::Pictures pictures{r.dir};
    auto status = qtfront::print::print_job(job, pictures);
    EXPECT_TRUE(status.ok()) << status.message;
    // Done before the poppler programs run, so the PDF can be looked at even when they are missing
    // or a check below fails.
    keep(pdf);
    auto info = run("pdfinfo", pdf);
    if (!info) return std::nullopt;
    EXPECT_NE(info->find("Pages:           1"), std::string::npos) << *info;
    EXPECT_NE(info->find("842 x 595"), std::string::npos) << *info;  // A4 lying
    // Expected texts have to be written without blanks because of the clean-up below: the unit
    // "cgwcdw 1" is looked for as "cgwcdw1".
    auto text = run("pdftotext", pdf, {"-layout"});
    // Wrapped lines joined: blanks and line ends dropped.
    if (text) std::erase_if(*text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
}

// The completing-person certificate of the list's person `index`, printed into `pdf`.
std::optional<std::string> printed_person(AppRun& r, int index, const std::filesystem::path& pdf) {
    auto d = r.d.at("w_cgzs_print");
    d.click("rb_2");
    d.choose("ddlb_wcr", index);
    d.click("cb_print");
    return printed_text(r, pdf);
}

}  // namespace

TEST(CertificatePdf, AchievementCertificateOnOneLandscapeSheet) {
    start_qt();
    in_certificate_window(
        record_with(2, 0),
        [](AppRun& r) {
            r.sql("INSERT INTO province (province_id, province_name) VALUES ('110', '北京市')");
        },
        [](AppRun& r, rt::ui::Window&) {
            auto d = r.d.at("w_cgzs_print");
            // Ticks select-all, so the first unit and both co-operating units are printed, in that
            // order.
            d.click("cbx_1");
            d.click("cb_print");
            auto text = printed_text(r, r.dir / "成果证书.pdf");
            if (!text) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
            EXPECT_TRUE(in_order(
                *text, {"科学技术成果证书",
                        "经审查核实“节能“换热器”'甲'”被确认为北京市科学技术成果，特发此证。",
                        "第一单位", "cgwcdw1", "cgwcdw2", "发证日期:2024年5月7日"}))
                << *text;
        });
}

TEST(CertificatePdf, PersonCertificateOnOneLandscapeSheet) {
    start_qt();
    in_certificate_window(
        record_with(0, 2), [](AppRun&) {},
        [](AppRun& r, rt::ui::Window&) {
            // Entry 2 of the person list is cgwcr2, whose name opens the expected texts below.
            auto text = printed_person(r, 2, r.dir / "完成人证书.pdf");
            if (!text) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
            EXPECT_TRUE(in_order(*text, {"cgwcr2", "你参加完成的科技成", "发证日期:2024年5月7日"}))
                << *text;
            // Looked for by itself, so its place among the other texts is left open.
            EXPECT_NE(text->find("主要完成人共"), std::string::npos) << *text;
        });
}

// A name of 70 characters, five co-operating units and a two-digit month and day: each
// certificate stays on its one sheet and prints the name and the date whole.
TEST(CertificatePdf, LongNameAndTwoDigitDatePrintWholeOnOneSheet) {
    start_qt();
    Record record = record_with(5, 1);
    record.item_3 = rt::Value(printingtest::long_name);
    const auto late_in_the_year = [](AppRun& r) {
        // Moves the clock to a month and a day of two digits, the widest date the certificate has
        // to print.
        rt::set_fixed_now(*rt::DateTime::parse("2026-12-27 09:00:00"));
        r.sql("INSERT INTO province (province_id, province_name) VALUES ('110', '北京市')");
    };
    in_certificate_window(record, late_in_the_year, [](AppRun& r, rt::ui::Window&) {
        auto d = r.d.at("w_cgzs_print");
        d.click("cbx_1");
        d.click("cb_print");
        // The file name differs from the one in the test with the short name, so both PDFs can
        // stay side by side in the folder keep() copies to.
        auto text = printed_text(r, r.dir / "成果证书_长名称.pdf");
        // GTEST_SKIP returns from this lambda only; the second window below is still opened and
        // skips for itself.
        if (!text) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
        EXPECT_TRUE(in_order(*text, {"科学技术成果证书",
                                     std::string("经审查核实“") + printingtest::long_name +
                                         "”被确认为北京市科学技术成果，特发此证。",
                                     "cgwcdw5", "发证日期:2026年12月27日"}))
            << *text;
    });
    // The second certificate gets a window run of its own, because printed_text expects exactly
    // one printed job.
    in_certificate_window(record, late_in_the_year, [](AppRun& r, rt::ui::Window&) {
        auto text = printed_person(r, 1, r.dir / "完成人证书_长名称.pdf");
        if (!text) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
        EXPECT_NE(text->find(printingtest::long_name), std::string::npos) << *text;
        EXPECT_NE(text->find("发证日期:2026年12月27日"), std::string::npos) << *text;
    });
}
