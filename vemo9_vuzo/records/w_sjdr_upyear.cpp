// The year change of an incoming record of the import: the year is the first four characters
// of item_4 in the import grid's current row; the field starts empty.
#include "runtime/base/strings.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/window_registry.h"
#include "vemo9_vuzo/records/year_change_dialog.h"

namespace vemo9_vuzo {

namespace {

class w_sjdr_upyear : public YearChangeDialog {
  public:
    explicit w_sjdr_upyear(rt::ui::Session& s)
        : YearChangeDialog(
              s,
              {.title = "", .current_label = "数据当前年份：", .field_starts_with_year = false}) {}

  protected:
    std::string current_year() override {
        auto* import = session().window("w_sjdr_copy");
        if (!import) return "";
        auto& grid = import->control<rt::dw::DataWindowControl>("dw_1");
        long row = grid.get_row();
        if (row < 1 || row > grid.row_count()) return "";
        return rt::left(grid.get_item(row, "item_4").to_text(), 4);
    }
};
RT_WINDOW(w_sjdr_upyear);

}  // namespace

}  // namespace vemo9_vuzo
