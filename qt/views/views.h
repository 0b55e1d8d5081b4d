/*
 * Declares the factories that turn a runtime control into a ControlView, together with the border
 * mapping that windows use as well. make_builtin() is the general entry and picks one of the
 * others by the control's kind; they share its signature, so a new kind needs a declaration here
 * and a case there.
 */
#pragma once
// The built-in views of the runtime's control kinds. A DataWindow control shows as an empty
// frame here until the view that renders DataWindows is registered (QtUi::register_view).
#include <QWidget>
#include <memory>

#include "qt/control_view.h"

namespace qtfront::views {

// The caller owns the returned view. The parent is the widget the control is to lie on.
std::unique_ptr<ControlView> make_builtin(WindowView& host, rt::ui::Control& control,
                                          QWidget* parent);

// Each factory takes the base Control type, so the caller must match kind and function;
// make_tree_view(), for one, casts without a check.
std::unique_ptr<ControlView> make_static_text(WindowView&, rt::ui::Control&, QWidget*);
// Serves the Picture and PictureHyperlink kinds.
std::unique_ptr<ControlView> make_picture(WindowView&, rt::ui::Control&, QWidget*);
std::unique_ptr<ControlView> make_group_box(WindowView&, rt::ui::Control&, QWidget*);
std::unique_ptr<ControlView> make_line(WindowView&, rt::ui::Control&, QWidget*);
std::unique_ptr<ControlView> make_rectangle(WindowView&, rt::ui::Control&, QWidget*);
std::unique_ptr<ControlView> make_mdi_client(WindowView&, rt::ui::Control&, QWidget*);
std::unique_ptr<ControlView> make_placeholder(WindowView&, rt::ui::Control&, QWidget*);
// Serves the CommandButton and PictureButton kinds.
std::unique_ptr<ControlView> make_command_button(WindowView&, rt::ui::Control&, QWidget*);
std::unique_ptr<ControlView> make_radio_button(WindowView&, rt::ui::Control&, QWidget*);
std::unique_ptr<ControlView> make_check_box(WindowView&, rt::ui::Control&, QWidget*);
std::unique_ptr<ControlView> make_single_line_edit(WindowView&, rt::ui::Control&, QWidget*);
std::unique_ptr<ControlView> make_multi_line_edit(WindowView&, rt::ui::Control&, QWidget*);
std::unique_ptr<ControlView> make_edit_mask(WindowView&, rt::ui::Control&, QWidget*);
std::unique_ptr<ControlView> make_list_box(WindowView&, rt::ui::Control&, QWidget*);
std::unique_ptr<ControlView> make_drop_down_list_box(WindowView&, rt::ui::Control&, QWidget*);
std::unique_ptr<ControlView> make_tab(WindowView&, rt::ui::Control&, QWidget*);
std::unique_ptr<ControlView> make_tab_page(WindowView&, rt::ui::Control&, QWidget*);
std::unique_ptr<ControlView> make_tree_view(WindowView&, rt::ui::Control&, QWidget*);

// The frame style of a runtime border (QFrame::Shape | QFrame::Shadow).
int frame_style(rt::ui::Border border);

}  // namespace qtfront::views
