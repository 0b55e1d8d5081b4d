/*
 * Turns the text of a page range into page numbers and repeats them for copies. select_pages
 * splits the text at commas, has number() check each bound, and collects the pages in a set, which
 * sorts them and drops duplicates: "3,1-3" gives 1 2 3. sheet_order then works on such a list.
 */
#include "runtime/print/selection.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string>

#include "runtime/base/strings.h"
#include "runtime/print/print_error.h"

namespace rt::print {
namespace {

// Parses one bound; `range` is the whole text, for the message. from_chars stops at the first
// character that is no digit, so p must have reached the end, or "2x" would pass as 2.
long number(std::string_view text, std::string_view range) {
    std::string t = rt::trim(text);
    long n = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (t.empty() || ec != std::errc() || p != t.data() + t.size() || n < 1)
        throw PrintError("页范围“" + std::string(range) + "”无效");
    return n;
}

}  // namespace

std::vector<long> select_pages(long count, std::string_view range, int include) {
    std::set<long> pages;
    if (rt::trim(range).empty()) {
        for (long p = 1; p <= count; ++p)
            pages.insert(p);
    } else {
        std::size_t start = 0;
        while (true) {
            std::size_t comma = range.find(',', start);
            std::string_view part = range.substr(
                start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
            std::size_t dash = part.find('-');
            // Without a dash the substr takes the whole part, and `last` becomes the same page.
            long first = number(part.substr(0, dash), range);
            long last =
                dash == std::string_view::npos ? first : number(part.substr(dash + 1), range);
            if (last < first) throw PrintError("页范围“" + std::string(range) + "”无效");
            // Capped at `count`, so "4-900000" in a report of 5 pages inserts just 4 and 5.
            for (long p = first; p <= std::min(last, count); ++p)
                pages.insert(p);
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
    }
    std::vector<long> out;
    for (long p : pages)
        if (include == 0 || (include == 1 && p % 2 == 0) || (include == 2 && p % 2 == 1))
            out.push_back(p);
    return out;
}

std::vector<long> sheet_order(const std::vector<long>& pages, int copies, bool collate) {
    std::vector<long> out;
    // Zero or negative copies print as one, which also keeps the cast below from wrapping.
    copies = std::max(1, copies);
    out.reserve(pages.size() * static_cast<std::size_t>(copies));
    if (collate) {
        for (int c = 0; c < copies; ++c)
            out.insert(out.end(), pages.begin(), pages.end());
    } else {
        for (long p : pages)
            out.insert(out.end(), static_cast<std::size_t>(copies), p);
    }
    return out;
}

}  // namespace rt::print
