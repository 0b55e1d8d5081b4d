#pragma once
// The view of one open window: its top-level widget (a QMainWindow for a frame, a widget
// for response and popup windows, an MDI sub-window or embedded widget for a child window),
// the views of its controls and of its menu, kept in step with the runtime window both ways.
#include <QMdiArea>
#include <QObject>
#include <QPointer>
#include <QStatusBar>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "runtime/ui/keys.h"
#include "runtime/ui/object.h"
#include "runtime/ui/window.h"

class QKeyEvent;

namespace qtfront {

class ControlView;
class MenuView;
class QtUi;

class WindowView : public QObject, public rt::ui::View {
  public:
    // Builds the widgets of `window` and its controls (not shown yet).
    WindowView(QtUi& ui, rt::ui::Window& window);
    ~WindowView() override;

    QtUi& ui() const { return ui_; }
    // The window, or nullptr once it has closed.
    rt::ui::Window* window() const { return window_; }
    // The widget that stands for the window among the desktop's windows (or the frame's
    // MDI sub-window), and the widget whose area holds its own controls.
    QWidget* top() const { return top_; }
    QWidget* client() const { return client_; }
    // A frame's MDI client area (nullptr for other windows).
    QMdiArea* mdi_area() const { return mdi_; }
    ControlView* view_of(const rt::ui::Control& control) const;
    MenuView* menu_view() const { return menu_.get(); }

    // The runtime opened, activated or closed the window.
    void opened();
    void activated();
    void closed();
    // The runtime objects are gone already (the run ended): forget them.
    void abandon();

    // Can the user work in this window now (its run takes input, no script is painting)?
    bool accepting_input() const;
    // A key pressed in this window (received by `receiver`); true when it is used up.
    bool key_pressed(QKeyEvent* event, QWidget* receiver);
    // The user brings the window to the front (a click into it).
    bool user_activates();

    void changed(const rt::ui::Change& change) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void make_widgets();
    void make_controls(const rt::ui::Container& container, QWidget* parent);
    void stack_controls();
    void show_title();
    void show_chrome();
    void show_icon();
    void show_geometry();
    void show_look();
    void show_focus();
    void show_status();
    QWidget* owner_top() const;

    QtUi& ui_;
    rt::ui::Window* window_;
    QPointer<QWidget> top_;
    QPointer<QWidget> client_;
    QPointer<QMdiArea> mdi_;
    QPointer<QStatusBar> status_;
    std::vector<std::unique_ptr<ControlView>> controls_;
    std::map<const rt::ui::Control*, ControlView*> by_control_;
    std::unique_ptr<MenuView> menu_;
    // How the top widget stands among the desktop's windows: Qt::Window, Qt::Dialog,
    // Qt::SubWindow, or Qt::Widget for a child lying on another window.
    Qt::WindowFlags type_ = Qt::Window;
    int applying_geometry_ = 0;
    bool tab_key_ = false;
};

}  // namespace qtfront
