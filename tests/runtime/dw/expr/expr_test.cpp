// The expressions the register's objects use (validation rules and messages, visible, protect
// and colour attributes, computed fields, filters and finds), each evaluated on a row of chosen
// values, then the language's rules one by one, then the refusals.
#include "runtime/dw/expr/expr.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/base/strings.h"

#include "tests/runtime/dw/expr/rows_fixture.h"

namespace expr_test {
namespace {

using rt::Type;

// Columns of the objects the samples come from; #3 is item_9.
Rows register_rows() {
    Rows r;
    // Order matters: #n counts columns from 1 in the order they are added, so a name inserted
    // before item_9 would change what #3 means in the tests below. All of these are text, even
    // those holding numeric codes, so the samples compare them with quoted literals.
    for (const char* name :
         {"item_1",    "item_3",    "item_9",   "item_8",  "item_cglb", "unit_code", "unit_level",
          "gjkjjh",    "item_51",   "ktly2",    "ktly3",   "ktly19",    "dfjhxs",    "item_sjdc",
          "item_dqdm", "dwsx3",     "item_161", "item_32", "item_62",   "item_120",  "unitcodenew",
          "item_4",    "patent_ty", "tjtj",     "bh",      "zddm",      "item_sjdr", "year"})
        r.column(name, Kind::Text);
    for (const char* name : {"item_149", "item_150", "item_142_1", "item_142_2", "item_176"})
        r.column(name, Kind::Number);
    r.column("item_121", Kind::Date);
    // p_city is added first and so has index 0, which UsesNameWhatToReevaluate expects. The blanks
    // around the other argument are there for trim() to remove.
    r.argument("p_city", Kind::Text, Value("北京市"));
    r.argument("p_item_180", Kind::Text, Value("  科技处 "));
    return r;
}

// Any null matches any other null whatever its type, so an untyped null can stand as the expected
// value for a null date. Otherwise the kinds must agree before the values are compared, which
// keeps a number from passing for a text that looks the same.
testing::AssertionResult same(const Value& got, const Value& want) {
    if (want.is_null() || got.is_null()) {
        if (want.is_null() && got.is_null()) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "got " << got << ", want " << want;
    }
    if (kind_of(got) != kind_of(want) || rt::compare(got, want) != 0)
        return testing::AssertionFailure() << "got " << got << ", want " << want;
    return testing::AssertionSuccess();
}

// One expression with the data it sees. Columns left out of row are null, and edit is what
// gettext() returns, an empty string there reading as null.
struct Sample {
    const char* text;
    std::map<std::string, Value> row;
    const char* edit;
    Value want;
};

// Evaluates each sample on a table of its own with a single row, so no values carry over from one
// to the next. The clock is fixed at 30 June 2024 and the page at 2 of 6, which lets samples state
// exact results for today(), page() and pageCount(). A sample that does not compile ends the
// batch, as there is nothing to evaluate.
void run(const std::vector<Sample>& samples) {
    rt::set_fixed_now({date(2024, 6, 30), rt::Time{9, 30, 0}});
    for (const Sample& s : samples) {
        Rows r = register_rows();
        r.add_row(s.row);
        r.edit = s.edit;
        r.page_number = 2;
        r.pages = 6;
        r.selected = {true};
        auto e = compile(s.text, r.schema);
        ASSERT_TRUE(e) << s.text << ": " << e.error().message();
        EXPECT_TRUE(same(e->eval(r, 1), s.want)) << s.text << " edit \"" << s.edit << "\"";
    }
    rt::clear_fixed_now();
}

// The untyped null is accepted by same() for a null of any type.
const Value yes(true), no(false), null_value;

TEST(ExprSamples, ValidationRulesAndMessages) {
    // An empty edit is null and passes by the first test. For "19x9" number() is null, both
    // comparisons are false, and so the edit is refused.
    const char* year_rule =
        "isNull(gettext()) or (number(gettext())>=1949 and number(gettext())<=2051)";
    // The two if() calls count a null amount as 0; without them one null would make the sum null
    // and the comparison false. With item_142_1 at 4000000, an edit of 5999999.5 gives 9999999.5
    // and passes, while 6000000 gives exactly 10000000 and fails the strict comparison.
    const char* amount_rule =
        "isnull(gettext()) or (number( gettext() ) >=0 and number( gettext() ) < 10000000 and "
        "number( gettext() )+ if(isNull( item_142_1 ),0,item_142_1)+ "
        "if(isNull( item_142_2 ),0,item_142_2) < 10000000)";
    // Joining with a null gives null, so an empty edit yields no message at all rather than one
    // with a gap in it.
    const char* message =
        "\"所输入的值\" + gettext() + \"为负数或者超出了库中所能接受的最大值，请重新修改！\"";
    run({
        {"len( trim(gettext()) ) = 3", {}, "110", yes},
        {"len( trim(gettext()) ) = 3", {}, " 11  ", no},
        {"len( trim(gettext()) ) = 3", {}, "a成", yes},  // GBK bytes
        {"len( trim(gettext()) ) = 3", {}, "", no},
        {"isNumber(gettext())", {}, "100081", yes},
        {"isNumber(gettext())", {}, "10008a", no},
        {"isNumber(gettext())", {}, "", no},
        {year_rule, {}, "", yes},
        {year_rule, {}, "2051", yes},
        {year_rule, {}, "1948", no},
        {year_rule, {}, "19x9", no},  // number() of garbage is null: refused
        {"isnull(gettext()) or Number(gettext() )>=0", {}, "0", yes},
        {"isnull(gettext()) or Number(gettext() )>=0", {}, "-0.5", no},
        {"isnull(gettext()) or Number(gettext() )>=0", {}, "abc", no},
        {"isNumber(gettext()) and len(gettext())=6", {}, "12345", no},
        {"isNumber(gettext()) and len(gettext())=6", {}, "123456", yes},
        {"number( gettext() ) < 10000000", {}, "9999999.99", yes},
        {"number( gettext() ) < 10000000", {}, "10000000", no},
        {amount_rule, {{"item_142_1", Value(4000000)}}, "5999999.5", yes},
        {amount_rule, {{"item_142_1", Value(4000000)}}, "6000000", no},
        {amount_rule, {{"item_142_2", dec("0.01")}}, "9999999.99", no},
        {"isNull(gettext()) or (number(gettext()) >= 1 and number(gettext()) <= 12)",
         {},
         "12",
         yes},
        {"isNull(gettext()) or (number(gettext()) >= 1 and number(gettext()) <= 12)", {}, "13", no},
        {message,
         {},
         "-5",
         Value("所输入的值-5为负数或者超出了库中所能接受的最大值，请重新修改！")},
        {message, {}, "", null_value},
    });
}

TEST(ExprSamples, VisibleProtectAndColours) {
    // rgb() puts red in the lowest byte, so grey is 192 + 192 * 256 + 192 * 65536 = 12632256. The
    // window value is just a number that the expressions pass through.
    const Value grey(12632256), window(553648127);
    // Blank and null part ways here: a text of blanks trims to '' and gives 0, but with a null all
    // three comparisons are false, so the result is 1.
    const char* item_51 = "if( item_51='3' or trim(item_51)='9' or trim(item_51)='', 0, 1 )";
    const char* ktly = "if((ktly2=\"1\" or ktly3=\"1\" or ktly19=\"1\") and dfjhxs<>\"\",1,0)";
    // The inner if() turns a null unit_code into "", so '110000' differs from it and the result is
    // 1. Compared with the null itself, <> would be false and the result 0.
    const char* unit = "if(item_sjdc='1' or item_dqdm<>if(isNull(unit_code),\"\",unit_code),1,0)";
    const char* background =
        "if(item_32='3' or  item_161='6' or  item_161='7' , rgb(192,192,192),553648127)";
    // Text colour of item_3: red when item_1 is 2, 3 or 4 (null black), or red unless 1 or 5.
    const char* red_when = "if(item_1='2' or item_1='3' or item_1='4', rgb(255,0,0), rgb(0,0,0))";
    // For codes 1 to 5 this agrees with red_when, but for a null it does not: neither equality
    // holds, so the last branch is taken and the colour is red, 255, where red_when gives 0.
    const char* red_unless = "if(item_1='1' or item_1='5', rgb(0,0,0), rgb(255,0,0))";
    run({
        {"if(  unit_level =\"1\", 1,0 )", {{"unit_level", Value("1")}}, "", Value(1)},
        {"if(  unit_level =\"1\", 1,0 )", {{"unit_level", Value("1 ")}}, "", Value(0)},
        {"if(  unit_level =\"1\", 1,0 )", {}, "", Value(0)},
        {"if( gjkjjh='99', 1, 0 )", {{"gjkjjh", Value("99")}}, "", Value(1)},
        {item_51, {{"item_51", Value("  ")}}, "", Value(0)},
        {item_51, {{"item_51", Value("9 ")}}, "", Value(0)},
        {item_51, {{"item_51", Value("5")}}, "", Value(1)},
        {item_51, {}, "", Value(1)},
        {"if( item_51='1' or trim(item_51)='' or item_51='9' , 0, 1 )", {}, "", Value(1)},
        {ktly, {{"ktly19", Value("1")}, {"dfjhxs", Value("x")}}, "", Value(1)},
        {ktly, {{"ktly19", Value("1")}, {"dfjhxs", Value("")}}, "", Value(0)},
        {ktly, {{"ktly19", Value("1")}}, "", Value(0)},  // null <> "" is false
        {unit, {{"item_sjdc", Value("0")}, {"item_dqdm", Value("110000")}}, "", Value(1)},
        {unit,
         {{"item_sjdc", Value("0")},
          {"item_dqdm", Value("110000")},
          {"unit_code", Value("110000")}},
         "",
         Value(0)},
        {"if(dwsx3<>'1' ,1,0)", {{"dwsx3", Value("1")}}, "", Value(0)},
        {"if( item_161='7',0,1)", {{"item_161", Value("7")}}, "", Value(0)},
        {"if(item_32='1' or item_32='4' or item_32='5'  or item_32='2',1,0)",
         {{"item_32", Value("4")}},
         "",
         Value(1)},
        {"if(item_62<>'3' or isnull(item_62),1,0)", {}, "", Value(1)},
        {"if(item_62<>'3' or isnull(item_62),1,0)", {{"item_62", Value("3")}}, "", Value(0)},
        {background, {{"item_161", Value("6")}}, "", grey},
        {background, {}, "", window},
        {"if(dwsx3='1',553648127,rgb(192,192,192))", {}, "", grey},
        {red_when, {{"item_1", Value("3")}}, "", Value(255)},
        {red_when, {}, "", Value(0)},
        {red_unless, {{"item_1", Value("5")}}, "", Value(0)},
        {red_unless, {}, "", Value(255)},
    });
}

TEST(ExprSamples, ComputedFields) {
    // Every part is joined with +, so one null item_3 makes the whole sentence null. p_city comes
    // from the argument set in register_rows, not from the row.
    const char* certificate =
        "'　　经审查核实'+'“'+ item_3 +'”'+'被确认为'+ p_city +'科学技术成果，特发此证。'";
    // Decimals compare by value but print with their scale: 0.00 equals 0 and gives the blank,
    // while 12.50 keeps its last zero in string(). The page and date results rest on the values
    // run() sets.
    run({
        {"if(item_62='1','√',' ')", {{"item_62", Value("1")}}, "", Value("√")},
        {"if( item_cglb='1', \"CG002\", \"CG001\" )", {}, "", Value("CG001")},
        {"if( item_150=0, ' ',string(item_150))", {{"item_150", dec("12.50")}}, "", Value("12.50")},
        {"if( item_150=0, ' ',string(item_150))", {{"item_150", dec("0.00")}}, "", Value(" ")},
        {"Year ( item_121 )", {{"item_121", date(2005, 3, 1)}}, "", Value(2005)},
        {"if( page()=6, 1, 0 )", {}, "", Value(0)},
        {"item_176 + 1", {{"item_176", Value(41)}}, "", Value(42)},
        {certificate,
         {{"item_3", Value("抗旱小麦")}},
         "",
         Value("　　经审查核实“抗旱小麦”被确认为北京市科学技术成果，特发此证。")},
        {certificate, {}, "", null_value},
        {"if(isNull(  item_120),'                ', item_120 )", {}, "", Value("                ")},
        {"trim(p_item_180)", {}, "", Value("科技处")},
        {"year(Today( ))", {}, "", Value(2024)},
        {"'第 ' + page() + ' 页，共 ' + pageCount() + '页'", {}, "", Value("第 2 页，共 6页")},
        {"today()", {}, "", Value(date(2024, 6, 30))},
    });
}

TEST(ExprSamples, FiltersAndFinds) {
    // In both samples item_3 and item_149 are null, so the terms before Or are false and the
    // result hangs on the rest. The date 2006-01-01 passes, so item_cglb decides: "2" makes the
    // Not term true, "1" makes it false.
    const char* joined =
        "POS(item_3,\"成果\")>0 And item_149>100 Or Not item_cglb=\"1\" And "
        "(item_121>=date(\"2005.1.1\"))";
    // Dates kept as text are compared through their first seven bytes: "2005.04" sorts after
    // "2005.03" because year and month have a fixed width. In the sample with #3, lowering xABCx
    // gives xabcx, where abc is found at position 2. IsSelected() is true because run() marks the
    // first row as selected.
    run({
        {"POS(item_3,\"成果\")>0", {{"item_3", Value("新成果")}}, "", yes},
        {"POS(item_3,\"成果\")>0", {{"item_3", Value("新技术")}}, "", no},
        {"item_3='X'", {{"item_3", Value("x")}}, "", no},
        {"item_cglb=\"1\"", {{"item_cglb", Value("1")}}, "", yes},
        {"item_149>100", {{"item_149", dec("100.01")}}, "", yes},
        {"item_149>100", {}, "", no},
        {"item_121>=date(\"2005.1.1\")", {{"item_121", date(2005, 1, 1)}}, "", yes},
        {"item_121>=date(\"2005.1.1\")", {{"item_121", date(2004, 12, 31)}}, "", no},
        {"Mid(item_8,1,7)>=\"2005.03\"", {{"item_8", Value("2005.04   至2006.11")}}, "", yes},
        {"Mid(item_8,1,7)>=\"2005.03\"", {{"item_8", Value("2004.05   至2006.11")}}, "", no},
        {joined, {{"item_cglb", Value("2")}, {"item_121", date(2006, 1, 1)}}, "", yes},
        {joined, {{"item_cglb", Value("1")}, {"item_121", date(2006, 1, 1)}}, "", no},
        {"IsSelected ( ) ", {}, "", yes},
        {"item_sjdr ='1' ", {{"item_sjdr", Value("1")}}, "", yes},
        {"unit_code = '110000'", {{"unit_code", Value("110000")}}, "", yes},
        {"pos(Lower(#3),\"abc\")>0", {{"item_9", Value("xABCx")}}, "", yes},
        {"year=\"2008\"", {{"year", Value("2008")}}, "", yes},
        {"upper(item_9)  like '%ABC%'", {{"item_9", Value("成果abc")}}, "", yes},
        {"unitcodenew  = '110000'", {{"unitcodenew", Value("110000")}}, "", yes},
        {"item_4 = 'k' and item_dqdm = 'd' and patent_ty = '1'",
         {{"item_4", Value("k")}, {"item_dqdm", Value("d")}, {"patent_ty", Value("1")}},
         "",
         yes},
        {"item_dqdm = 'd' and mid(item_4,1,4) ='2005'",
         {{"item_4", Value("2005001")}, {"item_dqdm", Value("d")}},
         "",
         yes},
        {"upper(unit_code)  = 'AB01'", {{"unit_code", Value("ab01")}}, "", yes},
        {"tjtj='item_21=5'", {{"tjtj", Value("item_21=5")}}, "", yes},
        {"bh='CRY011' or bh='CRY012' or  bh='CRY014'  ", {{"bh", Value("CRY014")}}, "", yes},
        {"pos(bh,'CRY02')>0 and bh<>'CRY021'", {{"bh", Value("CRY022")}}, "", yes},
        {"pos(bh,'CRY02')>0 and bh<>'CRY021'", {{"bh", Value("CRY021")}}, "", no},
        {"zddm='A1'", {{"zddm", Value("A1")}}, "", yes},
    });
}

// Arithmetic, joining and most functions pass a null on, but a comparison with a null is false,
// not null. So item_3 = item_3 is false on a null, its negated form is true, and if() takes its
// last branch. isnull() is the way to ask for a null, and it works on either side of or.
TEST(ExprRules, NullsPropagateAndCompareFalse) {
    run({
        {"trim(item_3)", {}, "", null_value},
        {"pos(item_3, 'a')", {}, "", null_value},
        {"pos('abc', item_3)", {}, "", null_value},
        {"item_3 + 'a'", {}, "", null_value},
        {"item_149 + 1", {}, "", null_value},
        {"- item_149", {}, "", null_value},
        {"item_3 = item_3", {}, "", no},
        {"item_3 <> 'a'", {}, "", no},
        {"not (item_3 = 'a')", {}, "", yes},
        {"if(item_3 = 'a', 1, 2)", {}, "", Value(2)},
        {"isnull(item_149) or item_149 > 0", {}, "", yes},
        {"item_149 > 0 or isnull(item_149)", {}, "", yes},
        {"isnull(item_149) and item_149 > 0", {}, "", no},
        {"string(item_149)", {}, "", null_value},
        {"isnull(gettext())", {}, "", yes},
        {"number(item_3)", {}, "", null_value},
    });
}

// Texts compare without trimming or case folding, and digits in a text are only characters: '15'
// sorts before '2', while the number 2 is not above 15. In GBK 北 is B1B1 and 中 is D6D0, so 北京
// comes first; in Unicode they are 5317 and 4E2D, the other way round.
TEST(ExprRules, TextComparisonIsExactAndInGbkOrder) {
    run({
        {"item_3 = 'a'", {{"item_3", Value("a ")}}, "", no},
        {"item_3 = 'A'", {{"item_3", Value("a")}}, "", no},
        {"item_3 < '中国'", {{"item_3", Value("北京")}}, "", yes},  // code points say otherwise
        {"'15' < '2'", {}, "", yes},
        {"item_149 > 15", {{"item_149", Value(2)}}, "", no},
        {"item_149 = 2", {{"item_149", dec("2.00")}}, "", yes},
        {"item_121 < date('2005-01-02')", {{"item_121", date(2005, 1, 1)}}, "", yes},
    });
}

// % takes any run, even an empty one, and _ takes exactly one character, not one byte, so _果
// matches 成果 and __果 does not. A backslash escapes nothing. "aaa" like "%aa" needs a second try,
// as settling on the first "aa" would leave one letter over.
TEST(ExprRules, Like) {
    struct {
        const char *text, *pattern;
        bool want;
    } cases[] = {
        {"ABC", "a%", true},     {"abc", "a_c", true},
        {"成果", "_果", true},   {"成果", "__果", false},
        {"100%", "100%", true},  {"1005", "100%", true},
        {"abc", "ab", false},    {"abc", "%c", true},
        {"", "%", true},         {"", "_", false},
        {"a", "%%", true},       {"ÀB", "àb", false},
        {"xaby", "%a%b%", true}, {"xbay", "%a%b%", false},
        {"aaa", "%aa", true},    {"item_3", "item\\_3", false},
    };
    for (const auto& c : cases) {
        Rows r = register_rows();
        // The pattern comes from a column, so it is known only at evaluation and differs per row.
        // Neither value is null in these cases, which is why not like must give the exact
        // opposite.
        r.add_row({{"item_3", Value(c.text)}, {"item_9", Value(c.pattern)}});
        auto e = compile("item_3 like item_9", r.schema);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->test(r, 1), c.want) << c.text << " like " << c.pattern;
        auto negated = compile("item_3 not like item_9", r.schema);
        EXPECT_EQ(negated->test(r, 1), !c.want);
    }
}

// Division keeps the fraction, so 7 / 2 is 3.5, and both division by zero and a result too large
// for a decimal give null, not an error. With + the operands are taken from the left: 1 + 2 + 'a'
// adds first and gives 3a, while 'a' + 1 + 2 is already text and gives a12.
TEST(ExprRules, ArithmeticAndJoining) {
    run({
        {"1 + 2", {}, "", Value(3)},
        {"1.5 + 1", {}, "", dec("2.5")},
        {"7 / 2", {}, "", dec("3.5")},
        {"(1 + 2) * -3 - -1", {}, "", Value(-8)},
        {"1 / 0", {}, "", null_value},
        {"item_149 / 0", {{"item_149", dec("3.5")}}, "", null_value},
        {"999999999999999999 * 10", {}, "", null_value},
        // A long beyond the 18 digits of a decimal still compares; decimal arithmetic on it is
        // null.
        {"item_149 > 1.5 and item_149 * 1.5 = 0",
         {{"item_149", Value(std::int64_t{-1} << 62)}},
         "",
         no},
        {"item_149 > 1.5", {{"item_149", Value(std::int64_t{1} << 62)}}, "", yes},
        {"isnull(item_149 * 1.5)", {{"item_149", Value(std::int64_t{1} << 62)}}, "", yes},
        {"'a' + 1", {}, "", Value("a1")},
        {"1 + 'a'", {}, "", Value("1a")},
        {"1 + 2 + 'a'", {}, "", Value("3a")},
        {"'a' + 1 + 2", {}, "", Value("a12")},
        {"'x' + item_150", {{"item_150", dec("12.50")}}, "", Value("x12.50")},
        {"'日期 ' + item_121", {{"item_121", date(2005, 1, 1)}}, "", Value("日期 2005-01-01")},
    });
}

// Keywords, functions and columns are found in any case. Inside a literal, only the quote that
// opened it has to be doubled, and the other sort stands as it is: '''' is one single quote, and
// "it's" needs no doubling. Tabs and line ends count as blanks.
TEST(ExprRules, NamesQuotesAndSpacing) {
    run({
        {"ITEM_3 = 'a' AND Item_9 = 'b'",
         {{"item_3", Value("a")}, {"item_9", Value("b")}},
         "",
         yes},
        {"IsNull(item_3) oR LEN(item_3) > 1", {}, "", yes},
        {"'O''Brien'", {}, "", Value("O'Brien")},
        {"\"say \"\"hi\"\"\"", {}, "", Value("say \"hi\"")},
        {"'a\"b' + \"it's\"", {}, "", Value("a\"bit's")},
        {"''''", {}, "", Value("'")},
        {"\"\"", {}, "", Value("")},
        {"if(  item_1 ='1',\t1, 0 \r\n)", {{"item_1", Value("1")}}, "", Value(1)},
        {"  item_1='1'  ", {{"item_1", Value("1")}}, "", yes},
    });
}

TEST(ExprRules, FunctionLibrary) {
    // Needed only for its column count, which describe() must report; run() builds its tables with
    // the same function, so the two agree.
    Rows base = register_rows();
    // Lengths and positions are in GBK bytes: 'a成果' is 1 + 2 + 2 = 5 long. left(..., 2) would end
    // inside 成, so only "a" is returned, never half a character. integer() cuts toward zero,
    // giving -3 for -3.7. With one row, getrow(), currentrow() and rowcount() are 1 each and add
    // up to 3.
    run({
        {"number(' 12 ')", {}, "", Value(12)},
        {"number('12a')", {}, "", null_value},
        {"integer('3.7')", {}, "", Value(3)},
        {"integer('-3.7')", {}, "", Value(-3)},
        {"integer('x')", {}, "", null_value},
        {"integer(item_150)", {{"item_150", dec("9.99")}}, "", Value(9)},
        {"rgb(192,192,192)", {}, "", Value(12632256)},
        {"rgb(0,0,255)", {}, "", Value(16711680)},
        {"len('a成果')", {}, "", Value(5)},
        {"left('a成果', 2)", {}, "", Value("a")},
        {"right('a成果', 2)", {}, "", Value("果")},
        {"mid('a成果b', 2)", {}, "", Value("成果b")},
        {"pos('a/b/c', '/', 3)", {}, "", Value(4)},
        {"upper('abc成') + lower('ABC')", {}, "", Value("ABC成abc")},
        {"string(12.50) + string(date('2005.1.1'))", {}, "", Value("12.502005-01-01")},
        {"string(item_150, '#,##0.00') + string(item_121, 'yyyy年mm月dd日')",
         {{"item_150", dec("1234.5")}, {"item_121", date(2005, 3, 1)}},
         "",
         Value("1,234.502005年03月01日")},
        {"string(item_150, '0.00')", {}, "", null_value},
        {"date(2005, 2, 29)", {}, "", Value::null(Type::Date)},
        {"month(date('2005-3-9')) * 100 + day(date('2005-3-9'))", {}, "", Value(309)},
        {"date(item_3)", {{"item_3", Value("2005.13.01")}}, "", null_value},
        {"getrow() + currentrow() + rowcount()", {}, "", Value(3)},
        {"describe('datawindow.column.count')",
         {},
         "",
         Value(std::to_string(base.schema.column_count()))},
        {"isnumber(' +12.5 ') and not isnumber('1,000')", {}, "", yes},
    });
}

TEST(ExprRules, AggregatesRunOverTheRows) {
    Rows r = register_rows();
    // item_149 is 3, null, 4.5 and -1, and item_3 holds the same values as text, null where the
    // number is null. The cases below depend on these four rows.
    for (const Value& v : {Value(3), Value(), Value(dec("4.5")), Value(-1)})
        r.add_row({{"item_149", v}, {"item_3", v.is_null() ? Value() : Value(v.to_text())}});
    struct {
        const char* text;
        Value want;
    } cases[] = {
        {"sum(item_149 for all)", dec("6.5")},
        {"count(item_149)", Value(3)},
        {"max(item_149)", dec("4.5")},
        {"min(item_149 for page)", Value(-1)},
        {"max(item_3)", Value("4.5")},
        {"sum(item_149 * 2) - count(item_3)", dec("10.0")},
        {"sum(item_149) - item_149", dec("3.5")},  // at row 1
    };
    for (const auto& c : cases) {
        auto e = compile(c.text, r.schema);
        ASSERT_TRUE(e) << c.text << ": " << e.error().message();
        EXPECT_TRUE(same(e->eval(r, 1), c.want)) << c.text;
        EXPECT_TRUE(e->uses().aggregate);
    }
    // With no rows there is no row 1 to name, so 0 is passed. The sum of nothing is 0, but the
    // largest of nothing is null.
    Rows empty = register_rows();
    EXPECT_TRUE(same(compile("sum(item_149)", empty.schema)->eval(empty, 0), Value(0)));
    EXPECT_TRUE(compile("max(item_149)", empty.schema)->eval(empty, 0).is_null());
}

// compile_condition looks at the kind of the result, not at the form of the expression: an if() is
// accepted when its branches are truth values, while a plain text column is refused at compile
// time, before any row is read.
TEST(ExprRules, ConditionsMustBeTruthValues) {
    Rows r = register_rows();
    EXPECT_TRUE(compile_condition("item_3 = 'a'", r.schema));
    EXPECT_TRUE(compile_condition("if(item_3 = 'a', item_1 = 'b', isselected())", r.schema));
    auto refused = compile_condition("item_3", r.schema);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().reason.find("逻辑值"), std::string::npos);
}

