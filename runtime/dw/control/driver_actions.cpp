#include "runtime/dw/control/driver_actions.h"

#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace rt::dw {

using ui::DriverError;

DataWindowControl& DataWindowActions::control() const {
    return on_.control<DataWindowControl>(name_);
}

DataWindowControl& DataWindowActions::reachable() const {
    DataWindowControl& c = control();
    ui::Window& w = c.window();
    if (!c.session().accepts_input(w))
        throw DriverError("window " + w.class_name() + " is blocked by a modal window");
    if (!w.visible() || !w.enabled())
        throw DriverError("window " + w.class_name() + " is hidden or disabled");
    if (!c.shown()) throw DriverError("control " + c.name() + " is not shown");
    if (!c.usable()) throw DriverError("control " + c.name() + " is disabled");
    if (!c.has_object()) throw DriverError("control " + c.name() + " has no DataWindow object");
    return c;
}

int DataWindowActions::column_of(Col column) const {
    DataWindowControl& c = control();
    int index = c.column_index(column);
    if (index < 0) throw DriverError(c.name() + " has no column " + column.text());
    return index;
}

void DataWindowActions::check_object(long row, std::string_view object) const {
    DataWindowControl& c = control();
    if (row < 0 || row > c.row_count())
        throw DriverError(c.name() + " has no row " + std::to_string(row));
    if (object == no_object) return;
    int oi = c.definition().object_index(object);
    if (oi < 0) throw DriverError(c.name() + " has no object " + std::string(object));
    const LayoutObject& o = c.definition().objects[static_cast<std::size_t>(oi)];
    if (row > 0 && o.band != "detail")
        throw DriverError(std::string(object) + " of " + c.name() + " is not in the rows");
    if (row == 0 && o.band == "detail")
        throw DriverError(std::string(object) + " of " + c.name() + " is in the rows: give one");
    if (!c.object_visible(oi, row > 0 ? row : c.first_row_on_page()))
        throw DriverError(std::string(object) + " of " + c.name() + " is not shown");
}

void DataWindowActions::press(long row, std::string_view object) {
    DataWindowControl& c = reachable();
    check_object(row, object);
    c.user_press(row, object);
}

void DataWindowActions::release() {
    reachable().user_release();
}

void DataWindowActions::click(long row, std::string_view object) {
    press(row, object);
    release();
}

void DataWindowActions::double_click(long row, std::string_view object) {
    click(row, object);
    reachable().user_double_click(row, object);
}

bool DataWindowActions::type(long row, Col column, std::string text) {
    int col = column_of(column);
    DataWindowControl& c = control();
    focus_cell(row, col);
    if (c.get_row() != row || c.get_column() != col + 1) return false;
    return c.user_type(std::move(text));
}

void DataWindowActions::tick(long row, Col column) {
    int col = column_of(column);
    DataWindowControl& c = control();
    if (c.column(col).edit.kind != EditStyle::Kind::CheckBox)
        throw DriverError(c.column(col).name + " of " + c.name() + " is not a check box");
    click(row, c.column(col).name);
}

std::string DataWindowActions::value_of(int col, std::string_view shown) const {
    DataWindowControl& c = control();
    const ColumnDef& cd = c.column(col);
    switch (cd.edit.kind) {
        case EditStyle::Kind::DropDownList:
        case EditStyle::Kind::RadioButtons:
            for (const CodeItem& item : cd.edit.codes)
                if (item.display == shown) return item.data;
            break;
        case EditStyle::Kind::DropDownDW:
            if (DataWindow* child = c.drop_down(cd.name))
                for (long r = 1; r <= child->row_count(); ++r)
                    if (child->display_text(r, cd.edit.display_column) == shown)
                        return child->get_item(r, cd.edit.data_column).to_text();
            break;
        default:
            throw DriverError(cd.name + " of " + c.name() + " is not a list");
    }
    throw DriverError(cd.name + " of " + c.name() + " has no entry " + std::string(shown));
}

void DataWindowActions::focus_cell(long row, int col) {
    DataWindowControl& c = reachable();
    if (!c.has_focus() || c.get_row() != row || c.get_column() != col + 1)
        click(row, c.column(col).name);
}

bool DataWindowActions::choose(long row, Col column, std::string_view shown) {
    int col = column_of(column);
    DataWindowControl& c = control();
    std::string data = value_of(col, shown);
    focus_cell(row, col);
    if (c.get_row() != row || c.get_column() != col + 1) return false;
    return c.user_choose(std::move(data));
}

void DataWindowActions::key(ui::Key k) {
    DataWindowControl& c = reachable();
    if (!c.has_focus()) throw DriverError("control " + c.name() + " does not have the focus");
    c.user_key(k);
}

void DataWindowActions::scroll(long first_row) {
    reachable().user_scroll(first_row);
}

void DataWindowActions::mouse_move(int x, int y) {
    reachable().user_mouse_move(x, y);
}

void DataWindowActions::drop(long row, std::string_view object) {
    DataWindowControl& c = reachable();
    check_object(row, object);
    if (!c.session().dragged_object()) throw DriverError("nothing is being dragged");
    c.user_drop(row, object);
}

std::string DataWindowActions::shown(long row, Col column) const {
    return control().display_text(row, column);
}

}  // namespace rt::dw
