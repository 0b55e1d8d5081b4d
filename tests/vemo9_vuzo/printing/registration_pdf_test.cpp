// Pages 1 to 4 and 8 of a category "1" record printed into one PDF by the front end: the
// Chinese texts come back from pdftotext in reading order, the nested patent and unit lists
// and the ticks included.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>

#include "qt/pictures.h"
#include "qt/print/print_device.h"
#include "runtime/print/job.h"
#include "tests/vemo9_vuzo/printing/print_window_fixture.h"

using namespace printingtest;

namespace {

std::optional<std::string> pdftotext(const std::filesystem::path& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    if (!p.waitForStarted() || !p.waitForFinished(30000)) return std::nullopt;
    return p.readAllStandardOutput().toStdString();
}

// Whether the texts appear in `all` in this order.
testing::AssertionResult in_order(const std::string& all, const std::vector<std::string>& texts) {
    std::size_t at = 0;
    for (const auto& t : texts) {
        std::size_t found = all.find(t, at);
        if (found == std::string::npos)
            return testing::AssertionFailure() << "“" << t << "” not found after offset " << at;
        at = found + t.size();
    }
    return testing::AssertionSuccess();
}

void start_qt() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "registration_pdf";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

// Keeps the PDF in the folder VEMO_SCREENSHOTS names, when it names one, to be looked at.
void keep(const std::filesystem::path& pdf) {
    QString folder = qEnvironmentVariable("VEMO_SCREENSHOTS");
    if (folder.isEmpty()) return;
    std::filesystem::path to = std::filesystem::path(folder.toStdString()) / pdf.filename();
    std::filesystem::copy_file(pdf, to, std::filesystem::copy_options::overwrite_existing);
}

// The text without blanks and line ends: lines a text was wrapped into read as one.
std::string joined(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
}

std::optional<int> pdf_pages(const std::filesystem::path& pdf) {
    QProcess p;
    p.start("pdfinfo", {QString::fromStdString(pdf.string())});
    if (!p.waitForStarted() || !p.waitForFinished(30000)) return std::nullopt;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return std::nullopt;
}

// The pages of the applied record printed by the front end into one PDF; its text.
std::string printed(Pages& p, std::initializer_list<const char*> names,
                    const std::filesystem::path& pdf) {
    rt::print::Job job;
    for (const char* name : names) {
        auto page = p.page(name, applied);
        auto one = rt::print::make_job(*page);
        job.sheets.insert(job.sheets.end(), one.sheets.begin(), one.sheets.end());
    }
    job.name = "科技成果登记表";
    job.file = pdf;
    qtfront::Pictures pictures{p.r.dir};
    auto status = qtfront::print::print_job(job, pictures);
    EXPECT_TRUE(status.ok()) << status.message;
    return pdftotext(pdf).value_or("");
}

}  // namespace

TEST(RegistrationPdf, PagesOfAnAppliedRecordReadBackInOrder) {
    start_qt();
    Pages p;
    p.store_records();
    if (!pdftotext(p.r.dir / "none.pdf")) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    std::string all =
        printed(p, {"d_djbnew_pr1", "d_djbnew_pr2", "d_djbnew_pr3", "d_djbnew_pr4", "d_djbnew_pr8"},
                p.r.dir / "登记表.pdf");
    EXPECT_TRUE(in_order(
        all, {"CG002", "科技成果登记表", "（应用技术类科技成果）", "成果名称:", "高效节能换热器",
              "研究起始日期:", "2004 年 05 月", "中华人民共和国衡川部制定"}));
    EXPECT_TRUE(
        in_order(all, {"\f", "应用技术类科技成果", "一、成果概况", "1.成果名称", "3.成果体现形式",
                       "√", "新技术", "12.成果应用行业", "二、立项情况", "地方投入"}));
    EXPECT_TRUE(
        in_order(all, {"\f", "三、评价情况", "5.已授权专利情况", "ZL201510000001.1", "一种换热管",
                       "6.已授理专利情况", "201610000002.2", "五、成果转移转化情况"}));
    EXPECT_TRUE(in_order(all, {"\f", "六、成果转化需求", "七、成果完成单位情况", "北京热工研究所",
                               "成果合作完成单位情况", "合作单位1", "合作单位2", "单位负责人："}));
    EXPECT_TRUE(in_order(all, {"\f", "成果简介（不少于500字，不超过2000字）", "填报内容要求：",
                               "本成果研制了一种高效节能换热器。"}));
}

