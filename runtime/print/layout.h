#pragma once
// A DataWindow laid out as printed pages with its print settings: the paper (A4 unless the
// definition or a script names another) standing or, with orientation 1, lying; the margins,
// in the definition's units; the zoom, which scales the layout and its fonts. Bands go onto
// the pages as page_plan.h says; the objects of each band become draw items as
// band_items.h says, with page() and pageCount() answering for their page, and the header
// and footer showing the values of the first row on the page (an all-null row on a page
// without rows). A page whose continued texts do not fit is followed by the sheets they run
// onto (continued_text.h), each with the page's header and footer.
//
//   rt::print::Document doc = rt::print::lay_out(dw_1);
//   doc.pages.size();             // the report's page count
//   doc.pages[0].items;           // what page 1 shows
#include <vector>

#include "runtime/dw/datawindow.h"
#include "runtime/print/page.h"

namespace rt::print {

// Throws PrintError for a paper it does not know or margins that leave no room, and
// rt::ScriptError when the DataWindow has no object.
Document lay_out(const dw::DataWindow& dw);
// The same with the draw items of page `page` alone (from 1; the other pages keep their
// numbers and rows): what a print preview paints.
Document lay_out(const dw::DataWindow& dw, long page);
// The rows of each page of lay_out(dw), without drawing them: what print preview pages by
// (rt::dw::PagePlanner). A report that cannot be laid out previews as one page without rows.
std::vector<dw::PageRows> page_rows(const dw::DataWindow& dw);

}  // namespace rt::print
