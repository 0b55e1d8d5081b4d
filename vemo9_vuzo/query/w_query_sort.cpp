// The query workbench: the sort of the result by the keys picked in w_selitem_sort.
#include <string>
#include <string_view>

#include "vemo9_vuzo/query/w_query.h"

namespace vemo9_vuzo {

namespace {

// The research start and end year-month stand in the picker as brq and erq, columns of the
// query-item catalogue; the result grid sorts by the same parts of item_8.
std::string grid_keys(std::string_view answer) {
    std::string keys;
    for (std::size_t from = 0; from <= answer.size();) {
        std::size_t to = answer.find(", ", from);
        if (to == std::string_view::npos) to = answer.size();
        std::string key(answer.substr(from, to - from));
        if (key.starts_with("brq ")) key = "mid(item_8,1,7)" + key.substr(3);
        if (key.starts_with("erq ")) key = "mid(item_8,13,7)" + key.substr(3);
        keys += (keys.empty() ? "" : ", ") + key;
        from = to + 2;
    }
    return keys;
}

}  // namespace

void w_query::sort_result() {
    // A close box answers null: taken as "放弃".
    std::string answer = session().open("w_selitem_sort").text_or("0");
    dw_1.set_sort(grid_keys(answer));
    dw_1.sort();
}

}  // namespace vemo9_vuzo
