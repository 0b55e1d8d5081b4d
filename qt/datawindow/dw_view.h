#pragma once
// The view of a DataWindow control: a scroll area that paints the DataWindow (dw_painter.h)
// and an editor over the current item while the control has the focus (a line edit, with the
// password mask or read only for a display-only field; a text area with a vertical scroll bar
// for a multi-line column; a line edit kept to the column's edit mask; a drop-down list for a
// code table; for a drop-down DataWindow a field showing the display value, whose list is the
// child drawn with its own layout at the column's width in percent, dddw_popup.h). Check
// boxes and radio buttons have no editor: a click reaches them.
//
// Everything the user does goes to the control's user_* entry points: presses, releases,
// double clicks and moves with the row and object under the pointer; each change of an
// editor's text (user_type), a choice from a list (user_choose); Tab, the arrows, the page
// keys and Space on a check box (user_key), ahead of the window's own key handling; the
// scroll bars (user_scroll). The view then shows what the control decided. A free-form row
// taller than the control scrolls by pixels (the bar and the wheel, where the control has a
// scroll bar); the field of the current item is scrolled into view whenever the current item
// changes; a double click in a cell's editor is the row's double click. After every user
// input anywhere in the program the views paint again, so that what scripts did to the
// DataWindow shows.
#include <memory>
#include <optional>

#include "qt/control_view.h"
#include "qt/datawindow/dw_layout.h"

namespace qtfront::dwview {

// The view of `control` when it is a rt::dw::DataWindowControl, else nullptr.
std::unique_ptr<ControlView> make_view(WindowView& host, rt::ui::Control& control, QWidget* parent);

// Where the view whose widget is `widget` shows the bands and objects now (scrolled across and
// down); nullopt when `widget` is not the widget of a DataWindow view with an object.
std::optional<Layout> shown_layout(QWidget* widget);

}  // namespace qtfront::dwview
