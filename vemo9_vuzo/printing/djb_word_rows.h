#pragma once
// The list pages of the Word export: persons, committee members, co-operating units, granted
// patents and accepted applications. Each written column fills its numbered bookmarks row by
// row, codes of sex, education and study abroad and the technical title turned into names,
// as many rows as the template's numbered family holds; the rows beyond are counted as cut.
#include <string_view>

#include "vemo9_vuzo/printing/djb_word_names.h"
#include "vemo9_vuzo/printing/djb_word_walk.h"

namespace vemo9_vuzo {

// Writes every row of text column `column` of list page `dw`: nothing when the column is null
// or empty in every row, else each row (a null as the empty text).
void djb_word_rows(DjbWordExport& export_, const DjbWordList& list, const rt::dw::DataWindow& dw,
                   std::string_view column);

}  // namespace vemo9_vuzo
