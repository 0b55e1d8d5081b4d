/*
 * Carries one retrieved page from the DataWindow into the Word document. djb_word_walk guards
 * walk_columns, which sends each column down a path chosen by its type, or on a list page hands
 * text columns to djb_word_rows. The paths end in DjbWordExport::write, which keeps the first
 * failure and throws DjbWordStopped to leave the page at once. The export lives across pages and
 * carries that failure along, while a DjbWalk starts empty for each page.
 */
#include "vemo9_vuzo/printing/djb_word_walk.h"

#include <algorithm>
#include <cstdio>

#include "runtime/base/script_error.h"
#include "runtime/base/strings.h"
#include "runtime/ui/function_registry.h"
#include "vemo9_vuzo/printing/djb_word_conversion.h"
#include "vemo9_vuzo/printing/djb_word_names.h"
#include "vemo9_vuzo/printing/djb_word_rows.h"
#include "vemo9_vuzo/printing/djb_word_rules.h"

namespace vemo9_vuzo {

using Lookup = std::string(rt::ui::Session&, std::string_view, const rt::Value&);

// Both lookups are resolved by name once, here; later calls reuse the kept functions.
DjbWordExport::DjbWordExport(rt::ui::Session& session, DjbWordTarget& target)
    : session_(session),
      target_(target),
      findxxmc_(rt::ui::function<Lookup>("findxxmc")),
      findname_(rt::ui::function<Lookup>("findname")) {}

void DjbWordExport::write(std::string_view bookmark, std::string_view text) {
    // Throws again after an earlier failure, so a caller that carried on still cannot reach the
    // target.
    if (failure_) throw DjbWordStopped{};
    rt::office::Outcome written = target_.write(bookmark, text);
    if (!written.ok()) {
        failure_ = std::move(written.message);
        throw DjbWordStopped{};
    }
}

std::string DjbWordExport::findxxmc(std::string_view list, const rt::Value& code) const {
    return findxxmc_(session_, list, code);
}

std::string DjbWordExport::findname(std::string_view list, const rt::Value& codes) const {
    return findname_(session_, list, codes);
}

void DjbWordExport::fail(std::string message) {
    if (!failure_) failure_ = std::move(message);
}

void DjbWordExport::cut(const std::string& list, long rows, long written) {
    for (Cut& c : cuts_)
        if (c.list == list) {
            // Each column of a list can report its own cut, so a list keeps one entry with the
            // smallest count: 10 rows written, then 8, leaves 8.
            c.written = std::min(c.written, written);
            return;
        }
    cuts_.push_back({list, rows, written});
}

const std::string& DjbWalk::saved_text(std::string_view column) const {
    // Static, so that the reference returned for an absent column outlives the call.
    static const std::string none;
    auto it = saved.find(column);
    return it == saved.end() ? none : it->second;
}

std::vector<std::string> DjbWalk::codes(std::string_view column) const {
    std::vector<std::string> out;
    auto it = stored.find(column);
    if (it == stored.end()) return out;
    std::string_view rest = it->second;
    // "01;19;" gives "01", then "19", and the empty rest ends the loop. A last code without ";" is
    // taken too, and blank pieces are dropped.
    while (!rest.empty()) {
        std::size_t end = rest.find(';');
        std::string code = rt::trim(rest.substr(0, end));
        if (!code.empty()) out.push_back(std::move(code));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return out;
}

namespace {

enum class Path { Text, Number, Date, None };

// The path of a column by the first four characters of its ColType.
Path path_of(const std::string& col_type) {
    // Four characters cover types with a length or suffix: "char(20)" is text and "datetime" goes
    // the way of "date".
    std::string_view head = std::string_view(col_type).substr(0, 4);
    if (head == "char") return Path::Text;
    if (head == "deci" || head == "numb" || head == "inte" || head == "long") return Path::Number;
    if (head == "date") return Path::Date;
    return Path::None;
}

void text_path(DjbWordExport& ex, DjbWalk& walk, const rt::dw::DataWindow& dw,
               const std::string& column) {
    rt::Value read = dw.get_item_string(1, column);
    // Tested before trimming: a value of blanks alone passes, and is converted and written as the
    // empty text.
    if (read.is_null() || read.text().empty()) return;
    std::string value = rt::trim(read.text());
    djb_word_convert(ex, walk, column, value);
    if (djb_special_column(column))
        djb_word_rule(ex, walk, column, value);
    else
        ex.write(column, value);
}

// Whole numbers, rounded half away from zero.
void number_path(DjbWordExport& ex, const rt::dw::DataWindow& dw, const std::string& column) {
    rt::Value read = dw.get_item_decimal(1, column);
    // A null leaves the bookmark alone, while a zero is written as "0".
    if (read.is_null()) return;
    ex.write(column, std::to_string(read.as_decimal().to_long_rounded()));
}

// A date into the three fixed bookmarks, with two-digit month and day; a null date writes none.
void date_path(DjbWordExport& ex, const rt::dw::DataWindow& dw, const std::string& column) {
    rt::Value read = dw.get_item_date(1, column);
    if (read.is_null()) return;
    const rt::Date d = read.date();
    char digits[16];
    // 7 March 2009 becomes "20090307", cut below into "2009", "03" and "07".
    std::snprintf(digits, sizeof digits, "%04d%02d%02d", d.year, d.month, d.day);
    const std::string yyyymmdd = digits;
    ex.write("item_121yy", yyyymmdd.substr(0, 4));
    ex.write("item_121mm", yyyymmdd.substr(4, 2));
    ex.write("item_121dd", yyyymmdd.substr(6, 2));
}

void walk_columns(DjbWordExport& ex, const rt::dw::DataWindow& dw) {
    const int count = dw.column_count();
    DjbWalk walk{dw.data_object(), {}, {}};
    // Null for a page that is no list; its columns are then read from row 1 only.
    const DjbWordList* list = djb_word_list(walk.page);
    if (dw.row_count() <= 0) return;
    for (int n = 1; n <= count; ++n) {
        const std::string column = dw.describe("#" + std::to_string(n) + ".Name");
        const Path path = path_of(dw.describe(column + ".ColType"));
        if (list) {
            // A list writes its text columns row by row, each row tested on its own.
            if (path == Path::Text) djb_word_rows(ex, *list, dw, column);
        } else if (path == Path::Text) {
            text_path(ex, walk, dw, column);
        } else if (path == Path::Number) {
            number_path(ex, dw, column);
        } else if (path == Path::Date) {
            date_path(ex, dw, column);
        }
    }
}

}  // namespace

void djb_word_walk(DjbWordExport& ex, const rt::dw::DataWindow& dw) {
    // A failure on an earlier page makes every later walk a no-op.
    if (ex.failure()) return;
    try {
        walk_columns(ex, dw);
    } catch (const DjbWordStopped&) {
        // The failure is kept in the export.
    } catch (const rt::ScriptError& e) {
        // Kept like a refused write, unless a failure is already there.
        ex.fail(e.what());
    }
}

}  // namespace vemo9_vuzo
