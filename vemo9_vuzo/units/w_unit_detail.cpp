// The detail form of a top-level unit, "单位详细信息": two runs of ten slots per family, three
// long texts, the unit type with its enterprise ownership and the province.
#include "runtime/ui/window_registry.h"
#include "vemo9_vuzo/units/unit_detail_form.h"

namespace vemo9_vuzo {

namespace {

const unit_detail_form::Variant unit_form{
    .title = "单位详细信息",
    .data_object = "d_unitdetail",
    .runs = {{"xkfl", 1, "item_15", "优势学科"},
             {"xkfl", 11, "item_15_1", "研究学科"},
             {"gxjs", 1, "item_124_1", "优势领域"},
             {"gxjs", 11, "item_124_2", "研究领域"}},
    .long_texts = {{"unitintroduce", "unitintroduce1"},
                   {"studydirection", "studydirection1"},
                   {"advantage", "advantage1"}},
    .sub_unit = false,
};

}  // namespace

class w_unit_detail : public unit_detail_form {
  public:
    explicit w_unit_detail(rt::ui::Session& s) : unit_detail_form(s, unit_form) {}
};

RT_WINDOW(w_unit_detail);

}  // namespace vemo9_vuzo
