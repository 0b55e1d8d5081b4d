// The computation's application and transformation statistics of applied technology, the
// transfer fields, the completing persons by education, age band and title, the patents by
// type and the forms of intellectual property, on a real database.
#include <gtest/gtest.h>

#include "runtime/base/datetime.h"
#include "tests/vemo9_vuzo/statistics/pass_cases.h"

namespace {

using namespace statistics_cases;

// Builds a money value from its decimal text, so that 0.10 is exactly one tenth and never passes
// through a binary double. The parse result is dereferenced unchecked, so the text must be a
// well-formed number.
Value amount(const char* text) {
    return Value(*rt::Decimal::parse(text));
}
const Value no_text = Value::null(rt::Type::Text);
// A record with this pair of columns is counted under hj, qy and kyzzqy, where the other cases
// built on run_cases expect hj and qt. Cases add it to their own columns to show that a figure
// reaches all three places.
const Columns converted = {{"item_62", Value("3")}, {"item_163", Value("1")}};
// Takes the first list by value, so the shared constants stay untouched, and appends the second.
// Columns named in both lists would appear twice, so callers pass lists that do not overlap.
Columns with(Columns a, const Columns& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The expected strings name their figures in the order of this list, with keys from outside it,
// such as item_150 or item_51=3, in front where they occur. Moving an entry therefore means
// reordering the expected strings too.
const std::vector<std::string> transfer_keys = {
    "item_32=1",  "item_32=2",  "item_32=3",    "item_32=4",  "item_32_1=1", "item_32_1=4",
    "tyyyfl=1",   "tyyyfl=5",   "zwzhxyzsr_hj", "zwzhxyzsr",  "item_151_1",  "item_152_1",
    "item_153",   "item_154",   "hzzhsr",       "jirgzj",     "item_162",    "item_161=HJ",
    "item_161=1", "item_161=2", "item_161=6",   "item_161=7", "yyxg=1",      "yyxg=2",
    "yyxg=3",     "yyxg=4",     "zytj=1",       "zytj=2",     "zytj=9",      "zhzfzc=1",
    "zhzfzc=5",   "dwzhzczc=4", "zhjlbc=1",     "yfryzt=2",   "item_184=1",  "item_184=2",
    "item_182=1", "item_182=2", "item_182=3",   "item_182=4", "item_182=5",  "item_183=1",
    "item_183=d", "patent_ty=4"};

// A record without a state is expected under item_32=3, and its reason comes from item_32_1: "4;"
// gives item_32_1=4 while the tyyyfl value 5 is ignored. With state 2 it is the other way round:
// tyyyfl=5 counts and the "1;" in item_32_1 does not. Category "2" yields none of these figures,
// even with both columns filled.
TEST(StatisticsTransfer, StateAndReasonsByTheFirstCharacterOfTheStatesOwnReason) {
    run_cases(
        {
            {"no state, reason 4",
             {{"item_32", no_text}, {"item_32_1", Value("4;")}, {"tyyyfl", Value("5")}},
             "1",
             "item_32=3:hj=1 item_32=3:qt=1 item_32_1=4:hj=1 item_32_1=4:qt=1"},
            {"state 2, reasons 1 and 5",
             {{"item_32", Value("2")}, {"item_32_1", Value("1;")}, {"tyyyfl", Value("5")}},
             "1",
             "item_32=2:hj=1 item_32=2:qt=1 tyyyfl=5:hj=1 tyyyfl=5:qt=1"},
            {"soft science", {{"item_32", Value("2")}, {"tyyyfl", Value("5")}}, "2", ""},
        },
        {"item_32=1", "item_32=2", "item_32=3", "item_32_1=1", "item_32_1=4", "tyyyfl=1",
         "tyyyfl=5"},
        transfer_keys);
}

// The two totals have different conditions. zwzhxyzsr_hj needs an income and ignores the state,
// while item_161=HJ needs state 1 as well: 0.50 in item_153 raises both with state 1 but only the
// first with state 4. The figure is not a plain 0 or 1, since the first case expects 3. In the
// last case -0.30 + 0.10 + 0.20 must be exactly 0; in binary doubles a tiny positive remainder
// would be left and the record would be counted.
TEST(StatisticsTransfer, RecordsWithIncomeOrBenefitAreCountedExactly) {
    run_cases(
        {
            {"profit, cooperative and transfer income",
             {{"item_151_1", amount("10")}, {"hzzhsr", amount("5")}, {"item_150", Value(3)}},
             "1",
             "zwzhxyzsr_hj:hj=3 zwzhxyzsr_hj:qt=3"},
            {"equity valuation alone", {{"jirgzj", amount("8")}}, "1", ""},
            {"state 1 with export earnings",
             {{"item_32", Value("1")}, {"item_153", amount("0.50")}},
             "1",
             "zwzhxyzsr_hj:hj=1 zwzhxyzsr_hj:qt=1 item_161=HJ:hj=1 item_161=HJ:qt=1"},
            {"state 4 with export earnings",
             {{"item_32", Value("4")}, {"item_153", amount("0.50")}},
             "1",
             "zwzhxyzsr_hj:hj=1 zwzhxyzsr_hj:qt=1"},
            {"state 1 without amounts", {{"item_32", Value("1")}}, "1", ""},
            // Exact sums: a loss that the taxes and earnings make up counts nothing.
            {"-0.30, 0.10 and 0.20",
             {{"item_151_1", amount("-0.30")},
              {"item_152_1", amount("0.10")},
              {"item_153", amount("0.20")}},
             "1",
             ""},
        },
        {"zwzhxyzsr_hj", "item_161=HJ"}, transfer_keys);
}

TEST(StatisticsTransfer, AmountsWithTheWholeNumbersOfTheirRows) {
    // Limits the comparison to the amount figures, because the same records may raise other keys
    // that are tested elsewhere.
    const std::set<std::string> labels = {"zwzhxyzsr", "item_151_1", "item_152_1",
                                          "item_153",  "item_154",   "hzzhsr",
                                          "jirgzj",    "item_150",   "item_162"};
    // An applied technology record with no amounts still produces these seven figures as 0. The
    // other two labels, jirgzj and item_162, are expected only when their column is filled. Both
    // come after hzzhsr in the key order, so a case can append its own figures to this text.
    const std::string zeros =
        "item_150:hj=0 item_150:qt=0 zwzhxyzsr:hj=0 zwzhxyzsr:qt=0 item_151_1:hj=0 "
        "item_151_1:qt=0 item_152_1:hj=0 item_152_1:qt=0 item_153:hj=0 item_153:qt=0 "
        "item_154:hj=0 item_154:qt=0 hzzhsr:hj=0 hzzhsr:qt=0";
    // Two ways of reaching a whole number are pinned here. In the kyzzqy column the fraction is
    // cut off, so 7.90 becomes 7 and 2.50 becomes 2, while hj and qy keep 7.9 and 2.5. item_162 is
    // rounded with halves going up: 12.60 and 12.50 both give 13, where rounding halves to even
    // would turn 12.50 into 12.
    run_cases(
        {
            {"all nine empty", {}, "1", zeros},
            {"funds saved of a converted enterprise",
             with({{"item_154", amount("7.90")}, {"jirgzj", amount("2.50")}}, converted), "1",
             "item_150:hj=0 item_150:qy=0 item_150:kyzzqy=0 zwzhxyzsr:hj=0 zwzhxyzsr:qy=0 "
             "zwzhxyzsr:kyzzqy=0 item_151_1:hj=0 item_151_1:qy=0 item_151_1:kyzzqy=0 "
             "item_152_1:hj=0 item_152_1:qy=0 item_152_1:kyzzqy=0 item_153:hj=0 item_153:qy=0 "
             "item_153:kyzzqy=0 item_154:hj=7.9 item_154:qy=7.9 item_154:kyzzqy=7 hzzhsr:hj=0 "
             "hzzhsr:qy=0 hzzhsr:kyzzqy=0 jirgzj:hj=2.5 jirgzj:qy=2.5 jirgzj:kyzzqy=2"},
            {"transfer income 12.6",
             {{"item_162", amount("12.60")}},
             "1",
             zeros + " item_162:hj=13 item_162:qt=13"},
            {"transfer income 12.5",
             {{"item_162", amount("12.50")}},
             "1",
             zeros + " item_162:hj=13 item_162:qt=13"},
            {"soft science adds none", {{"item_153", amount("3")}}, "2", ""},
        },
        labels, transfer_keys);
}

// Each code in a semicolon-separated value raises its own key by one, and the order of the codes
// does not matter: "4;1;" is expected as yyxg=1 followed by yyxg=4. Code 2 of item_161 counts
// nothing although a key item_161=2 is stored, so a stored key alone does not make a code
// countable.
TEST(StatisticsTransfer, MultiChoiceFieldsOptionByOption) {
    run_cases(
        {
            {"modes 1 and 7",
             {{"item_161", Value("1;7;")}},
             "1",
             "item_161=1:hj=1 item_161=1:qt=1 item_161=7:hj=1 item_161=7:qt=1"},
            {"mode 2 is no option", {{"item_161", Value("2")}}, "1", ""},
            {"channels 1 and 9",
             {{"zytj", Value("1;9;")}},
             "1",
             "zytj=1:hj=1 zytj=1:qt=1 zytj=9:hj=1 zytj=9:qt=1"},
            {"effects 4 and 1 of a converted enterprise",
             with({{"yyxg", Value("4;1;")}}, converted), "1",
             "yyxg=1:hj=1 yyxg=1:qy=1 yyxg=1:kyzzqy=1 yyxg=4:hj=1 yyxg=4:qy=1 yyxg=4:kyzzqy=1"},
            {"support and policy",
             {{"zhzfzc", Value("5;")}, {"dwzhzczc", Value("4;")}},
             "1",
             "zhzfzc=5:hj=1 zhzfzc=5:qt=1 dwzhzczc=4:hj=1 dwzhzczc=4:qt=1"},
        },
        {"item_161=1", "item_161=2", "item_161=6", "item_161=7", "yyxg=1", "yyxg=2", "yyxg=3",
         "yyxg=4", "zytj=1", "zytj=2", "zytj=9", "zhzfzc=1", "zhzfzc=5", "dwzhzczc=4"},
        transfer_keys);
}

// Pins the clock to 1 June 2024, because ages are taken against today and the expected bands would
// otherwise shift as years pass.
class StatisticsPersons : public ::testing::Test {
  protected:
    void SetUp() override { rt::set_fixed_now({{2024, 6, 1}, {9, 0, 0}}); }
    // Runs after a failed assertion too, so the pinned clock cannot leak into later tests of the
    // same process.
    void TearDown() override { rt::clear_fixed_now(); }
};

// A null birth enters no age band, whereas a birth text without a number, such as "abcd", lands in
// the last one. Titles a, b, c and 1 are all gathered under item_183=1, d has its own key, and e
// adds to neither.
TEST_F(StatisticsPersons, AgeBandsAgainstTodayAndTitleKeys) {
    // Each helper fills a single field and leaves the others null, so a case raises figures of one
    // kind only.
    auto born = [](const char* birth) { return Person{no_text, Value(birth), no_text}; };
    auto titled = [](const char* title) { return Person{no_text, no_text, Value(title)}; };
    // The first case puts births on both sides of each limit. The age is the difference of the
    // calendar years, without regard to the month: 1989.01 gives 35 and band 1, while 1988.12
    // gives 36 and band 2, though both persons have completed 35 years in June 2024. The following
    // limits fall between 45 and 46, 55 and 56, and 65 and 66. A birth in 2030 gives -6 and so
    // falls into band 1.
    run_cases(
        {
            {"at the limits",
             {},
             "1",
             "item_182=1:hj=1 item_182=1:qt=1 item_182=2:hj=2 item_182=2:qt=2 item_182=3:hj=2 "
             "item_182=3:qt=2 item_182=4:hj=2 item_182=4:qt=2 item_182=5:hj=1 item_182=5:qt=1",
             {born("1989.01"), born("1988.12"), born("1979.06"), born("1978"), born("1969.01"),
              born("1968.01"), born("1959.01"), born("1958.12")}},
            // The record is of 2003: the age is taken against today all the same.
            {"born in July 1990", {}, "1", "item_182=1:hj=1 item_182=1:qt=1", {born("1990.07")}},
            {"no number", {}, "1", "item_182=5:hj=2 item_182=5:qt=2", {born(""), born("abcd")}},
            {"born after today", {}, "1", "item_182=1:hj=1 item_182=1:qt=1", {born("2030.01")}},
            {"no birth",
             {},
             "1",
             "item_184=1:hj=1 item_184=1:qt=1 item_183=1:hj=1 item_183=1:qt=1",
             {{Value("1"), no_text, Value("1")}}},
            {"titles",
             {},
             "1",
             "item_183=1:hj=4 item_183=1:qt=4 item_183=d:hj=1 item_183=d:qt=1",
             {titled("a"), titled("b"), titled("c"), titled("1"), titled("d"), titled("e")}},
            {"three persons of a converted enterprise",
             converted,
             "1",
             "item_184=2:hj=3 item_184=2:qy=3 item_184=2:kyzzqy=3",
             {{Value("2"), no_text, no_text},
              {Value("2"), no_text, no_text},
              {Value("2"), no_text, no_text}}},
        },
        {"item_184=1", "item_184=2", "item_182=1", "item_182=2", "item_182=3", "item_182=4",
         "item_182=5", "item_183=1", "item_183=d"},
        transfer_keys);
}

TEST_F(StatisticsPersons, PatentsAndIntellectualPropertyAndTheTransferFieldsByCategory) {
    // Shared by the first two cases, so that only the category can explain their different
    // results.
    const Columns coded = {
        {"zhjlbc", Value("1")}, {"yfryzt", Value("2")}, {"item_51", Value("3;")}};
    const std::vector<Person> one = {{Value("1"), no_text, no_text}};
    // Types 1 and 4 have keys among the compared labels; type 7 has none and must not disturb the
    // other two.
    const std::vector<Value> patents = {Value("1"), Value("4"), Value("7")};
    // Persons and patents count for both categories, but zhjlbc, yfryzt and item_51 count only for
    // category "1". Code 1 of item_51 adds to none of the four forms compared here.
    run_cases(
        {
            {"applied technology", coded, "1",
             "patent_ty=1:hj=1 patent_ty=1:qt=1 item_51=3:hj=1 item_51=3:qt=1 zhjlbc=1:hj=1 "
             "zhjlbc=1:qt=1 yfryzt=2:hj=1 yfryzt=2:qt=1 item_184=1:hj=1 item_184=1:qt=1 "
             "patent_ty=4:hj=1 patent_ty=4:qt=1",
             one, patents},
            {"soft science", coded, "2",
             "patent_ty=1:hj=1 patent_ty=1:qt=1 item_184=1:hj=1 item_184=1:qt=1 patent_ty=4:hj=1 "
             "patent_ty=4:qt=1",
             one, patents},
            {"patent only", {{"item_51", Value("1;")}}, "1", ""},
            {"every other form",
             {{"item_51", Value("3;5;6;9;")}},
             "1",
             "item_51=3:hj=1 item_51=3:qt=1 item_51=5:hj=1 item_51=5:qt=1 item_51=6:hj=1 "
             "item_51=6:qt=1 item_51=9:hj=1 item_51=9:qt=1"},
        },
        {"patent_ty=1", "patent_ty=4", "item_51=3", "item_51=5", "item_51=6", "item_51=9",
         "item_184=1", "zhjlbc=1", "yfryzt=2"},
        transfer_keys);
}

// Persons and patents are read beside the records: each counts in its own record's column,
// and one whose record is not of the year counts nowhere.
TEST_F(StatisticsPersons, EachChildCountsWithItsOwnRecordOfTheYear) {
    AppRun r;
    r.register_as("1");
    std::vector<std::string> keys = fixture_keys();
    keys.insert(keys.end(), transfer_keys.begin(), transfer_keys.end());
    store_keys(r, keys);
    // Each record of 2017 has a different item_62, so its children show up in a column of their
    // own: 1 gives dlkyjg, 4 gives yljg and 2 gives dzyx. The second record also differs in
    // item_dqdm, which makes it possible to test the match on both key parts.
    vemo9test::store_records(
        r, {{.item_4 = "2017000001", .columns = {{"item_62", Value("1")}}},
            {.item_4 = "2017000002", .item_dqdm = "120", .columns = {{"item_62", Value("4")}}},
            {.item_4 = "2017000003", .columns = {{"item_62", Value("2")}}},
            {.item_4 = "2016000001", .columns = {{"item_62", Value("1")}}}});
    // The number n tells apart the persons of one record.
    auto person = [&](const char* item_4, const char* dqdm, int n, const char* education) {
        r.sql("INSERT INTO cgwcr (item_4, item_dqdm, item_187, item_184) VALUES (?, ?, ?, ?)",
              {item_4, dqdm, n, education});
    };
    person("2017000001", "110", 1, "1");
    person("2017000001", "110", 2, "1");
    person("2017000002", "110", 1, "2");  // no record has this key
    person("2017000003", "110", 1, "1");
    // This person's record exists but belongs to 2016, so a computation for 2017 must leave the
    // person out.
    person("2016000001", "110", 1, "1");
    r.sql(
        "INSERT INTO zlqk (item_4, item_dqdm, item_no, patent_ty) VALUES ('2017000002', '120', "
        "1, '4')");
    vemo9test::in_statistics_window(r, [&](Window& w) {
        compute(r, w, "2017");
        // The three persons with education 1 are two of the first record and one of the third.
        // item_184=2 is asked for but absent from the expected text, because its only person
        // carries 110 while the record 2017000002 is stored under 120.
        EXPECT_EQ(figures(w, {"item_184=1", "item_184=2", "patent_ty=4"}),
                  "item_184=1:hj=3 item_184=1:dlkyjg=2 item_184=1:dzyx=1 patent_ty=4:hj=1 "
                  "patent_ty=4:yljg=1");
    });
}

// A database error while the persons or patents are read ends the computation.
TEST(StatisticsTransfer, APatentsTableRenamedAwayRestoresTheStoredReport) {
    AppRun r;
    r.register_as("1");
    store_keys(r, fixture_keys());
    vemo9test::store_years(r, {"2017"});
    // Two stored rows give the failed run something to restore; the row count after the click is
    // compared with them.
    vemo9test::store_report(r, "2017", 2);
    vemo9test::store_records(r, {record_of("2017", {})});
    // Renamed only after all the data is stored, so the setup succeeds and the first statement to
    // miss the table is one of the computation's own.
    r.sql("ALTER TABLE zlqk RENAME TO zlqk_away");
    vemo9test::in_statistics_window(r, [&](Window& w) {
        // The box is announced before the click because it opens while the click is being handled.
        // Afterwards the two old rows must be back, newid must read 0 and the w_prompt window must
        // be gone.
        r.d.expect_box({"错误", "统计未完成：数据库错误：no such table: zlqk"});
        r.d.at("w_tjbb").click("cb_tj");
        EXPECT_EQ(dw(w, "dw_1").row_count(), 2);
        EXPECT_EQ(w.var("newid").text(), "0");
        EXPECT_FALSE(r.s.is_valid("w_prompt"));
    });
}

}  // namespace
