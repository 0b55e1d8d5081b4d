// The end of the computation: the dump of the report as "VADOVE.TXT" in the application
// directory, whatever folder is current, the report buttons, the replace mark and the
// completion box; and a generated year computed from end to end on the shipped template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "runtime/base/gbk.h"
#include "tests/vemo9_vuzo/statistics/pass_cases.h"

namespace {

using namespace statistics_cases;

std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One dump line of these fields.
std::string line(const std::vector<std::string>& fields) {
    std::string out;
    for (const auto& f : fields)
        out += (out.empty() ? "" : "\t") + f;
    return out + "\r\n";
}

TEST(StatisticsCompletion, TheDumpIsWrittenInTheApplicationDirectoryAndReplaced) {
    AppRun r;
    r.register_as("1");
    store_keys(r, required_keys);
    r.sql("INSERT INTO vemo_report (xh, xmmc, bh, hj) VALUES ('900', '其中：转让', 'CJB011', 2)");
    r.sql("INSERT INTO vemo_report (xh, xmmc, bh) VALUES ('901', '许可', 'CJB012')");
    std::vector<vemo9test::Record> records;
    for (int i = 1; i <= 3; ++i)
        records.push_back(
            {.item_4 = "201700000" + std::to_string(i), .columns = {{"item_62", Value("1")}}});
    vemo9test::store_records(r, records);
    const auto elsewhere = r.scratch / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    vemo9test::in_statistics_window(r, [&](Window& w) {
        ASSERT_TRUE(r.app.dirs.set_current_dir(elsewhere.string()).ok());
        compute(r, w, "2017");
        std::string expected =
            line({"成果总数", "R1", "3.00", "3.00", "", "", "", "", "", "2017", "110", "", "001"});
        const std::map<std::string, std::vector<std::string>> figures = {
            {"item_126=19", {"3.00", "3.00", "", "", "", "", ""}},
            {"item_150", {"0.00", "0.00", "", "", "", "", ""}},
            {"item_51=HJ", {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
            {"item_149", {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}}};
        for (std::size_t k = 0; k < required_keys.size(); ++k) {
            const std::string& key = required_keys[k];
            std::vector<std::string> fields = {"项目" + std::to_string(k + 2), ""};
            auto f = figures.find(key);
            for (std::size_t c = 0; c < 7; ++c)
                fields.push_back(f == figures.end() ? "" : f->second[c]);
            for (const std::string& s : {std::string("2017"), std::string("110"), key,
                                         vemo9test::report_xh(static_cast<int>(k) + 2)})
                fields.push_back(s);
            expected += line(fields);
        }
        expected += line(
            {"其中：转让", "CJB011", "2.00", "", "", "", "", "", "", "2017", "110", "", "900"});
        expected += line({"许可", "CJB012", "-2.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
                          "2017", "110", "", "901"});
        EXPECT_EQ(read_file(r.dir / "VADOVE.TXT"), rt::gbk::encode(expected));
        EXPECT_FALSE(std::filesystem::exists(elsewhere / "VADOVE.TXT"));

        r.sql("DELETE FROM vemo WHERE item_4 = '2017000003'");
        compute(r, w, "2017");
        EXPECT_TRUE(read_file(r.dir / "VADOVE.TXT")
                        .starts_with(rt::gbk::encode("成果总数\tR1\t2.00\t2.00\t\t")));
    });
}

TEST(StatisticsCompletion, ADumpThatCannotBeWrittenIsToldAndTheReportIsComputed) {
    AppRun r;
    r.register_as("1");
    store_keys(r, fixture_keys());
    vemo9test::store_records(r, {record_of("2017", {})});
    std::filesystem::create_directory(r.dir / "VADOVE.TXT");
    vemo9test::in_statistics_window(r, [&](Window& w) {
        for (const char* b : {"cb_save", "cb_saveas", "cb_sb", "cb_sh", "cb_print"})
            w.control<rt::ui::CommandButton>(b).enabled(false);
        dw(w, "dw_yy").set_item(1, "yyear", Value("2017"));
        r.d.expect_box({"提示", "统计完成！\n统计结果文件VADOVE.TXT未能写入：无法写入文件“" +
                                    (r.dir / "VADOVE.TXT").string() + "”：这是一个文件夹"});
        r.d.at("w_tjbb").click("cb_tj");
        EXPECT_EQ(report_states(w), "11111");
        EXPECT_EQ(w.var("newid").text(), "1");
        EXPECT_FALSE(r.s.is_valid("w_prompt"));
        EXPECT_EQ(figures(w, {"R1"}), "R1:hj=1 R1:qt=1");
    });
}

// The figures of the rows with these codes, column by column.
using Figures = std::array<std::int64_t, 7>;
Figures sum_of(DataWindowControl& grid, const std::function<bool(const std::string&)>& member) {
    Figures sum{};
    for (long row = 1; row <= grid.row_count(); ++row) {
        if (!member(grid.get_item_string(row, "bh").to_text())) continue;
        std::size_t c = 0;
        for (const char* column : {"hj", "dlkyjg", "dzyx", "qy", "kyzzqy", "yljg", "qt"}) {
            Value v = grid.get_item_number(row, column);
            sum[c++] += v.is_null() ? 0 : v.as_decimal().to_long_truncated();
        }
    }
    return sum;
}
Figures minus(const Figures& a, const Figures& b) {
    Figures d{};
    for (std::size_t c = 0; c < 7; ++c)
        d[c] = a[c] - b[c];
    return d;
}
auto coded(std::vector<std::string> codes) {
    return [codes = std::move(codes)](const std::string& code) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
}

TEST(StatisticsCompletion, AGeneratedYearOnTheShippedTemplateFromEndToEnd) {
    AppRun r;
    r.register_as("1");
    const char* types[] = {"1", "2", "3", "4", "9"};
    const char* sources[] = {"01;", "02;", "03;", "", "19;"};
    std::vector<vemo9test::Record> records;
    for (int i = 1; i <= 40; ++i) {
        std::string serial = std::to_string(i);
        records.push_back({.item_4 = "2017" + std::string(6 - serial.size(), '0') + serial,
                           .item_cglb = i % 4 == 0 ? "2" : "1",
                           .columns = {{"item_62", Value(types[i % 5])},
                                       {"item_163", Value(i % 3 == 0 ? "1" : "0")},
                                       {"item_126", Value(sources[i % 5])},
                                       {"item_21", Value(std::to_string(i % 7))},
                                       {"item_32", Value(std::to_string(i % 4 + 1))},
                                       {"item_151_1", Value(rt::Decimal::from_parts(i * 137, 2))},
                                       {"item_51", Value(i % 2 ? "1;3;" : "9;")}},
                           .persons = i % 4,
                           .patents = i % 3});
    }
    vemo9test::store_records(r, records);
    vemo9test::in_statistics_window(r, [&](Window& w) {
        compute(r, w, "2017");
        auto& grid = dw(w, "dw_1");
        EXPECT_EQ(grid.get_item_number(1, "hj").as_decimal(), rt::Decimal(40));
        const Figures cry =
            sum_of(grid, coded({"CRY011", "CRY012", "CRY013", "CRY014", "CRY015", "CRY016"}));
        auto except = [](const char* part, const char* remainder) {
            return [=](const std::string& code) {
                return code.find(part) != std::string::npos && code != remainder;
            };
        };
        const Figures clb01 = sum_of(grid, coded({"CLB01"}));
        struct Remainder {
            const char* code;
            Figures expected;
        };
        const Remainder remainders[] = {
            {"CRY021", minus(cry, sum_of(grid, except("CRY02", "CRY021")))},
            {"CRY036", minus(cry, sum_of(grid, except("CRY03", "CRY036")))},
            {"CSP06",
             minus(clb01, sum_of(grid, coded({"CSP01", "CSP02", "CSP03", "CSP04", "CSP05"})))},
            {"CJD03", minus(clb01, sum_of(grid, coded({"CJD01", "CJD02"})))},
        };
        for (const Remainder& rem : remainders)
            EXPECT_EQ(sum_of(grid, coded({rem.code})), rem.expected) << rem.code;
        EXPECT_NE(clb01, Figures{});
        EXPECT_EQ(report_states(w), "11111");
        EXPECT_EQ(w.var("newid").text(), "1");
    });
    EXPECT_TRUE(std::filesystem::exists(r.dir / "VADOVE.TXT"));
}

}  // namespace
