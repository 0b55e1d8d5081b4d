#pragma once
// Printing a DataWindow through the Ui service of a run: what DataWindow::print() does for the
// DataWindow control (its print target) and, with ui_print_target, for DataStores.
//
// The job (job.h) goes to Ui::print_pages, on the run's current printer (Ui::current_printer)
// when the settings name none. A job printed to a file during the same user
// action as an earlier job to that file -- until the events the action posted have run -- is
// printed together with it: the file is written again with the earlier sheets followed by the
// new ones, so that a window printing page after page as jobs of their own leaves one PDF.
// A failure (bad settings, no printer, a file that cannot be written) shows "打印失败：" and
// the reason in a message box with an exclamation icon and the window's title; nothing is
// written then.
#include "runtime/dw/datawindow.h"
#include "runtime/ui/object.h"
#include "runtime/ui/session.h"

namespace rt::print {

// Prints `dw` through the Ui of `session`; `owner` is the object printing (the control, or
// a window), whose user action a print to file belongs to (nullptr: none, each job alone).
// 1, or -1 when nothing was printed.
int print_through(ui::Session& session, const dw::DataWindow& dw, ui::Object* owner);

// A print target for DataWindows without one of their own (rt::dw::set_default_print_target):
// they print through the Ui of `session`, as part of the active window's user action.
dw::PrintTarget ui_print_target(ui::Session& session);

}  // namespace rt::print
