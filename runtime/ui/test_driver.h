#pragma once
// The scripted test driver: the Ui of behaviour tests, without any toolkit. A test lists what
// it expects to be asked (message boxes in order, with their answers; a handler per modal
// window, by class name; dialogs; script errors) and works the windows through the same user
// actions the front end feeds in. Anything unexpected, and anything expected that never
// came, is a failure passed to the test's failure sink:
//   rt::ui::TestDriver d([](const std::string& m) { ADD_FAILURE() << m; });
//   rt::ui::Session s(d);
//   d.expect_box({"系统提示信息", "对不起，您没有使用本系统的权限。", rt::ui::Icon::Exclamation});
//   s.open("w_login");
//   d.type("sle_userpwd", "x");
//   d.click("p_3");
//   d.finish();
// Mistakes in the test itself (no such control, a hidden or disabled control, a window
// blocked by a modal one) throw DriverError at once.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/print/job.h"
#include "runtime/ui/control.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/message_box.h"
#include "runtime/ui/session.h"
#include "runtime/ui/ui_service.h"

namespace rt::ui {

class TestDriver;

// A test asked the driver for something no user could do.
class DriverError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// One expected message box and the button the test presses (1..3).
struct ExpectedBox {
    std::string title{};
    std::string text{};
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::Ok;
    int answer = 1;
    std::optional<int> default_button{};  // checked when given
};

// User actions on one window: a named one, or whichever is active at the time of each call.
class DriverActions {
  public:
    // The window the actions go to; throws DriverError when it is not open.
    Window& window() const;
    // A control of the window by name, of kind T; throws DriverError.
    template <class T = Control>
    T& control(std::string_view name) const {
        if (auto* c = dynamic_cast<T*>(&find(name))) return *c;
        throw DriverError("control " + std::string(name) + " is not of the kind the test needs");
    }

    // Puts the focus into a control, as a click into it does.
    void focus(std::string_view control);
    // Focuses an edit (or editable drop-down list) and types `text` over its contents;
    // modified runs later, when the field is left or Enter pressed. False when the field
    // refused the text (display-only, no GBK form, not fitting its mask).
    bool type(std::string_view control, std::string text);
    // Selects `length` GBK bytes of an edit's text from `start` (0-based) with the mouse; length
    // 0 places the caret. Display-only edits take it too.
    void select_text(std::string_view control, std::size_t start, std::size_t length);
    // Clicks a button, picture, radio button or check box.
    void click(std::string_view control);
    // Chooses item i of a list box or drop-down list, or the item with that text (or, when
    // none equals it, the first beginning with it).
    void choose(std::string_view control, int index);
    void choose(std::string_view control, std::string_view item);
    // Chooses tab page i.
    void select_tab(std::string_view control, int index);
    // The handle of the first tree item with that label (depth first); throws DriverError.
    long tree_item(std::string_view control, std::string_view label) const;
    void select_tree(std::string_view control, long handle);
    void expand(std::string_view control, long handle);
    void collapse(std::string_view control, long handle);
    // Presses an edit mask's spin buttons.
    void spin(std::string_view control, int steps);
    // Releases the dragged control over this control.
    void drop(std::string_view control);

    // Keys pressed in the window.
    void key(Key key);
    void enter() { key(Key::Enter); }
    void tab() { key(Key::Tab); }
    void esc() { key(Key::Escape); }
    // The close box (does nothing for a window without control menu).
    void close_box();
    // Chooses a menu item of the window's menu, or its toolbar entry; highlights one, or
    // leaves the menu with none highlighted.
    void menu(std::string_view item);
    void toolbar(std::string_view item);
    void highlight(std::string_view item);
    void unhighlight();
    void resize(int width, int height);
    void mouse_move(int x, int y);

    // What a user sees: a control's text and check mark.
    std::string text(std::string_view control) const;
    bool checked(std::string_view control) const;

  protected:
    DriverActions(TestDriver& driver, std::string window)
        : driver_(driver), window_(std::move(window)) {}

  private:
    friend class TestDriver;
    Control& find(std::string_view name) const;
    // The control, checked to be reachable by a user now.
    Control& reachable(std::string_view name) const;
    Window& reachable_window() const;
    TestDriver& driver_;
    std::string window_;  // empty: the active window
};

class TestDriver : public Ui, public DriverActions {
  public:
    using FailureSink = std::function<void(const std::string&)>;

    // Every failure goes to `sink` as it happens (and is kept in failures()).
    explicit TestDriver(FailureSink sink);
    // Runs finish() if the test did not.
    ~TestDriver() override;

