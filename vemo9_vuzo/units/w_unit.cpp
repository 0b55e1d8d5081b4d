// The list of the installation's top-level units, "单位情况".
#include "runtime/ui/window_registry.h"
#include "vemo9_vuzo/units/unit_list_window.h"

namespace vemo9_vuzo {

namespace {

const unit_list_window::Level top_level{
    .top_level = true,
    .title = "单位情况",
    .list = "d_unitlist",
    .status_name = "sle_2",
    .experts_name = "cb_2",
    .detail_window = "w_unit_detail",
    .delete_question = "删除本单位信息将同时其二级单位信息及所属所有学科带头人信息，确认吗？",
    .delete_prefix = 7,
    .serial_from = 4,
    .serial_digits = 4,
    .code_end = "000",
    .trims_locate = false,
    .click_scrolls = false,
    .refusal_scrolls = true,
};

}  // namespace

class w_unit : public unit_list_window {
  public:
    explicit w_unit(rt::ui::Session& s) : unit_list_window(s, top_level) {}
};

RT_WINDOW(w_unit);

}  // namespace vemo9_vuzo
