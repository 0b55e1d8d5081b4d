/*
 * Prepares a row of a registration form page for printing by writing "√" into the box columns
 * whose codes the stored columns contain, and by rewriting certain technical title codes.
 * registration_ticks runs down one constant table, picks the entries of the DataWindow's current
 * page, and lets test_holds judge each code. A second small table then names the pages on which
 * academician_code changes the title. The pages of the two tables do not overlap, so a call does
 * one kind of work or the other, or nothing on a page in neither. Results go straight into the
 * DataWindow's row.
 */
#include "vemo9_vuzo/printing/registration_ticks.h"

#include <array>

#include "runtime/base/strings.h"
#include "vemo9_vuzo/editors/section_code_groups.h"

namespace vemo9_vuzo {
namespace {

// One box of the form: on the pages named (one or two), the stored column's value ticks `box`
// when the test finds `code` in it (`trim`: after its leading and trailing blanks are removed).
struct Tick {
    // Compared with the DataWindow's data object name. An entry for a single page leaves the
    // second name empty, which on() takes as unused.
    std::array<std::string_view, 2> pages;
    // Entries of one stored column stand next to each other, because registration_ticks reads the
    // column again only when this name changes from one matching entry to the next. Scattering
    // them would still give the same ticks, at the price of more reads.
    std::string_view stored;
    // Belongs to the entry and not to the column's reading, so the same value can be put to
    // different tests by different entries.
    CodeTest test;
    // Applied once, when the column is read, and not for each code. All entries of one column must
    // therefore agree on it: in a mixed run the first matching entry would decide for the rest.
    // Here only item_32 sets it, in all five of its entries.
    bool trim;
    // Passed to test_holds as written here, including a leading zero: item_125 is tested for "01",
    // patent_type for "1".
    std::string_view code;
    // Spelled out because it cannot be derived from the code: "01" of item_125 ticks hydm1, "A" of
    // item_123 ticks cgxsa, and "9" of zytj ticks zytj4. No box is itself a stored column of the
    // table, so a tick written early cannot change a later test.
    std::string_view box;
};

// In the order the sections run; within a section, column by column, code by code.
constexpr Tick ticks[] = {
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_125", CodeTest::Occurs, false, "01", "hydm1"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_125", CodeTest::Occurs, false, "02", "hydm2"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_125", CodeTest::Occurs, false, "03", "hydm3"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_125", CodeTest::Occurs, false, "04", "hydm4"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_125", CodeTest::Occurs, false, "05", "hydm5"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_125", CodeTest::Occurs, false, "07", "hydm7"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_125", CodeTest::Occurs, false, "08", "hydm8"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_125", CodeTest::Occurs, false, "09", "hydm9"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_125", CodeTest::Occurs, false, "10", "hydm10"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_125", CodeTest::Occurs, false, "20", "hydm20"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_125", CodeTest::Occurs, false, "21", "hydm21"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_125", CodeTest::Occurs, false, "22", "hydm22"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_125", CodeTest::Occurs, false, "23", "hydm23"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_125", CodeTest::Occurs, false, "24", "hydm24"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_125", CodeTest::Occurs, false, "25", "hydm25"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_125", CodeTest::Occurs, false, "26", "hydm26"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_125", CodeTest::Occurs, false, "27", "hydm27"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_125", CodeTest::Occurs, false, "28", "hydm28"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_125", CodeTest::Occurs, false, "29", "hydm29"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_125", CodeTest::Occurs, false, "30", "hydm30"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_126", CodeTest::Occurs, false, "01", "ktly1"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_126", CodeTest::Occurs, false, "02", "ktly2"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_126", CodeTest::Occurs, false, "03", "ktly3"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_126", CodeTest::Occurs, false, "05", "ktly5"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_126", CodeTest::Occurs, false, "06", "ktly6"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_126", CodeTest::Occurs, false, "07", "ktly7"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_126", CodeTest::Occurs, false, "08", "ktly8"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_126", CodeTest::Occurs, false, "09", "ktly9"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_126", CodeTest::Occurs, false, "10", "ktly10"},
    {{"d_djbnew_pr2", "d_djbnew_pr2_jcll"}, "item_126", CodeTest::Occurs, false, "19", "ktly19"},
    {{"d_djbnew_pr2", ""}, "item_124_1", CodeTest::Occurs, false, "01", "gxjsdm1"},
    {{"d_djbnew_pr2", ""}, "item_124_1", CodeTest::Occurs, false, "02", "gxjsdm2"},
    {{"d_djbnew_pr2", ""}, "item_124_1", CodeTest::Occurs, false, "03", "gxjsdm3"},
    {{"d_djbnew_pr2", ""}, "item_124_1", CodeTest::Occurs, false, "04", "gxjsdm4"},
    {{"d_djbnew_pr2", ""}, "item_124_1", CodeTest::Occurs, false, "05", "gxjsdm5"},
    {{"d_djbnew_pr2", ""}, "item_124_1", CodeTest::Occurs, false, "06", "gxjsdm6"},
    {{"d_djbnew_pr2", ""}, "item_124_1", CodeTest::Occurs, false, "07", "gxjsdm7"},
    {{"d_djbnew_pr2", ""}, "item_124_1", CodeTest::Occurs, false, "08", "gxjsdm8"},
    {{"d_djbnew_pr2", ""}, "item_124_1", CodeTest::Occurs, false, "09", "gxjsdm9"},
    {{"d_djbnew_pr2", ""}, "item_124_1", CodeTest::Occurs, false, "10", "gxjsdm10"},
    {{"d_djbnew_pr2", ""}, "item_124_1", CodeTest::Occurs, false, "11", "gxjsdm11"},
    {{"d_djbnew_pr2", ""}, "item_124_1", CodeTest::Occurs, false, "12", "gxjsdm12"},
    {{"d_djbnew_pr2", ""}, "item_124_1", CodeTest::Occurs, false, "13", "gxjsdm13"},
    {{"d_djbnew_pr2", ""}, "item_123", CodeTest::OccursBare, false, "1", "cgxs1"},
    {{"d_djbnew_pr2", ""}, "item_123", CodeTest::OccursBare, false, "2", "cgxs2"},
    {{"d_djbnew_pr2", ""}, "item_123", CodeTest::OccursBare, false, "3", "cgxs3"},
    {{"d_djbnew_pr2", ""}, "item_123", CodeTest::OccursBare, false, "4", "cgxs4"},
    {{"d_djbnew_pr2", ""}, "item_123", CodeTest::OccursBare, false, "5", "cgxs5"},
    {{"d_djbnew_pr2", ""}, "item_123", CodeTest::OccursBare, false, "6", "cgxs6"},
    {{"d_djbnew_pr2", ""}, "item_123", CodeTest::OccursBare, false, "7", "cgxs7"},
    {{"d_djbnew_pr2", ""}, "item_123", CodeTest::OccursBare, false, "9", "cgxs9"},
    {{"d_djbnew_pr2", ""}, "item_123", CodeTest::OccursBare, false, "A", "cgxsa"},
    {{"d_djbnew_pr2", ""}, "item_123", CodeTest::OccursBare, false, "B", "cgxsb"},
    {{"d_djbnew_pr2", ""}, "item_123", CodeTest::OccursBare, false, "C", "cgxsc"},
    {{"d_djbnew_pr2", ""}, "item_123", CodeTest::OccursBare, false, "D", "cgxsd"},
    {{"d_djbnew_pr2", ""}, "item_123", CodeTest::OccursBare, false, "E", "cgxse"},
    {{"d_djbnew_pr2_jcll", ""}, "item_200", CodeTest::Occurs, false, "01", "shjjmb1"},
    {{"d_djbnew_pr2_jcll", ""}, "item_200", CodeTest::Occurs, false, "02", "shjjmb2"},
    {{"d_djbnew_pr2_jcll", ""}, "item_200", CodeTest::Occurs, false, "03", "shjjmb3"},
    {{"d_djbnew_pr2_jcll", ""}, "item_200", CodeTest::Occurs, false, "04", "shjjmb4"},
    {{"d_djbnew_pr2_jcll", ""}, "item_200", CodeTest::Occurs, false, "05", "shjjmb5"},
    {{"d_djbnew_pr2_jcll", ""}, "item_200", CodeTest::Occurs, false, "06", "shjjmb6"},
    {{"d_djbnew_pr2_jcll", ""}, "item_200", CodeTest::Occurs, false, "07", "shjjmb7"},
    {{"d_djbnew_pr2_jcll", ""}, "item_200", CodeTest::Occurs, false, "08", "shjjmb8"},
    {{"d_djbnew_pr2_jcll", ""}, "item_200", CodeTest::Occurs, false, "09", "shjjmb9"},
    {{"d_djbnew_pr2_jcll", ""}, "item_200", CodeTest::Occurs, false, "10", "shjjmb10"},
    {{"d_djbnew_pr2_jcll", ""}, "item_200", CodeTest::Occurs, false, "11", "shjjmb11"},
    {{"d_djbnew_pr2_jcll", ""}, "item_200", CodeTest::Occurs, false, "12", "shjjmb12"},
    {{"d_djbnew_pr2_jcll", ""}, "item_200", CodeTest::Occurs, false, "13", "shjjmb13"},
    {{"d_djbnew_pr3", ""}, "patent_type", CodeTest::Occurs, false, "1", "zlxs1"},
    {{"d_djbnew_pr3", ""}, "patent_type", CodeTest::Occurs, false, "2", "zlxs2"},
    {{"d_djbnew_pr3", ""}, "patent_type", CodeTest::Occurs, false, "3", "zlxs3"},
    {{"d_djbnew_pr3", ""}, "item_51", CodeTest::OccursBare, false, "3", "zxcqxs3"},
    {{"d_djbnew_pr3", ""}, "item_51", CodeTest::OccursBare, false, "5", "zxcqxs5"},
    {{"d_djbnew_pr3", ""}, "item_51", CodeTest::OccursBare, false, "6", "zxcqxs6"},
    {{"d_djbnew_pr3", ""}, "item_51", CodeTest::OccursBare, false, "9", "zxcqxs9"},
    {{"d_djbnew_pr3", ""}, "hzzhfs", CodeTest::OccursBare, false, "1", "hzzhfs1"},
    {{"d_djbnew_pr3", ""}, "hzzhfs", CodeTest::OccursBare, false, "2", "hzzhfs2"},
    {{"d_djbnew_pr3", ""}, "hzzhfs", CodeTest::OccursBare, false, "3", "hzzhfs3"},
    {{"d_djbnew_pr3", ""}, "hzzhfs", CodeTest::OccursBare, false, "4", "hzzhfs4"},
    {{"d_djbnew_pr3", ""}, "yyxg", CodeTest::OccursBare, false, "1", "yyxg1"},
    {{"d_djbnew_pr3", ""}, "yyxg", CodeTest::OccursBare, false, "2", "yyxg2"},
    {{"d_djbnew_pr3", ""}, "yyxg", CodeTest::OccursBare, false, "3", "yyxg3"},
    {{"d_djbnew_pr3", ""}, "yyxg", CodeTest::OccursBare, false, "4", "yyxg4"},
    {{"d_djbnew_pr3", ""}, "zytj", CodeTest::OccursBare, false, "1", "zytj1"},
    {{"d_djbnew_pr3", ""}, "zytj", CodeTest::OccursBare, false, "2", "zytj2"},
    {{"d_djbnew_pr3", ""}, "zytj", CodeTest::OccursBare, false, "3", "zytj3"},
    {{"d_djbnew_pr3", ""}, "zytj", CodeTest::OccursBare, false, "9", "zytj4"},
    {{"d_djbnew_pr3", ""}, "zhzfzc", CodeTest::OccursBare, false, "1", "zhzfzc1"},
    {{"d_djbnew_pr3", ""}, "zhzfzc", CodeTest::OccursBare, false, "2", "zhzfzc2"},
    {{"d_djbnew_pr3", ""}, "zhzfzc", CodeTest::OccursBare, false, "3", "zhzfzc3"},
    {{"d_djbnew_pr3", ""}, "zhzfzc", CodeTest::OccursBare, false, "4", "zhzfzc4"},
    {{"d_djbnew_pr3", ""}, "zhzfzc", CodeTest::OccursBare, false, "5", "zhzfzc5"},
    {{"d_djbnew_pr3", ""}, "dwzhzczc", CodeTest::OccursBare, false, "1", "dwzhzczc1"},
    {{"d_djbnew_pr3", ""}, "dwzhzczc", CodeTest::OccursBare, false, "2", "dwzhzczc2"},
    {{"d_djbnew_pr3", ""}, "dwzhzczc", CodeTest::OccursBare, false, "3", "dwzhzczc3"},
    {{"d_djbnew_pr3", ""}, "dwzhzczc", CodeTest::OccursBare, false, "4", "dwzhzczc4"},
    {{"d_djbnew_pr3", ""}, "zhjlbc", CodeTest::OccursBare, false, "1", "zhjlbc1"},
    {{"d_djbnew_pr3", ""}, "zhjlbc", CodeTest::OccursBare, false, "2", "zhjlbc2"},
    {{"d_djbnew_pr3", ""}, "zhjlbc", CodeTest::OccursBare, false, "3", "zhjlbc3"},
    {{"d_djbnew_pr3", ""}, "yfryzt", CodeTest::OccursBare, false, "1", "yfryzt1"},
    {{"d_djbnew_pr3", ""}, "yfryzt", CodeTest::OccursBare, false, "2", "yfryzt2"},
    {{"d_djbnew_pr3", ""}, "yfryzt", CodeTest::OccursBare, false, "3", "yfryzt3"},
    {{"d_djbnew_pr3", ""}, "yfryzt", CodeTest::OccursBare, false, "4", "yfryzt4"},
    {{"d_djbnew_pr3", ""}, "item_32_1", CodeTest::Occurs, false, "1", "nouse1"},
    {{"d_djbnew_pr3", ""}, "item_32_1", CodeTest::Occurs, false, "2", "nouse2"},
    {{"d_djbnew_pr3", ""}, "item_32_1", CodeTest::Occurs, false, "3", "nouse3"},
    {{"d_djbnew_pr3", ""}, "item_32_1", CodeTest::Occurs, false, "4", "nouse4"},
    {{"d_djbnew_pr3", ""}, "item_32_1", CodeTest::Occurs, false, "5", "nouse5"},
    {{"d_djbnew_pr3", ""}, "tyyyfl", CodeTest::Equals, false, "1", "nouse2_1"},
    {{"d_djbnew_pr3", ""}, "tyyyfl", CodeTest::Equals, false, "2", "nouse2_2"},
    {{"d_djbnew_pr3", ""}, "tyyyfl", CodeTest::Equals, false, "3", "nouse2_3"},
    {{"d_djbnew_pr3", ""}, "tyyyfl", CodeTest::Equals, false, "4", "nouse2_4"},
    {{"d_djbnew_pr3", ""}, "tyyyfl", CodeTest::Equals, false, "5", "nouse2_5"},
    {{"d_djbnew_pr3", ""}, "item_161", CodeTest::OccursBare, false, "1", "tgxs1"},
    {{"d_djbnew_pr3", ""}, "item_161", CodeTest::OccursBare, false, "6", "tgxs6"},
    {{"d_djbnew_pr3", ""}, "item_161", CodeTest::OccursBare, false, "7", "tgxs7"},
    {{"d_djbnew_pr3", ""}, "item_32", CodeTest::Equals, true, "1", "yyzt1"},
    {{"d_djbnew_pr3", ""}, "item_32", CodeTest::Equals, true, "2", "yyzt2"},
    {{"d_djbnew_pr3", ""}, "item_32", CodeTest::Equals, true, "3", "yyzt3"},
    {{"d_djbnew_pr3", ""}, "item_32", CodeTest::Equals, true, "4", "yyzt4"},
    {{"d_djbnew_pr3", ""}, "item_32", CodeTest::Equals, true, "5", "yyzt5"},
};

// The pages whose technical title is rewritten to the academician's code, and the column.
struct TitlePages {
    // Each of the four page names occurs once in the table, so at most one title column is
    // rewritten per call.
    std::array<std::string_view, 2> pages;
    // The column is both read and overwritten, unlike in the tick table, where the stored column
    // stays as it is and the mark goes elsewhere.
    std::string_view column;
};
// A further page with such a title needs only an entry here; the codes that are rewritten are
// fixed in academician_code and are the same for all entries.
constexpr TitlePages titles[] = {
    {{"d_djbnew_pr6", "d_djbnew_pr5_jcll"}, "item_183"},
    {{"d_djbnew_pr7", "d_djbnew_pr6_jcll"}, "item_198"},
};

// The test for an empty second name matters when the DataWindow has no data object name: without
// it, an empty page would equal the unused slot and match every single-page entry.
bool on(const std::array<std::string_view, 2>& pages, const std::string& page) {
    return pages[0] == page || (!pages[1].empty() && pages[1] == page);
}

}  // namespace

// Works on the one row it is given, so a page of several rows needs a call for each. The result is
// 0 on every path and does not tell whether anything was ticked.
int registration_ticks(rt::dw::DataWindow& dw, long row) {
    const std::string page = dw.data_object();
    // Rows count from 1. A row outside the page, which includes any row of an empty page, returns
    // before the first read or write.
    if (row < 1 || row > dw.row_count()) return 0;
    // Starts empty, which no entry's stored name is, so the first matching entry always reads. The
    // view points into the table's literals and stays valid through the loop.
    std::string_view read;  // the column whose value `value` holds
    rt::Value value;
    for (const Tick& t : ticks) {
        if (!on(t.pages, page)) continue;
        // On page d_djbnew_pr2 the twenty item_125 entries share one read, and the first item_126
        // entry causes the next. A null is kept in the same way, so its remaining codes are passed
        // over without reading again.
        if (t.stored != read) {
            read = t.stored;
            value = dw.get_item_string(row, t.stored);
            // The null test comes first because a null has no text to trim. A stored " 3 " becomes
            // "3", which the Equals entry for "3" can then match to tick yyzt3.
            if (t.trim && !value.is_null()) value = rt::Value(rt::trim(value.text()));
        }
        // Null and empty values are turned away before the test, and so is a trimmed value that
        // was only blanks. When a code does not hold, the box is left as it was: nothing here
        // clears one, so a mark already in the row remains. Several codes of one column can each
        // tick their own box.
        if (!value.is_null() && !value.text().empty() && test_holds(t.test, value, t.code))
            dw.set_item(row, t.box, rt::Value("√"));
    }
    // Runs after the ticks, though the order has no effect, since no page has entries in both
    // tables.
    for (const TitlePages& t : titles)
        if (on(t.pages, page)) academician_code(dw, row, t.column);
    // The same value as for a row out of range.
    return 0;
}

// Does not check the row itself; registration_ticks has already done so before calling, and
// another caller must pass a row that exists.
void academician_code(rt::dw::DataWindow& dw, long row, std::string_view column) {
    // The local value owns the text that `code` refers to below, so it has to live until the new
    // value has been built.
    rt::Value title = dw.get_item_string(row, column);
    if (title.is_null()) return;
    const std::string& code = title.text();
    // The match is exact: "a" becomes "1a", while "A" or "a" with a blank beside it stays. The
    // result matches none of the three codes, so running this again on the same row changes
    // nothing and does not add a second "1".
    if (code == "a" || code == "b" || code == "c") dw.set_item(row, column, rt::Value("1" + code));
}

}  // namespace vemo9_vuzo