// 所有页 to the PDF file chosen in the printer set-up: the seven jobs of the window go to that
// file together, one PDF with every sheet of every page, and then 打印完成！.
TEST(RegistrationPdf, EveryPageToTheFileChosenInTheSetUpMakesOnePdf) {
    start_qt();
    std::filesystem::path pdf;
    std::size_t sheets = 0;
    in_print_window("w_vemo_print", "3", [&](Pages& p, rt::ui::Window&) {
        pdf = p.r.dir / "登记表.pdf";
        auto d = p.r.d.at("w_vemo_print");
        p.r.d.expect_print_setup_file(pdf);
        d.click("cb_2");
        p.r.d.expect_box({"系统提示", "打印完成！"});
        d.click("cb_print");
        ASSERT_EQ(p.r.d.printed().size(), 7u);
        for (const auto& job : p.r.d.printed())
            EXPECT_EQ(job.file, pdf);
        // Each job carries the sheets of the jobs before it to the same file.
        const rt::print::Job& all = p.r.d.printed().back();
        sheets = all.sheets.size();
        qtfront::Pictures pictures{p.r.dir};
        auto status = qtfront::print::print_job(all, pictures);
        ASSERT_TRUE(status.ok()) << status.message;
        auto text = pdftotext(pdf);
        if (!text) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
        EXPECT_TRUE(
            in_order(*text, {"（基础理论、软科学类科技成果）", "\f", "基础理论、软科学类科技成果",
                             "\f", "三、评价情况", "\f", "成果完成人员名单", "赵六"}));
        EXPECT_EQ(pdf_pages(pdf), static_cast<int>(sheets));
    });
    EXPECT_GE(sheets, 7u);
}

// A record whose eleven amounts all differ and whose name is as long as the record holds:
// page 2 reads the amounts back in the order of their headings, with the project's name and
// number beside theirs, page 4 the telephone and fax beside theirs, and the covers of the
// form and of the evaluation certificate and page 2 show the name whole.
TEST(RegistrationPdf, ValuesInTheOrderOfTheirHeadingsAndTheLongNameWhole) {
    start_qt();
    Pages p;
    p.store_records();
    if (!pdftotext(p.r.dir / "none.pdf")) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    const std::vector<std::pair<std::string, std::string>> amounts = {
        {"item_141", "101.01"},   {"item_148", "102.02"},   {"item_142_1", "103.03"},
        {"item_142_2", "104.04"}, {"item_142_3", "105.05"}, {"item_142", "106.06"},
        {"item_143", "107.07"},   {"item_144", "108.08"},   {"item_243", "109.09"},
        {"item_244", "110.10"},   {"item_149", "111.11"}};
    for (const auto& [column, value] : amounts)
        p.sql("UPDATE vemo SET " + column + " = ?", {value});
    p.sql(
        "UPDATE vemo SET item_3 = ?, item_127_1 = '换热器研制', item_127 = 'KT2016-08', "
        "item_39 = '010-62345678', item_40 = '010-62345679'",
        {long_name});
    const std::filesystem::path pdf = p.r.dir / "登记表_各栏.pdf";
    std::string all =
        printed(p, {"d_djbnew_pr1", "d_djbnew_pr2", "d_djbnew_pr4", "d_jdzs_pr1"}, pdf);
    keep(pdf);
    EXPECT_EQ(pdf_pages(pdf), 4);
    std::vector<std::string> sheets;
    for (std::size_t at = 0, end; at < all.size(); at = end + 1) {
        end = std::min(all.find('\f', at), all.size());
        sheets.push_back(all.substr(at, end - at));
    }
    ASSERT_GE(sheets.size(), 4u);
    EXPECT_TRUE(in_order(sheets[1], {"国家", "部门", "省级投入", "地级投入", "县级投入", "合计",
                                     "基金投入", "自有资金", "银行贷款", "国外", "总计"}));
    std::vector<std::string> values;
    for (const auto& amount : amounts)
        values.push_back(amount.second);
    EXPECT_TRUE(in_order(sheets[1], values)) << sheets[1];
    EXPECT_TRUE(
        in_order(joined(sheets[1]), {"3.课题立项名称换热器研制", "4.课题立项编号KT2016-08"}));
    EXPECT_TRUE(in_order(joined(sheets[2]), {"电话010-62345678", "传真（含区号）010-62345679"}));
    for (std::size_t s : {0, 1, 3})
        EXPECT_NE(joined(sheets[s]).find(long_name), std::string::npos)
            << "sheet " << s + 1 << ":\n"
            << sheets[s];
}
