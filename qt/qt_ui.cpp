/*
 * Carries out with Qt what the runtime asks of its user interface: windows, modal loops, message
 * boxes, file dialogs, pointer shapes and printing. An opened window gets a view in a map keyed by
 * the window, and the lookups for widgets, menu entries and dialog parents go through that map.
 * Closing takes the view out at once but deletes it later, then schedules a check that signals
 * when no window is left. An application-wide event filter sees input before the widgets do: it
 * tracks held keys, hands key presses to the views and can hold input back.
 */
#include "qt/qt_ui.h"
#include "qt/print/print_device.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleFactory>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

#include "qt/control_view.h"
#include "qt/file_dialog_view.h"
#include "qt/keys.h"
#include "qt/look.h"
#include "qt/menu_view.h"
#include "qt/views/views.h"
#include "qt/window_view.h"
#include "runtime/ui/file_dialog.h"
#include "runtime/ui/window.h"

namespace qtfront {
namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// The events the filter may hold back or hand to a view. Others, such as paint and timer events,
// pass it untouched, so a window whose input is blocked still redraws. Close counts as input, so
// it is held back along with the clicks and keys.
bool is_user_input(QEvent::Type t) {
    switch (t) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::Close:
            return true;
        default:
            return false;
    }
}

// Runs a modal Qt dialog with the arrow pointer, whatever the script has set.
template <class F>
auto with_arrow(bool overridden, F&& run) {
    // Qt keeps override cursors on a stack: the arrow goes on top of the script's pointer, and
    // taking it off brings that pointer back.
    if (overridden) QApplication::setOverrideCursor(Qt::ArrowCursor);
    auto result = run();
    if (overridden) QApplication::restoreOverrideCursor();
    return result;
}

}  // namespace

