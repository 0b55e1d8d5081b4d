#pragma once
// Which pages of a report print, and in what order: the page range, even or odd pages,
// copies and collation of the print settings.
#include <string_view>
#include <vector>

namespace rt::print {

// The pages of a report of `count` pages that a range selects ("1-3,5"; blanks allowed; ""
// every page), kept when `include` allows them (0 every page, 1 even, 2 odd), ascending and
// each once; pages beyond the report are left out. Pages are counted from the report's
// first, whatever page() shows on them. Throws PrintError for a range that does not parse
// ("3-1", "0", "a", "1,,2").
std::vector<long> select_pages(long count, std::string_view range, int include);

// The pages in printing order for `copies` copies: collated 1 2 3 1 2 3, else 1 1 2 2 3 3.
std::vector<long> sheet_order(const std::vector<long>& pages, int copies, bool collate);

}  // namespace rt::print
