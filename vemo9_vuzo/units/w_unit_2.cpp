// The list of the sub-units of one top-level unit, "二级单位情况", opened with the unit's code,
// "%" and its name.
#include "runtime/ui/window_registry.h"
#include "vemo9_vuzo/units/unit_list_window.h"

namespace vemo9_vuzo {

namespace {

const unit_list_window::Level sub_units{
    .top_level = false,
    .title = "二级单位情况",
    .list = "d_unitlist_2",
    .status_name = "sle_3",
    .experts_name = "cb_1",
    .detail_window = "w_unit_detail_2",
    .delete_question = "删除本单位信息将同时其所属所有学科带头人信息，确认吗？",
    .delete_prefix = 9,
    .serial_from = 8,
    .serial_digits = 2,
    .code_end = "0",
    .trims_locate = true,
    .click_scrolls = true,
    .refusal_scrolls = false,
};

}  // namespace

class w_unit_2 : public unit_list_window {
  public:
    explicit w_unit_2(rt::ui::Session& s) : unit_list_window(s, sub_units) {}
};

RT_WINDOW(w_unit_2);

}  // namespace vemo9_vuzo
