// The year change of the record window's current record: starts from the year the record
// window lists, which is also the answer of cancel.
#include "runtime/ui/window_registry.h"
#include "vemo9_vuzo/records/year_change_dialog.h"

namespace vemo9_vuzo {

namespace {

class w_lr_year : public YearChangeDialog {
  public:
    explicit w_lr_year(rt::ui::Session& s)
        : YearChangeDialog(s, {.title = "请输入要更改的年份",
                               .current_label = "当前年份：",
                               .field_starts_with_year = true}) {}

  protected:
    std::string current_year() override {
        const auto* vuzo = session().window("w_vuzo");
        return vuzo ? vuzo->control("sle_year").text() : "";
    }
};
RT_WINDOW(w_lr_year);

}  // namespace

}  // namespace vemo9_vuzo
