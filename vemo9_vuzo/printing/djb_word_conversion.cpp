/*
 * A table keyed by page and column picks the lookup that turns a coded text into printable names;
 * a column without a row on the current page keeps its text. The page comes from the walk, so it
 * must be set before the call. After the conversion, a fixed set of columns leaves both its final
 * text and its original text in the walk, where rules for later columns find them. Text is changed
 * in place, and nothing is written to the document here.
 */
#include "vemo9_vuzo/printing/djb_word_conversion.h"

#include <algorithm>
#include <iterator>

#include "runtime/base/strings.h"
#include "vemo9_vuzo/records/code_lookups.h"

namespace vemo9_vuzo {
namespace {

// A new value needs its own case in converted(), otherwise the text passes through as the bare
// code.
enum class Lookup {
    xxmc,      // the name of one code of a code list
    name,      // the names of a multiple choice's codes, joined by "、"
    xkfl,      // the code, "-" and the discipline's name
    province,  // the province's name
    ministry,  // the ministry's name
    kyzz,      // "1": the research institute turned enterprise; else nothing
};

// Page and column together form the key. Each pair occurs once in the table, so the order of the
// rows has no effect. The same column may be treated differently by page: item_33 is trimmed on
// pr4 but not on pr3j.
struct Conversion {
    const char* page;
    const char* column;
    Lookup lookup;
    const char* list;  // the code list's key; nullptr: the column's own name
    bool trimmed;      // blanks trimmed from the name
};

constexpr const char* pr2 = "d_djbnew_pr2_w";
constexpr const char* pr2j = "d_djbnew_pr2_jcll_w";
constexpr const char* pr3 = "d_djbnew_pr3_w";
constexpr const char* pr3j = "d_djbnew_pr3_jcll_w";
constexpr const char* pr4 = "d_djbnew_pr4_w";
constexpr const char* pr4j = "d_djbnew_pr4_jcll_w";

// A list key is given only where it differs from the column's name: on pr3, tyyyfl is looked up in
// the list item_32_1 and tyyyfl2 in item_160, while item_32 uses its own name.
constexpr Conversion conversions[] = {
    {pr2, "item_125_1", Lookup::xxmc, nullptr, true},
    {pr2, "item_123", Lookup::xxmc, nullptr, true},
    {pr2, "item_16", Lookup::xxmc, nullptr, true},
    {pr2, "item_2", Lookup::xxmc, nullptr, true},
    {pr2, "item_201", Lookup::xxmc, nullptr, true},
    {pr2, "gjkjjh", Lookup::xxmc, nullptr, true},
    {pr2, "zlxxxcy", Lookup::xxmc, nullptr, true},
    {pr2, "item_126", Lookup::name, nullptr, false},
    {pr2, "item_124_1", Lookup::name, nullptr, false},
    {pr2, "item_125", Lookup::name, nullptr, false},
    {pr2, "item_15", Lookup::xkfl, nullptr, false},
    {pr2, "item_15_1", Lookup::xkfl, nullptr, false},
    {pr2j, "item_210", Lookup::xxmc, nullptr, true},
    {pr2j, "item_2", Lookup::xxmc, nullptr, true},
    {pr2j, "item_201", Lookup::xxmc, nullptr, true},
    {pr2j, "zlxxxcy", Lookup::xxmc, nullptr, true},
    {pr2j, "gjkjjh", Lookup::xxmc, nullptr, true},
    {pr2j, "item_15", Lookup::xkfl, nullptr, false},
    {pr2j, "item_15_1", Lookup::xkfl, nullptr, false},
    {pr2j, "item_126", Lookup::name, nullptr, false},
    {pr2j, "item_125", Lookup::name, nullptr, false},
    {pr2j, "item_200", Lookup::name, nullptr, false},
    {pr3, "tyyyfl", Lookup::xxmc, "item_32_1", true},
    {pr3, "tyyyfl2", Lookup::xxmc, "item_160", true},
    {pr3, "item_21", Lookup::xxmc, nullptr, true},
    {pr3, "item_51_1", Lookup::xxmc, nullptr, true},
    {pr3, "item_32", Lookup::xxmc, nullptr, true},
    {pr3, "item_160", Lookup::xxmc, nullptr, true},
    {pr3, "item_51", Lookup::name, nullptr, false},
    {pr3, "item_161", Lookup::name, nullptr, false},
    {pr3, "item_32_1", Lookup::name, nullptr, false},
    {pr3, "hzzhfs", Lookup::name, nullptr, false},
    {pr3, "patent_type", Lookup::name, nullptr, false},
    {pr3, "yyxg", Lookup::name, nullptr, false},
    {pr3, "zytj", Lookup::name, nullptr, false},
    {pr3, "zhzfzc", Lookup::name, nullptr, false},
    {pr3, "dwzhzczc", Lookup::name, nullptr, false},
    {pr3, "zhjlbc", Lookup::name, nullptr, false},
    {pr3, "yfryzt", Lookup::name, nullptr, false},
    {pr3j, "item_21", Lookup::xxmc, "item_21_l", false},
    {pr3j, "item_33", Lookup::xxmc, nullptr, false},
    {pr4, "item_62", Lookup::xxmc, nullptr, true},
    {pr4, "item_41_3", Lookup::xxmc, nullptr, true},
    {pr4, "item_33", Lookup::xxmc, nullptr, true},
    {pr4, "zhxqyx", Lookup::xxmc, nullptr, true},
    {pr4, "ncqzhfs", Lookup::xxmc, nullptr, true},
    {pr4, "item_64", Lookup::province, nullptr, false},
    {pr4, "item_63", Lookup::ministry, nullptr, false},
    {pr4, "item_163", Lookup::kyzz, nullptr, false},
    {pr4j, "item_62", Lookup::xxmc, nullptr, true},
    {pr4j, "item_41_3", Lookup::xxmc, nullptr, true},
    {pr4j, "item_64", Lookup::province, nullptr, false},
    {pr4j, "item_63", Lookup::ministry, nullptr, false},
};

// The columns whose texts the rules of later columns (and of themselves) read.
constexpr std::string_view saved_columns[] = {
    "item_123",  "cgtxxs_qt_sm_yy", "item_210",     "cgtxxs_qt_sm_rj", "item_201", "yjxs_qt_sm",
    "item_126",  "gjkjjh",          "gjkjjh_qt_sm", "ktly_qt_sm",      "tyyyfl",   "tyyyfl2",
    "item_32_1", "item_160",        "item_51",      "hzzhfs",          "zytj",     "zytj_qt_sm",
    "item_62",   "item_41_3",       "dwsx_qt_sm"};

// Returns a new string and leaves the argument alone, so the caller can pass the very text it is
// about to overwrite.
std::string converted(const DjbWordExport& ex, const Conversion& c, std::string_view column,
                      const std::string& text) {
    rt::ui::Session& s = ex.session();
    const rt::Value code(text);
    // Only the two code-list lookups use this key; the discipline, province, ministry and kyzz
    // cases work from the code alone.
    const std::string_view list = c.list ? std::string_view(c.list) : column;
    switch (c.lookup) {
        case Lookup::xxmc:
            return ex.findxxmc(list, code);
        case Lookup::name:
            return ex.findname(list, code);
        case Lookup::xkfl:
            return findxkflmc(s, code).to_text();
        case Lookup::province:
            return findprovincename(s, code);
        case Lookup::ministry:
            return findlsbwmc(s, code);
        case Lookup::kyzz:
            // Any code but "1" empties the text. The full-width space in front is part of the
            // result, and the table row leaves it untrimmed.
            return text == "1" ? "\u3000科研转制企业" : "";
    }
    // Each enumerator has returned by now; this covers only a value outside the enumeration and
    // gives the text back unconverted.
    return text;
}

}  // namespace

// The order matters: copy the code, convert, then save, so that the walk receives the pair of name
// and code.
void djb_word_convert(const DjbWordExport& ex, DjbWalk& walk, std::string_view column,
                      std::string& text) {
    // Copied before the loop, because a conversion replaces the only other copy of the code.
    const std::string stored = text;
    for (const Conversion& c : conversions)
        if (walk.page == c.page && column == c.column) {
            text = converted(ex, c, column, text);
            // Trimming touches the looked-up name only; a column without a rule is never trimmed
            // here.
            if (c.trimmed) text = rt::trim(text);
            break;
        }
    // This runs whether or not a rule matched. A plain text such as ktly_qt_sm has no rule, so its
    // two entries are equal.
    if (std::find(std::begin(saved_columns), std::end(saved_columns), column) !=
        std::end(saved_columns)) {
        // An entry from an earlier call for the same column is overwritten, so later rules see the
        // most recent text.
        walk.saved[std::string(column)] = text;
        walk.stored[std::string(column)] = stored;
    }
}

}  // namespace vemo9_vuzo
