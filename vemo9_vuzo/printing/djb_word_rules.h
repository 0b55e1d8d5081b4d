#pragma once
// The bookmark rules of the Word export's single-row pages: the special columns, which leave
// the write into the bookmark of their own name. The research period is cut into its start
// and end, the achievement's and the first unit's names are written twice, coded choices
// take their explanation after "：" when the choice is "other", and the columns that only
// feed another column's text write nothing of their own.
#include <string>
#include <string_view>
#include <vector>

#include "vemo9_vuzo/printing/djb_word_walk.h"

namespace vemo9_vuzo {

bool djb_special_column(std::string_view column);

// The bookmarks that the rule of special column `column` can write; none for a column that
// only feeds another's text.
std::vector<std::string> djb_rule_bookmarks(std::string_view column);

// The rule of special column `column`, whose text (trimmed and converted) is `text`.
void djb_word_rule(DjbWordExport& export_, const DjbWalk& walk, std::string_view column,
                   const std::string& text);

}  // namespace vemo9_vuzo