    // The run the driver serves; throws DriverError before a Session is made with it.
    Session& attached() const;
    // User actions on the named window.
    DriverActions at(std::string window) { return DriverActions(*this, std::move(window)); }

    void expect_box(ExpectedBox box);
    // The next opening of a modal window of that class runs `handler`, which works its
    // controls and must close it.
    void expect_window(std::string cls, std::function<void(Window&)> handler);
    // A script error whose report text contains `fragment`.
    void expect_script_error(std::string fragment);
    // The next file-open (file-save) dialog answers this full path, which must match the
    // dialog's filter; nullopt cancels.
    void expect_open_file(std::optional<std::string> path);
    void expect_save_file(std::optional<std::string> path);
    // The next folder chooser answers this folder; nullopt cancels.
    void expect_folder(std::optional<std::string> path);
    // The next printer set-up answers this printer; nullopt cancels.
    void expect_print_setup(std::optional<std::string> printer);
    // The next printer set-up answers printing to this PDF file (an absolute path).
    void expect_print_setup_file(std::filesystem::path file);
    // The run's current printer before a set-up chose one.
    static constexpr const char* default_printer = "默认打印机";
    // Called at each poll_cancel with the cancel box (it may click its button).
    void on_poll_cancel(std::function<void(Window&)> handler) { poll_ = std::move(handler); }
    // Called at each repaint (to look at progress texts).
    void on_repaint(std::function<void()> handler) { repaint_ = std::move(handler); }

    // Reports every expectation left over; true when no failure happened at all.
    bool finish();
    const std::vector<std::string>& failures() const { return failures_; }

    // What happened: classes opened, documents opened, dialogs asked, repaints.
    const std::vector<std::string>& opened() const { return opened_; }
    const std::vector<std::string>& documents() const { return documents_; }
    // Makes the next openings of documents fail, as when the desktop has no program for them
    // (false: they succeed again); a failed opening is not recorded in documents().
    void fail_documents(bool fail) { fail_documents_ = fail; }
    const std::vector<FileDialog>& file_dialogs() const { return dialogs_; }
    int repaints() const { return repaints_; }
    // The print jobs the run sent, in order, with their sheets; a test makes the next prints
    // fail with `reason` (nullopt: they succeed again).
    const std::vector<print::Job>& printed() const { return printed_; }
    void fail_prints(std::optional<std::string> reason) { print_failure_ = std::move(reason); }

    // The Ui service.
    int message_box(const MessageBox& box) override;
    void pointer_changed(Pointer) override {}
    void repaint() override;
    void poll_cancel(Window& box) override;
    std::optional<FileChoice> open_file(const FileDialog& dialog) override;
    std::optional<FileChoice> save_file(const FileDialog& dialog) override;
    std::optional<std::string> choose_folder(const std::string& title,
                                             const std::string& start) override;
    bool open_document(const std::string& path) override;
    sys::Status print_pages(const print::Job& job) override;
    bool print_setup() override;
    std::filesystem::path current_print_file() override { return print_file_; }
    std::string current_printer() override;
    void run_modal(Window& window) override;
    void window_opened(Window& window) override;
    void window_closed(Window&) override {}
    void window_activated(Window&) override {}
    void script_error(const ScriptErrorReport& report) override;

  private:
    void fail(const std::string& message);
    std::optional<FileChoice> file(std::deque<std::optional<std::string>>& queue,
                                   const FileDialog& dialog, const char* what);

    FailureSink sink_;
    std::vector<std::string> failures_;
    bool finished_ = false;
    std::deque<ExpectedBox> boxes_;
    int boxes_seen_ = 0;
    std::map<std::string, std::deque<std::function<void(Window&)>>, std::less<>> windows_;
    std::deque<std::string> errors_;
    std::deque<std::optional<std::string>> open_files_;
    std::deque<std::optional<std::string>> save_files_;
    std::deque<std::optional<std::string>> folders_;
    // A printer, or a file in its place (printer empty).
    struct Setup {
        std::string printer;
        std::filesystem::path file;
    };
    std::deque<std::optional<Setup>> setups_;
    std::string printer_ = default_printer;
    std::filesystem::path print_file_;
    std::function<void(Window&)> poll_;
    std::function<void()> repaint_;
    std::vector<std::string> opened_;
    std::vector<std::string> documents_;
    bool fail_documents_ = false;
    std::vector<FileDialog> dialogs_;
    int repaints_ = 0;
    std::vector<print::Job> printed_;
    std::optional<std::string> print_failure_;
};

}  // namespace rt::ui
