/*
 * Chooses the view for a control by its kind and translates runtime borders into Qt frame styles.
 * The choice is a plain dispatch: the factory that is picked gets the host, control and parent
 * unchanged, and its result goes straight back to the caller. Whatever finds no view of its own
 * ends at the placeholder.
 */
#include "qt/views/views.h"

#include <QFrame>

#include "qt/datawindow/dw_view.h"

namespace qtfront::views {

// Related kinds can share a factory, which then has to tell them apart itself if they differ. A
// kind without a case here leaves the switch and gets the placeholder.
std::unique_ptr<ControlView> make_builtin(WindowView& host, rt::ui::Control& control,
                                          QWidget* parent) {
    using K = rt::ui::ControlKind;
    switch (control.kind()) {
        case K::StaticText:
            return make_static_text(host, control, parent);
        case K::Picture:
        case K::PictureHyperlink:
            return make_picture(host, control, parent);
        case K::CommandButton:
        case K::PictureButton:
            return make_command_button(host, control, parent);
        case K::RadioButton:
            return make_radio_button(host, control, parent);
        case K::CheckBox:
            return make_check_box(host, control, parent);
        case K::SingleLineEdit:
            return make_single_line_edit(host, control, parent);
        case K::MultiLineEdit:
            return make_multi_line_edit(host, control, parent);
        case K::EditMask:
            return make_edit_mask(host, control, parent);
        case K::GroupBox:
            return make_group_box(host, control, parent);
        case K::Line:
            return make_line(host, control, parent);
        case K::Rectangle:
            return make_rectangle(host, control, parent);
        case K::ListBox:
            return make_list_box(host, control, parent);
        case K::DropDownListBox:
            return make_drop_down_list_box(host, control, parent);
        case K::Tab:
            return make_tab(host, control, parent);
        case K::TabPage:
            return make_tab_page(host, control, parent);
        case K::TreeView:
            return make_tree_view(host, control, parent);
        case K::MdiClient:
            return make_mdi_client(host, control, parent);
        case K::DataWindow:
            // A null result is not an error: the break leads to the placeholder below.
            if (auto view = dwview::make_view(host, control, parent)) return view;
            break;
    }
    return make_placeholder(host, control, parent);
}

// Combines one shape with one shadow, as QFrame::setFrameStyle() takes them. ShadowBox and Raised
// give the same value, so the border cannot be read back from the style.
int frame_style(rt::ui::Border border) {
    switch (border) {
        case rt::ui::Border::None:
            return QFrame::NoFrame;
        case rt::ui::Border::Box:
            return QFrame::Box | QFrame::Plain;
        case rt::ui::Border::ShadowBox:
            return QFrame::Panel | QFrame::Raised;
        case rt::ui::Border::Lowered:
            return QFrame::StyledPanel | QFrame::Sunken;
        case rt::ui::Border::Raised:
            return QFrame::Panel | QFrame::Raised;
    }
    // Reached only by a value outside the cases above, which then draws no frame.
    return QFrame::NoFrame;
}

}  // namespace qtfront::views