QtUi::QtUi(std::filesystem::path app_dir) : pictures_(std::move(app_dir)) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(to_qfont(rt::ui::Font{}));
    auto* translator = new QTranslator(this);
    if (translator->load(QStringLiteral("qtbase_zh_CN"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    // Installed on the application object, the filter sees the events of every object in the GUI
    // thread.
    qApp->installEventFilter(this);
    keep_listings_by_name(this);
}

QtUi::~QtUi() {
    // The filter goes first, so that events sent while the views are torn down no longer reach
    // this object.
    qApp->removeEventFilter(this);
    bool alive = run() != nullptr;
    // Holds the closed views that may still await deletion as well as the open ones. They are
    // QPointers, so a view destroyed along with another one reads as null and is not deleted
    // twice.
    std::vector<QPointer<WindowView>> all = retired_;
    for (auto& [w, v] : views_)
        all.emplace_back(v);
    // Emptied before the views are taken down, so a lookup during that time finds nothing instead
    // of a half-destroyed view.
    views_.clear();
    for (auto& v : all)
        if (v) {
            // Without a session the views are told to abandon their windows rather than to close
            // in the ordinary way.
            if (alive)
                v->closed();
            else
                v->abandon();
            delete v.data();
        }
    if (pointer_overridden_) QApplication::restoreOverrideCursor();
}

// ---- Views ----

void QtUi::register_view(rt::ui::ControlKind kind, ControlViewFactory factory) {
    factories_[kind] = std::move(factory);
}

std::unique_ptr<ControlView> QtUi::make_view(WindowView& host, rt::ui::Control& control,
                                             QWidget* parent) {
    // A registered factory comes before the built-in view of the same kind, so registering one
    // replaces the standard view.
    if (auto it = factories_.find(control.kind()); it != factories_.end())
        return it->second(host, control, parent);
    return views::make_builtin(host, control, parent);
}

WindowView* QtUi::view_of(const rt::ui::Window& window) const {
    auto it = views_.find(&window);
    return it == views_.end() ? nullptr : it->second;
}

QWidget* QtUi::widget(const rt::ui::Window& window) const {
    WindowView* v = view_of(window);
    return v ? v->top() : nullptr;
}

QWidget* QtUi::widget(const rt::ui::Control& control) const {
    WindowView* v = view_of(control.window());
    ControlView* c = v ? v->view_of(control) : nullptr;
    return c ? c->widget() : nullptr;
}

QAction* QtUi::action(const rt::ui::MenuItem& item) const {
    WindowView* v = view_of(item.window());
    return v && v->menu_view() ? v->menu_view()->action(item) : nullptr;
}

QAction* QtUi::toolbar_action(const rt::ui::MenuItem& item) const {
    WindowView* v = view_of(item.window());
    return v && v->menu_view() ? v->menu_view()->toolbar_action(item) : nullptr;
}

// Climbs from the widget to its parents until one is the top of a view. It stops at a window of
// its own: a dialog may have a frame as its parent, but input in the dialog does not belong to the
// frame's view.
WindowView* QtUi::view_at(QWidget* w) const {
    for (; w; w = w->parentWidget()) {
        for (const auto& [win, v] : views_)
            if (v->top() == w) return v;
        if (w->isWindow()) return nullptr;
    }
    return nullptr;
}

QWidget* QtUi::dialog_parent() const {
    rt::ui::Session* s = run();
    if (!s || !s->active_window()) return nullptr;
    QWidget* w = widget(*s->active_window());
    // The view's widget may be embedded in a larger window, and a dialog has to be placed over
    // that outermost one.
    return w ? w->window() : nullptr;
}

void QtUi::before_input() {
    rt::ui::Session* s = run();
    if (!s) return;
    // Joins the keys seen going down with the modifiers of the latest input event. A Shift pressed
    // while another program had the keyboard is missing from the first but present in the second.
    rt::ui::KeyState keys = held_;
    Qt::KeyboardModifiers m = modifiers_;
    if (m & Qt::ShiftModifier) keys.insert(rt::ui::Key::Shift);
    if (m & Qt::ControlModifier) keys.insert(rt::ui::Key::Control);
    if (m & Qt::AltModifier) keys.insert(rt::ui::Key::Alt);
    s->keys_held(std::move(keys));
}

// ---- Windows ----

void QtUi::window_opened(rt::ui::Window& window) {
    auto* view = new WindowView(*this, window);
    // Entered in the map before opened() runs, so whatever that call sets off can already find the
    // view.
    views_[&window] = view;
    view->opened();
}

void QtUi::window_closed(rt::ui::Window& window) {
    // Lets run_modal return for a window that is shown modally. The loop ends once control is back
    // in it, not at this line.
    if (auto it = loops_.find(&window); it != loops_.end()) it->second->quit();
    auto it = views_.find(&window);
    if (it == views_.end()) return;
    WindowView* view = it->second;
    // From here on lookups no longer find the window, even while the view is still closing.
    views_.erase(it);
    view->closed();
    // The closing may have been started by an event of one of the view's own widgets, so the view
    // must outlive the current call.
    view->deleteLater();
    // Drops the entries whose views have since been deleted, so the list does not grow with every
    // window closed.
    std::erase_if(retired_, [](const QPointer<WindowView>& p) { return p.isNull(); });
    retired_.emplace_back(view);
    // The run is over when no window is open once the script that closed this one has ended
    // (a login closes itself and then opens the frame).
    if (!check_pending_) {
        // Several windows closed by one script share a single check: the flag stays set until the
        // timer fires.
        check_pending_ = true;
        QTimer::singleShot(0, this, &QtUi::check_run_over);
    }
}

void QtUi::check_run_over() {
    check_pending_ = false;
    rt::ui::Session* s = run();
    // A missing session counts as having no open window.
    if (s && !s->open_windows().empty()) return;
    if (!loops_.empty() || QApplication::activeModalWidget()) {
        // A message box of the script that closed the last window is still up.
        check_pending_ = true;
        // Looks again every 50 milliseconds until the modal loops and dialogs are done; the flag
        // stays set so that no second check is scheduled beside this one.
        QTimer::singleShot(50, this, &QtUi::check_run_over);
        return;
    }
    emit all_windows_closed();
}

void QtUi::window_activated(rt::ui::Window& window) {
    if (WindowView* v = view_of(window)) v->activated();
}

void QtUi::run_modal(rt::ui::Window& window) {
    QEventLoop loop;
    // The map points to a loop on this stack frame, so the entry has to be removed before
    // returning. Modal windows opened from within this one get entries of their own.
    loops_[&window] = &loop;
    // A window closed already would never call quit() again, and waiting for it would hang.
    if (window.is_open()) loop.exec();
    loops_.erase(&window);
}

// ---- Boxes and dialogs ----

int QtUi::message_box(const rt::ui::MessageBox& box) {
    using rt::ui::Buttons;
    QMessageBox mb(dialog_parent());
    mb.setWindowTitle(window_title(box.title));
    mb.setTextFormat(Qt::PlainText);
    mb.setText(qs(box.text));
    switch (box.icon) {
        case rt::ui::Icon::Information:
            mb.setIcon(QMessageBox::Information);
            break;
        case rt::ui::Icon::Exclamation:
            mb.setIcon(QMessageBox::Warning);
            break;
        case rt::ui::Icon::Question:
            mb.setIcon(QMessageBox::Question);
            break;
        case rt::ui::Icon::StopSign:
            mb.setIcon(QMessageBox::Critical);
            break;
        case rt::ui::Icon::None:
            mb.setIcon(QMessageBox::NoIcon);
            break;
    }
    std::vector<QString> texts;
    switch (box.buttons) {
        case Buttons::Ok:
            texts = {"确定"};
            break;
        case Buttons::OkCancel:
            texts = {"确定", "取消"};
            break;
        case Buttons::YesNo:
            texts = {"是", "否"};
            break;
        case Buttons::YesNoCancel:
            texts = {"是", "否", "取消"};
            break;
    }
    // One role for all, so they stand in the platform's order (确定 取消, 是 否 取消) whatever
    // the desktop's button layout; default and Esc are set explicitly.
    std::vector<QPushButton*> buttons;
    for (const QString& text : texts)
        buttons.push_back(mb.addButton(text, QMessageBox::ActionRole));
    int n = static_cast<int>(buttons.size());
    // The default button counts from 1. A number outside the box's buttons, such as 0 or 3 with 是
    // and 否, falls back to the first.
    int def = box.default_button >= 1 && box.default_button <= n ? box.default_button : 1;
    mb.setDefaultButton(buttons[static_cast<std::size_t>(def - 1)]);
    // Esc and the close box answer the last button (OK, Cancel or No).
    mb.setEscapeButton(buttons.back());
    // A short text makes a narrow box: it is widened so that its title shows whole.
    if (auto* grid = qobject_cast<QGridLayout*>(mb.layout()))
        grid->addItem(new QSpacerItem(title_bar_width(mb.windowTitle()), 0, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    with_arrow(pointer_overridden_, [&] { return mb.exec(); });
    // The answer is the button's place counted from 1: 取消 is 2 beside 确定, but 3 after 是 and 否.
    // When no button was clicked, the last one is the answer, the same as for Esc.
    for (int i = 0; i < n; ++i)
        if (mb.clickedButton() == buttons[static_cast<std::size_t>(i)]) return i + 1;
    return n;
}

void QtUi::script_error(const rt::ui::ScriptErrorReport& report) {
    message_box({"系统错误", report.text(), rt::ui::Icon::StopSign, rt::ui::Buttons::Ok, 1});
}

void QtUi::pointer_changed(rt::ui::Pointer pointer) {
    // At most one override cursor is set from here: the first shape is pushed, further ones
    // replace it, and the arrow takes it off so that widgets show their own cursors again. Pushing
    // each time would leave older shapes on the stack.
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (pointer) {
        case rt::ui::Pointer::Arrow:
            if (pointer_overridden_) QApplication::restoreOverrideCursor();
            pointer_overridden_ = false;
            return;
        case rt::ui::Pointer::HourGlass:
            shape = Qt::WaitCursor;
            break;
        case rt::ui::Pointer::Hand:
            shape = Qt::PointingHandCursor;
            break;
        case rt::ui::Pointer::Beam:
            shape = Qt::IBeamCursor;
            break;
        case rt::ui::Pointer::Cross:
            shape = Qt::CrossCursor;
            break;
    }
    if (pointer_overridden_)
        QApplication::changeOverrideCursor(shape);
    else
        QApplication::setOverrideCursor(shape);
    pointer_overridden_ = true;
}

void QtUi::repaint() {
    // Paints and takes window-system events, but defers every user input: no script can
    // start while the one that asked to paint is running.
    bool was = painting_;
    // The former value is put back afterwards, so a repaint inside another one does not clear the
    // flag too early.
    painting_ = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    painting_ = was;
}

void QtUi::poll_cancel(rt::ui::Window& box) {
    WindowView* v = view_of(box);
    if (!v || !v->top()) return;
    // Calls in quick succession return at once, so a script may poll in a tight loop without
    // spending its time on events. The first call gets through because the clock has not been
    // started.
    if (poll_clock_.isValid() && poll_clock_.elapsed() < poll_interval_ms) return;
    poll_clock_.start();
    QPointer<QWidget> saved = input_only_;
    // While events are handled here, the filter swallows user input for widgets of any other
    // top-level window, so the user can reach this box but not the windows behind it. The old
    // value is restored for the sake of nested polls.
    input_only_ = v->top()->window();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    input_only_ = saved;
}

QString QtUi::start_folder(const std::string& folder) const {
    // The order is the folder asked for, then the session's current directory, then the
    // application directory.
    if (!folder.empty()) return qs(folder);
    std::string current = run() ? run()->current_directory() : std::string();
    return qs(current.empty() ? pictures_.app_dir().string() : current);
}

std::optional<rt::ui::FileChoice> QtUi::file_dialog(const rt::ui::FileDialog& dialog, bool save) {
    return with_arrow(pointer_overridden_, [&] {
        return run_file_dialog(dialog_parent(), dialog, start_folder(dialog.folder), save);
    });
}

std::optional<rt::ui::FileChoice> QtUi::open_file(const rt::ui::FileDialog& dialog) {
    return file_dialog(dialog, false);
}

std::optional<rt::ui::FileChoice> QtUi::save_file(const rt::ui::FileDialog& dialog) {
    return file_dialog(dialog, true);
}

std::optional<std::string> QtUi::choose_folder(const std::string& title, const std::string& start) {
    return with_arrow(pointer_overridden_, [&] {
        return run_folder_dialog(dialog_parent(), qs(title), start_folder(start));
    });
}

bool QtUi::open_document(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(qs(path)));
}

rt::sys::Status QtUi::print_pages(const rt::print::Job& job) {
    return print::print_job(job, pictures());
}

bool QtUi::print_setup() {
    auto chosen = with_arrow(pointer_overridden_, [&] {
        return print::choose_printer(dialog_parent(), current_printer());
    });
    if (!chosen) return false;
    // Choosing a PDF file leaves the remembered printer as it was, while choosing a printer
    // empties the file.
    if (!chosen->printer.empty()) printer_ = chosen->printer;
    print_file_ = chosen->file;
    return true;
}

std::string QtUi::current_printer() {
    // The system's default is asked for each time and not stored, so a change of it is followed
    // until the user picks a printer here.
    return printer_.empty() ? print::default_printer() : printer_;
}

// ---- Input ----

bool QtUi::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps the event from its receiver, false lets it go on. Modifiers and held
    // keys are noted before any of the returns below, so they stay current even for input that is
    // then held back.
    QEvent::Type t = event->type();
    switch (t) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
            note_modifiers(static_cast<QInputEvent*>(event)->modifiers());
            break;
        default:
            break;
    }
    if (t == QEvent::KeyPress || t == QEvent::KeyRelease) {
        auto* ke = static_cast<QKeyEvent*>(event);
        auto key = to_key(ke->key());
        // Auto-repeat is left out because a held key can report releases between its repeats,
        // which would make it look let go. Keys without a name of their own in the runtime are not
        // tracked.
        if (key && *key != rt::ui::Key::Other && !ke->isAutoRepeat()) {
            if (t == QEvent::KeyPress)
                held_.insert(*key);
            else
                held_.erase(*key);
        }
    }
    if (!watched->isWidgetType() || !is_user_input(t)) return false;
    auto* w = static_cast<QWidget*>(watched);
    // Set while poll_cancel handles events; input for any other window is dropped, not delayed.
    if (input_only_ && w->window() != input_only_) return true;
    if (t == QEvent::KeyPress) {
        // A key the receiver ignores travels up to its parents: it is fed once.
        auto* ke = static_cast<QKeyEvent*>(event);
        // A press ignored by an entry field reaches its parent as the same event object, and is
        // let through there without feeding it again. The address alone would not tell, as a later
        // event may lie at the same one; a new press on the same field has the same receiver and
        // is fed.
        if (ke == last_key_.event && last_key_.receiver && last_key_.receiver != w &&
            w->isAncestorOf(last_key_.receiver))
            return false;
        last_key_.event = ke;
        last_key_.receiver = w;
        // When the view reports the key as handled, the widget does not get it.
        if (WindowView* v = view_at(w)) return v->key_pressed(ke, w);
        return false;
    }
    if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) {
        WindowView* v = view_at(w);
        rt::ui::Session* s = run();
        // A press in a window that is not the active one first asks its view to activate it. If
        // that is refused the press is swallowed, so the control under the pointer does not react.
        if (v && s && v->window() && s->active_window() != v->window()) return !v->user_activates();
    }
    return false;
}

}  // namespace qtfront
