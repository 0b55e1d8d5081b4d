#include "vemo9_vuzo/query/grid_changes.h"

namespace vemo9_vuzo {

bool GridChanges::set(long row, int column, const rt::Value& value) {
    Cell cell{row, column, dw_.get_item(row, column), dw_.get_item_status(row, column)};
    if (dw_.set_item(row, column, value) != 1) return false;
    cells_.push_back(std::move(cell));
    return true;
}

void GridChanges::undo() {
    for (auto it = cells_.rbegin(); it != cells_.rend(); ++it) {
        dw_.set_item(it->row, it->column, it->before);
        dw_.set_item_status(it->row, it->column, rt::dw::Buffer::Primary, it->status);
    }
    cells_.clear();
}

}  // namespace vemo9_vuzo
