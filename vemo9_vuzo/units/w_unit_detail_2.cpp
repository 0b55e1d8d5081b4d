// The detail form of a sub-unit, "二级单位详细信息": one run of ten slots per family and two
// long texts; its required fields are those of the unit form.
#include "runtime/ui/window_registry.h"
#include "vemo9_vuzo/units/unit_detail_form.h"

namespace vemo9_vuzo {

namespace {

const unit_detail_form::Variant sub_unit_form{
    .title = "二级单位详细信息",
    .data_object = "d_unitdetail_2",
    .runs = {{"xkfl", 1, "item_15", "优势学科"}, {"gxjs", 1, "item_124_1", "优势领域"}},
    .long_texts = {{"unitintroduce", "unitintroduce2"}, {"advantage", "advantage2"}},
    .sub_unit = true,
};

}  // namespace

class w_unit_detail_2 : public unit_detail_form {
  public:
    explicit w_unit_detail_2(rt::ui::Session& s) : unit_detail_form(s, sub_unit_form) {}
};

RT_WINDOW(w_unit_detail_2);

}  // namespace vemo9_vuzo
