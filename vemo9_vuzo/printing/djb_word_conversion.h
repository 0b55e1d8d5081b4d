#pragma once
// The code-to-name conversion of the Word export's single-row pages: by page and column, the
// trimmed text of a coded column becomes the names of its codes (code lists, disciplines,
// provinces, ministries), and the columns that later rules read keep their text, converted,
// and their stored codes in the walk.
#include <string>
#include <string_view>

#include "vemo9_vuzo/printing/djb_word_walk.h"

namespace vemo9_vuzo {

// `text`: the column's trimmed, non-empty text, replaced by its names where the page converts
// the column.
void djb_word_convert(const DjbWordExport& export_, DjbWalk& walk, std::string_view column,
                      std::string& text);

}  // namespace vemo9_vuzo