TEST(ExprRules, UsesNameWhatToReevaluate) {
    Rows r = register_rows();
    auto e =
        compile("if(item_sjdc='1' or #3 <> p_city, rgb(1,2,3), len(gettext()) + page())", r.schema);
    ASSERT_TRUE(e);
    const Schema::Entry* sjdc = r.schema.find("item_sjdc");
    const Schema::Entry* item_9 = r.schema.column(3);
    // The expected indexes are sorted because uses() lists columns in ascending order, not in the
    // order the expression names them. A column written as #3 is recorded like one written by
    // name.
    std::vector<int> want{sjdc->index, item_9->index};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(e->uses().columns, want);
    // Arguments are listed apart from columns, by their own index. The flags are compared as a
    // whole, so an extra dependency fails the test as much as a missing one: gettext() needs the
    // edit text, page() the page and the columns the row.
    EXPECT_EQ(e->uses().arguments, std::vector<int>{0});
    EXPECT_EQ(e->uses().depends, unsigned{OnEditText | OnPage | OnRow});
    EXPECT_FALSE(e->uses().aggregate);
}

// functions() is the registry that compile itself looks in, so an added function can be used at
// once and stays there after this test; its name must not clash with one used elsewhere. Names are
// unique regardless of case, so LENW_TEST is refused as a duplicate, and If cannot be redefined.
TEST(ExprRules, RegistryTakesNewFunctions) {
    Registry& reg = functions();
    EXPECT_TRUE(reg.add({"lenw_test", 1, 1, {Kind::Text}, Kind::Number, [](Args a, const Env&) {
                             return Value(rt::lenw(a[0]->text()));
                         }}));
    EXPECT_FALSE(
        reg.add({"LENW_TEST", 1, 1, {}, Kind::Number, [](Args, const Env&) { return Value(0); }}));
    EXPECT_FALSE(reg.add({"If", 3, 3, {}, Kind::Any, [](Args, const Env&) { return Value(); }}));
    Rows r = register_rows();
    r.add_row({{"item_3", Value("a成果")}});
    auto e = compile("lenW_test(item_3) + len(item_3)", r.schema);
    ASSERT_TRUE(e) << e.error().message();
    // For 'a成果' the new function counts 3 characters and len counts 5 bytes, together 8.
    EXPECT_TRUE(same(e->eval(r, 1), Value(8)));
    // The declared argument kinds are checked when compiling, so a number column is refused where
    // the function takes text.
    EXPECT_FALSE(compile("lenw_test(item_149)", r.schema));
}

