#pragma once
// The view of one control: its widget, kept in step with the runtime control both ways.
// Changes of the control (a script's write or the result of a user action) are written to
// the widget after comparing, so nothing echoes back; what the user does to the widget is
// fed to the control's user_* entry points, as the test driver feeds it, and the widget then
// shows whatever the control decided.
//
// Each control kind has a view class (views/); a kind whose view lives elsewhere (the
// DataWindow control) is given a factory with QtUi::register_view.
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "runtime/ui/control.h"
#include "runtime/ui/object.h"

namespace qtfront {

class QtUi;
class WindowView;

class ControlView : public rt::ui::View {
  public:
    ControlView(WindowView& host, rt::ui::Control& control, QWidget* widget);
    ~ControlView() override;
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    // The control, or nullptr once its window has closed.
    rt::ui::Control* control() const { return control_; }
    QWidget* widget() const { return widget_; }
    WindowView& host() const { return host_; }
    QtUi& ui() const;

    // Where the controls inside a container control go (a tab page's page widget), or
    // nullptr when the control holds no controls.
    virtual QWidget* container_widget() const { return nullptr; }
    // Stacking: drawing objects, group boxes and background pictures (layer 0) lie below
    // the other controls (layer 1); within a layer, later controls lie above earlier ones.
    virtual int layer() const { return 1; }
    // The widget that takes the keyboard focus when the control has it.
    virtual QWidget* focus_widget() const { return widget_; }

    // Writes every property to the widget (after it was made, and after user actions).
    void refresh();
    // The control told of a change.
    void changed(const rt::ui::Change& change) final;

    // The window closed: stop listening (the control is still alive).
    void detach();
    // The control is gone already.
    void abandon() {
        control_ = nullptr;
        detached();
    }

  protected:
    // The view stopped showing the control: widgets that keep a pointer to it forget it.
    virtual void detached() {}
    // Writes one property to the widget, comparing first. The base writes Visible, Enabled,
    // Geometry and Look; a kind writes its own properties and calls the base for the rest.
    virtual void show(rt::ui::Prop prop, long item);
    // The properties that refresh() writes.
    virtual std::vector<rt::ui::Prop> shown_props() const;

    // Feeds a user action on the control when its window takes input now and the control is
    // usable (shown and enabled), then writes the control's state back to the widget (the
    // control may have refused or changed what the user did). Returns false when the action
    // was not fed.
    template <class F>
    bool feed(F&& action) {
        if (!begin_input()) {
            if (control_) refresh();
            return false;
        }
        action();
        if (control_) refresh();
        return true;
    }

    // The widget's own events (focus, mouse), for kinds that need them; true eats the event.
    // The base feeds a mouse click into a control that takes the focus as user_focus.
    virtual bool widget_event(QObject* watched, QEvent* event);
    // Watches `w` (and, later, what kinds add) with widget_event.
    void watch(QObject* w);
    // The QObject that lives as long as this view: the context of signal connections.
    QObject* context() const;

    // True while the view writes to its widget (signals then come from the program).
    bool writing() const { return writing_ > 0; }
    struct Writing {
        explicit Writing(ControlView& v) : v_(v) { ++v_.writing_; }
        ~Writing() { --v_.writing_; }
        ControlView& v_;
    };

    // Palette roles of the control's text and fill colour, and whether a fill colour is
    // painted as the widget's background (autoFillBackground).
    virtual QPalette::ColorRole text_role() const { return QPalette::WindowText; }
    virtual QPalette::ColorRole fill_role() const { return QPalette::Window; }
    virtual bool fills_background() const { return true; }
    // Writes the font, text colour and fill colour of the control to the widget.
    void show_font_and_colours(QWidget* w);

  private:
    class Hook;
    bool begin_input();

    WindowView& host_;
    rt::ui::Control* control_;
    QPointer<QWidget> widget_;
    std::unique_ptr<Hook> hook_;
    int writing_ = 0;
};

}  // namespace qtfront
