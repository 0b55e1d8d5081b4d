/*
 * Turns a special column of a single-row page into the texts and bookmarks its rule calls for.
 * text_path asks djb_special_column about each text column and, on a yes, calls djb_word_rule
 * instead of writing the plain value. The rules read other columns through the DjbWalk, so a
 * column that feeds a text must have been passed before the column that writes it; otherwise its
 * part is empty. djb_rule_bookmarks repeats the bookmark names of djb_word_rule as data, so the
 * two must change together.
 */
#include "vemo9_vuzo/printing/djb_word_rules.h"

#include <algorithm>
#include <iterator>

#include "runtime/base/strings.h"

namespace vemo9_vuzo {
namespace {

// A name taken out of this list goes back to text_path's plain write, which needs a bookmark of
// that name: if the template has none, the write fails and ends the walk.
constexpr std::string_view special_columns[] = {
    "item_8",     "item_3",     "item_9",          "gjkjjh",       "item_160",
    "item_32_1",  "item_126",   "cgtxxs_qt_sm_yy", "yjxs_qt_sm",   "item_201",
    "item_123",   "item_210",   "cgtxxs_qt_sm_rj", "item_51",      "zscqxs_qt_sm",
    "tyyyfl",     "tyyyfl2",    "hzzhfs",          "hzzhfs_qt_sm", "item_62",
    "item_41_3",  "dwsx_qt_sm", "gjkjjh_qt_sm",    "ktly_qt_sm",   "zytj",
    "zytj_qt_sm", "item_4"};

// The columns whose rule writes the column's own bookmark.
constexpr std::string_view own_bookmark[] = {"tyyyfl",   "item_32_1", "item_126", "item_123",
                                             "item_210", "item_201",  "item_51",  "hzzhfs",
                                             "item_62",  "zytj"};

constexpr const char* colon = "：";

// A choice of several codes fails this test even when the code is among them: "19;" holds only
// "19", but "01;19;" does not.
bool holds_only(const std::vector<std::string>& codes, std::string_view code) {
    return codes.size() == 1 && codes.front() == code;
}

bool holds(const std::vector<std::string>& codes, std::string_view code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The choice's name, and after "：" its explanation when the choice is "other".
std::string explained(const DjbWalk& walk, std::string_view column, bool other,
                      std::string_view explanation) {
    // The name is the text saved after conversion, so the column itself must already be in the
    // walk's saved texts when its rule runs.
    const std::string& name = walk.saved_text(column);
    return other ? name + colon + walk.saved_text(explanation) : name;
}

// The research period "yyyy.mm   至yyyy.mm": its start in bytes 1 to 7, its end from byte 13.
void research_period(DjbWordExport& ex, const std::string& text) {
    // A text of 13 bytes or fewer writes neither bookmark, so both keep what the template has
    // there.
    if (rt::len(text) <= 13) return;
    ex.write("brq", rt::mid(text, 1, 7));
    ex.write("erq", rt::mid(text, 13, 7));
}

// The project source; the national plan names its plan, and a plan "other" its explanation.
std::string project_source(const DjbWalk& walk) {
    const std::vector<std::string> source = walk.codes("item_126");
    // With "01;" here and "99;" in gjkjjh, the text has three parts: source, plan and explanation,
    // joined by two colons. Any other plan gives the first two.
    if (holds_only(source, "01")) {
        std::string text = walk.saved_text("item_126") + colon + walk.saved_text("gjkjjh");
        if (holds_only(walk.codes("gjkjjh"), "99")) text += colon + walk.saved_text("gjkjjh_qt_sm");
        return text;
    }
    return explained(walk, "item_126", holds_only(source, "19"), "ktly_qt_sm");
}

// The first unit's institution type; an enterprise names its enterprise type.
std::string institution_type(const DjbWalk& walk) {
    const std::vector<std::string> type = walk.codes("item_62");
    if (holds_only(type, "9")) return explained(walk, "item_62", true, "dwsx_qt_sm");
    if (holds_only(type, "3"))
        return walk.saved_text("item_62") + colon + walk.saved_text("item_41_3");
    return walk.saved_text("item_62");
}

}  // namespace

bool djb_special_column(std::string_view column) {
    return std::find(std::begin(special_columns), std::end(special_columns), column) !=
           std::end(special_columns);
}

std::vector<std::string> djb_rule_bookmarks(std::string_view column) {
    if (column == "item_8") return {"brq", "erq"};
    if (column == "item_3" || column == "item_9")
        return {std::string(column), std::string(column) + "c"};
    // These rules write under the column's own name, yet the columns stay special because the text
    // written is composed or taken from the walk.
    if (std::find(std::begin(own_bookmark), std::end(own_bookmark), column) !=
        std::end(own_bookmark))
        return {std::string(column)};
    return {};
}

void djb_word_rule(DjbWordExport& ex, const DjbWalk& walk, std::string_view column,
                   const std::string& text) {
    // Parses the column's stored codes anew at each call, so only the branches that ask for it pay
    // for it.
    const auto other = [&](std::string_view code) { return holds_only(walk.codes(column), code); };
    if (column == "item_8") {
        research_period(ex, text);
    } else if (column == "item_3" || column == "item_9") {
        ex.write(column, text);
        ex.write(std::string(column) + "c", text);
    } else if (column == "tyyyfl") {
        ex.write(column, walk.saved_text("tyyyfl") + colon + walk.saved_text("tyyyfl2"));
    } else if (column == "item_32_1") {
        ex.write(column, walk.saved_text("item_32_1") + colon + walk.saved_text("item_160"));
    } else if (column == "item_126") {
        ex.write(column, project_source(walk));
    } else if (column == "item_123") {
        ex.write(column, explained(walk, column, other("9"), "cgtxxs_qt_sm_yy"));
    } else if (column == "item_210") {
        ex.write(column, explained(walk, column, other("9"), "cgtxxs_qt_sm_rj"));
    } else if (column == "item_201") {
        ex.write(column, explained(walk, column, other("9"), "yjxs_qt_sm"));
    } else if (column == "item_51" || column == "hzzhfs") {
        ex.write(column, walk.saved_text(column));
    } else if (column == "item_62") {
        ex.write(column, institution_type(walk));
    } else if (column == "zytj") {
        // Unlike the single choices above, "9" counts here among other codes too: "1;9;" gets the
        // explanation.
        ex.write(column, explained(walk, column, holds(walk.codes(column), "9"), "zytj_qt_sm"));
    }
}

}  // namespace vemo9_vuzo
