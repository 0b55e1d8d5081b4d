#pragma once
// The check-box groups and the explanations of the choice other in the overview save: each
// group's ticked boxes packed into its code column (one choice at most), and each explanation
// cleared when its choice is not other ("9") or required when it is. Which group and which
// explanation a form has goes by the form name, compared exactly.
#include <optional>
#include <string_view>

#include "runtime/dw/datawindow.h"
#include "vemo9_vuzo/editors/section_save.h"

namespace vemo9_vuzo {

// Runs the packing, clearing and requiring on `row` of the overview form named `form`
// ("d_vemo_cggk" or "d_vemo_cggk_jcll") in the save's order; the first refusal ends it, with
// what the earlier steps wrote left in the row. Another name runs only what both forms share.
std::optional<SaveRefusal> pack_overview_groups(rt::dw::DataWindow& dw, long row,
                                                std::string_view form);

}  // namespace vemo9_vuzo
