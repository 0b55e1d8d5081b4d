#pragma once
// The cells a batch action of the query workbench sets in its result grid, remembered with
// the values and item statuses they had, so that a save that fails can put the grid back as
// it was before the action.
#include <vector>

#include "runtime/base/value.h"
#include "runtime/dw/datawindow.h"

namespace vemo9_vuzo {

class GridChanges {
  public:
    explicit GridChanges(rt::dw::DataWindow& dw) : dw_(dw) {}

    // Sets the item of a row of the primary buffer; false when the grid refuses the value.
    bool set(long row, int column, const rt::Value& value);
    // Puts every changed cell back, the last change first.
    void undo();

  private:
    struct Cell {
        long row;
        int column;
        rt::Value before;
        rt::dw::RowStatus status;
    };
    rt::dw::DataWindow& dw_;
    std::vector<Cell> cells_;
};

}  // namespace vemo9_vuzo