// Positions count characters from 1 and point at the token to blame: the opening bracket or quote
// that is never closed, the operator between mismatched kinds, or one past the end when text is
// missing. A position of 0 in the table means that the position is not checked.
TEST(ExprErrors, RefusalsSayWhereAndWhy) {
    struct {
        std::string text;
        std::size_t position;
        const char* reason;
    } cases[] = {
        {"(item_3 = 'a'", 1, "缺少对应的“)”"},
        {"pos(item_3, 'a'", 4, "缺少对应的“)”"},
        {"item_3 = 'a')", 13, "多余的右括号"},
        {"foo(1) > 0", 1, "未知的函数“foo”"},
        {"'成果' + foo(1)", 8, "未知的函数“foo”"},  // characters, not bytes
        {"item_x = 1", 1, "未知的列“item_x”"},
        {"today > item_121", 1, "是函数"},
        {"len(item_3, 1)", 1, "需要 1 个参数，现有 2 个"},
        {"mid(item_3)", 1, "需要 2 到 3 个参数"},
        {"if(item_3 = 'a', 1)", 1, "需要 3 个参数"},
        {"item_3 = 'abc", 10, "缺少结束的引号"},
        {"item_149 > 1.2.3", 12, "写法有误"},
        {"item_149 > 12abc", 12, "写法有误"},
        {"item_149 > 1234567890123456789", 12, "超出"},
        {"date('2005.13.1') < item_121", 6, "不是有效的日期"},
        {"#99 = 1", 1, "超出范围"},
        {"# = 1", 1, "列号"},
        {"item_3 - 1", 1, "应为数值"},
        {"item_149 = 'a'", 10, "类型不匹配"},
        {"item_3 like 1", 13, "应为文本"},
        {"len(item_149)", 5, "第 1 个参数应为文本"},
        {"not item_3", 5, "应为逻辑值"},
        {"if(item_3, 1, 0)", 4, "条件应为逻辑值"},
        {"", 0, "表达式为空"},
        {"   ", 0, "表达式为空"},
        {"item_3 = ", 10, "表达式不完整"},
        {"item_3 = 'a' item_9", 14, "此处不应出现“item_9”"},
        {"pos(item_3 'a')", 12, "参数之间应以“,”分隔"},
        {"1 < 2 < 3", 7, "不能连写"},
        {"item_3 != 'a'", 8, "<>"},
        {"item_3 & 'a'", 8, "无法识别的字符“&”"},
        {"item_3 = ‘a’", 10, "无法识别的字符“‘”"},
        {"sum(sum(item_149))", 5, "不能嵌套"},
        {"len(item_3 for all)", 1, "只有 sum"},
        {"sum(item_149 for group 0)", 24, "分组级别"},
        {"and", 1, "此处不应出现“and”"},
        {std::string(300, '(') + "1" + std::string(300, ')'), 0, "嵌套过深"},
        {"1" + std::string(300, '+') + "1", 0, "嵌套过深"},
        {"1" + std::string(300, ' ') +
             [] {
                 std::string s;
                 // A flat chain of 300 additions has no brackets, yet each + takes the sum so far
                 // as its left operand, so the tree grows one level per term and meets the same
                 // depth limit as nested brackets.
                 for (int i = 0; i < 300; ++i)
                     s += "+1";
                 return s;
             }(),
         0, "嵌套过深"},
    };
    Rows r = register_rows();
    for (const auto& c : cases) {
        auto e = compile(c.text, r.schema);
        ASSERT_FALSE(e) << c.text;
        // The reason is searched for a fragment only, so the rest of the wording can change
        // without touching the table.
        EXPECT_NE(e.error().reason.find(c.reason), std::string::npos)
            << c.text << ": " << e.error().reason;
        if (c.position) {
            EXPECT_EQ(e.error().position, c.position) << c.text;
        }
    }
    // The full message puts the position before the reason. An empty expression has no place to
    // point at, so its message is the reason alone.
    auto e = compile("item_x = 1", r.schema);
    EXPECT_EQ(e.error().message(), "第 1 个字符处：未知的列“item_x”");
    EXPECT_EQ(compile("", r.schema).error().message(), "表达式为空");
}

}  // namespace
}  // namespace expr_test
