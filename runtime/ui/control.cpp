/*
 * Holds the state and user actions common to controls. Setters store the value, run a hook where
 * there is one, and then notify() which property changed. The window keeps the focus and the
 * session keeps the dragged control, so focus and drag calls go through those. The user_ methods
 * run their work inside session().user_action().
 */
#include "runtime/ui/control.h"

#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace rt::ui {

Control::Control(Container& parent, std::string name)
    : Object(std::move(name)), parent_(parent), window_(parent.container_window()) {
    creation_index_ = window_.next_creation_index();
    parent.children_.push_back(this);
    // Runs while only the Control part is constructed, so an added() override must not call
    // virtual methods of the derived kind, such as kind().
    parent.added(*this);
}

void Control::text(std::string text) {
    text_ = std::move(text);
    text_changed();
    notify(Prop::Text);
}

void Control::set_text_by_user(std::string text) {
    text_ = std::move(text);
    notify(Prop::Text);
}

void Control::visible(bool v) {
    // An unchanged value stops here, with neither hook nor notification; text() has no such test.
    if (visible_ == v) return;
    visible_ = v;
    visible_changed();
    notify(Prop::Visible);
}

void Control::enabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    notify(Prop::Enabled);
}

void Control::geometry(const Rect& r) {
    geometry_ = r;
    notify(Prop::Geometry);
}

void Control::move(int x, int y) {
    geometry({x, y, geometry_.width, geometry_.height});
}

void Control::size(int width, int height) {
    geometry({geometry_.x, geometry_.y, width, height});
}

void Control::font(const Font& f) {
    font_ = f;
    notify(Prop::Look);
}

void Control::weight(int w) {
    font_.weight = w;
    notify(Prop::Look);
}

void Control::text_colour(Colour c) {
    text_colour_ = c;
    notify(Prop::Look);
}

void Control::background_colour(Colour c) {
    background_colour_ = c;
    notify(Prop::Look);
}

void Control::border(Border b) {
    border_ = b;
    notify(Prop::Look);
}

bool Control::shown() const {
    return visible_ && parent_.shows_children();
}

bool Control::usable() const {
    return shown() && enabled_ && parent_.enables_children() && window_.enabled();
}

int Control::set_focus() {
    if (!takes_focus() || !shown() || !enabled_) return -1;
    window_.move_focus(this);
    return 1;
}

bool Control::has_focus() const {
    return window_.focused() == this;
}

void Control::drag_icon(std::string name) {
    drag_icon_ = std::move(name);
    notify(Prop::Look);
}

int Control::drag(DragAction action) {
    Session& s = session();
    if (action == DragAction::Begin) {
        s.dragged_ = this;
    } else if (s.dragged_ == this) {
        s.dragged_ = nullptr;
    }
    return 1;
}

bool Control::focus_for_user() {
    window_.move_focus(this);
    // Handlers run by the move may put the focus elsewhere, so the result is read back from the
    // window.
    return window_.focused() == this;
}

void Control::user_click() {
    session().user_action([&] {
        // If a handler kept the focus elsewhere, the click is dropped; a control that takes no
        // focus reacts at once.
        if (takes_focus() && !focus_for_user()) return;
        clicked_by_user();
    });
}

void Control::user_focus() {
    session().user_action([&] { window_.move_focus(this); });
}

void Control::user_drop() {
    Session& s = session();
    s.user_action([&] {
        Control* source = s.dragged_;
        if (!source) return;
        // The session still names the source while the handlers run; the drag ends only
        // afterwards.
        dragdrop.trigger(*source);
        s.dragged_ = nullptr;
    });
}

}  // namespace rt::ui
