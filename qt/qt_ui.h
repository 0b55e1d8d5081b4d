#pragma once
// QtUi: the Ui service of the program, over Qt Widgets. It renders every window the run
// opens (WindowView), shows message boxes and the file and folder dialogs, sets the pointer,
// paints during long scripts, runs response windows in a nested event loop and reports
// script errors in an error box. What the user does reaches the run through the same entry
// points the test driver uses (user_* of windows, controls and menu items,
// Session::activate), so both behave alike.
//
//   QApplication app(argc, argv);
//   qtfront::QtUi ui(app_dir);       // file pictures are found in app_dir
//   rt::ui::Session session(ui);
//   ...
//   QObject::connect(&ui, &qtfront::QtUi::all_windows_closed, &app, &QApplication::quit);
//
// A QApplication must exist before a QtUi is made; the QtUi must outlive the Session.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qt/pictures.h"
#include "runtime/ui/control.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/menu.h"
#include "runtime/ui/session.h"
#include "runtime/ui/ui_service.h"

class QAction;
class QEventLoop;
class QWidget;

namespace qtfront {

class ControlView;
class WindowView;

// Makes the view of a control of one kind inside `parent` (the DataWindow control's view is
// registered this way by the code that renders DataWindows).
using ControlViewFactory =
    std::function<std::unique_ptr<ControlView>(WindowView&, rt::ui::Control&, QWidget* parent)>;

class QtUi : public QObject, public rt::ui::Ui {
    Q_OBJECT

  public:
    // `app_dir`: the application directory, where file pictures are found. Sets the
    // application's style, font and Chinese translations of Qt's own dialogs.
    explicit QtUi(std::filesystem::path app_dir);
    ~QtUi() override;

    // The Ui service.
    int message_box(const rt::ui::MessageBox& box) override;
    void pointer_changed(rt::ui::Pointer pointer) override;
    void repaint() override;
    void poll_cancel(rt::ui::Window& box) override;
    std::optional<rt::ui::FileChoice> open_file(const rt::ui::FileDialog& dialog) override;
    std::optional<rt::ui::FileChoice> save_file(const rt::ui::FileDialog& dialog) override;
    std::optional<std::string> choose_folder(const std::string& title,
                                             const std::string& start) override;
    bool open_document(const std::string& path) override;
    rt::sys::Status print_pages(const rt::print::Job& job) override;
    bool print_setup() override;
    std::filesystem::path current_print_file() override { return print_file_; }
    std::string current_printer() override;
    void run_modal(rt::ui::Window& window) override;
    void window_opened(rt::ui::Window& window) override;
    void window_closed(rt::ui::Window& window) override;
    void window_activated(rt::ui::Window& window) override;
    void script_error(const rt::ui::ScriptErrorReport& report) override;

    // The view of a control kind: a registered factory wins over the built-in views.
    void register_view(rt::ui::ControlKind kind, ControlViewFactory factory);
    std::unique_ptr<ControlView> make_view(WindowView& host, rt::ui::Control& control,
                                           QWidget* parent);

    // What shows an open window, a control or a menu item (nullptr when not shown).
    WindowView* view_of(const rt::ui::Window& window) const;
    QWidget* widget(const rt::ui::Window& window) const;
    QWidget* widget(const rt::ui::Control& control) const;
    QAction* action(const rt::ui::MenuItem& item) const;
    QAction* toolbar_action(const rt::ui::MenuItem& item) const;

    Pictures& pictures() { return pictures_; }
    // The run served, or nullptr before a Session is made with it (or after it ended).
    rt::ui::Session* run() const { return session(); }
    // False while a script paints (repaint) or lets one cancel box alone take input.
    bool takes_input() const { return !painting_; }
    // Tells the run which keys are held, before a user action is fed: the keys pressed and
    // not released, and the modifiers of the input event being handled (Shift, Ctrl, Alt as
    // they were at the click or key press).
    void before_input();
    // The modifiers of the input event being handled (the front end notes those of every
    // input event it sees; a filter that takes an event first notes them itself).
    void note_modifiers(Qt::KeyboardModifiers modifiers) { modifiers_ = modifiers; }
    // The front end asked the desktop to activate a window; activations the desktop reports
    // shortly after are its answer, not the user's choice.
    void activation_requested() { activation_clock_.start(); }
    bool activation_settling() const {
        return activation_clock_.isValid() && activation_clock_.elapsed() < 500;
    }

  signals:
    // The last open window closed: the run is over.
    void all_windows_closed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    WindowView* view_at(QWidget* widget) const;
    // Tells all_windows_closed once no window is open and no dialog is up.
    void check_run_over();
    QWidget* dialog_parent() const;
    std::optional<rt::ui::FileChoice> file_dialog(const rt::ui::FileDialog& dialog, bool save);
    // Where a dialog starts: the folder given, else the run's current directory, else the
    // application directory.
    QString start_folder(const std::string& folder) const;

    Pictures pictures_;
    std::map<rt::ui::ControlKind, ControlViewFactory> factories_;
    std::map<const rt::ui::Window*, WindowView*> views_;
    std::vector<QPointer<WindowView>> retired_;
    std::map<const rt::ui::Window*, QEventLoop*> loops_;
    rt::ui::KeyState held_;
    Qt::KeyboardModifiers modifiers_ = Qt::NoModifier;
    bool painting_ = false;
    QPointer<QWidget> input_only_;
    // When poll_cancel last took input: a long job that polls at every row takes input and
    // paints at most once per poll_interval_ms.
    QElapsedTimer poll_clock_;
    static constexpr qint64 poll_interval_ms = 40;
    bool pointer_overridden_ = false;
    std::string printer_;               // chosen in the printer set-up; "": the system's default
    std::filesystem::path print_file_;  // chosen in the printer set-up in place of a printer
    bool check_pending_ = false;
    QElapsedTimer activation_clock_;
    struct {
        const void* event = nullptr;
        QPointer<QWidget> receiver;
    } last_key_;
};

}  // namespace qtfront
