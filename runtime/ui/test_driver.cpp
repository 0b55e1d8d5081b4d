/*
 * Plays the user and the front end for tests. The DriverActions methods find a window or control,
 * refuse with DriverError what a user could not do at that moment, and pass the rest to the
 * object's own user_ methods. TestDriver answers the runtime's requests from queues that the
 * expect_ methods fill beforehand, in order of arrival; a request without a matching entry is
 * recorded by fail and given a fallback answer, so the script goes on. finish turns whatever is
 * left in the queues into failures, and the destructor calls it if the test has not.
 */
#include "runtime/ui/test_driver.h"

#include "runtime/ui/controls/check_box.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/edit_mask.h"
#include "runtime/ui/controls/list_box.h"
#include "runtime/ui/controls/radio_button.h"
#include "runtime/ui/controls/tab.h"
#include "runtime/ui/controls/tree_view.h"
#include "runtime/ui/menu.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace rt::ui {
namespace {

std::string describe(const std::string& title, const std::string& text, Icon icon,
                     Buttons buttons) {
    return "[" + title + "] \"" + text + "\" " + name_of(icon) + " " + name_of(buttons);
}

std::string describe(const MessageBox& b) {
    return describe(b.title, b.text, b.icon, b.buttons) + " default " +
           std::to_string(b.default_button);
}

// Names the default button only if the expectation sets one, as message_box compares it only then.
std::string describe(const ExpectedBox& b) {
    std::string s = describe(b.title, b.text, b.icon, b.buttons);
    if (b.default_button) s += " default " + std::to_string(*b.default_button);
    return s;
}

// An exact match wins, so an item "10" is not passed over for an earlier "100"; without one the
// list's own find_item decides.
int item_by_text(const ListControl& list, std::string_view item) {
    for (int i = 1; i <= list.total_items(); ++i)
        if (list.text(i) == item) return i;
    return list.find_item(item);
}

// Searches depth first, each item before its children, and returns the first match, so of two
// items with the same label the upper one is found. Expanded or not makes no difference to the
// search itself.
long find_label(const TreeView& tree, long parent, std::string_view label) {
    for (long h : tree.children_of(parent)) {
        TreeItem item;
        tree.get_item(h, item);
        if (item.label == label) return h;
        if (long found = find_label(tree, h, label); found > 0) return found;
    }
    return -1;
}

}  // namespace

// ---- DriverActions ----

Window& DriverActions::window() const {
    Session& s = driver_.attached();
    // An empty class name stands for the active window. It is looked up again on every call, so
    // the same actions object follows the program as windows open and close.
    if (window_.empty()) {
        if (Window* w = s.active_window()) return *w;
        throw DriverError("no window is active");
    }
    if (Window* w = s.window(window_)) return *w;
    throw DriverError("window " + window_ + " is not open");
}

Control& DriverActions::find(std::string_view name) const {
    Window& w = window();
    if (Control* c = w.find(name)) return *c;
    throw DriverError("window " + w.class_name() + " has no control " + std::string(name));
}

// Every action on a window passes here first; the reading methods use window or find instead and
// so also work on blocked or hidden windows.
Window& DriverActions::reachable_window() const {
    Window& w = window();
    Session& s = driver_.attached();
    if (!s.accepts_input(w)) {
        // Null when input is limited by poll_cancel with no response window running, hence the "?"
        // in the message.
        Window* m = s.modal_window();
        throw DriverError("window " + w.class_name() + " is blocked by the modal window " +
                          (m ? m->class_name() : std::string("?")));
    }
    if (!w.visible() || !w.enabled())
        throw DriverError("window " + w.class_name() + " is hidden or disabled");
    return w;
}

// The window is checked before the control, so a blocked window is reported even if the control
// does not exist.
Control& DriverActions::reachable(std::string_view name) const {
    reachable_window();
    Control& c = find(name);
    if (!c.shown()) throw DriverError("control " + c.name() + " is not shown");
    if (!c.usable()) throw DriverError("control " + c.name() + " is disabled");
    return c;
}

void DriverActions::focus(std::string_view name) {
    Control& c = reachable(name);
    if (!c.takes_focus()) throw DriverError("control " + c.name() + " takes no focus");
    c.user_focus();
}

bool DriverActions::type(std::string_view name, std::string text) {
    Control& c = reachable(name);
    auto* edit = dynamic_cast<EditBase*>(&c);
    auto* ddlb = dynamic_cast<DropDownListBox*>(&c);
    // Two kinds of control accept typing: edits, and drop-down lists that allow it.
    if (!edit && !(ddlb && ddlb->allow_edit()))
        throw DriverError("control " + c.name() + " cannot be typed into");
    // Typing moves the focus first, as a user's click would. Scripts run by that move may send the
    // focus elsewhere, so it is checked before the text goes in.
    c.user_focus();
    if (!c.has_focus()) throw DriverError("the focus did not reach " + c.name());
    return edit ? edit->user_edit(std::move(text)) : ddlb->user_edit(std::move(text));
}

// Needs an edit control and does not itself move the focus there; the range is passed on
// unchecked.
void DriverActions::select_text(std::string_view name, std::size_t start, std::size_t length) {
    Control& c = reachable(name);
    auto* edit = dynamic_cast<EditBase*>(&c);
    if (!edit) throw DriverError("control " + c.name() + " holds no text to select");
    edit->user_select(start, length);
}

void DriverActions::click(std::string_view name) {
    Control& c = reachable(name);
    if (!c.clickable()) throw DriverError("control " + c.name() + " cannot be clicked");
    c.user_click();
}

// Items count from 1, so in a list of three the indexes 0 and 4 are refused before the control
// sees them.
void DriverActions::choose(std::string_view name, int index) {
    Control& c = reachable(name);
    if (auto* lb = dynamic_cast<ListBox*>(&c)) {
        if (index < 1 || index > lb->total_items())
            throw DriverError("list " + c.name() + " has no item " + std::to_string(index));
        lb->user_choose(index);
    } else if (auto* dd = dynamic_cast<DropDownListBox*>(&c)) {
        if (index < 1 || index > dd->total_items())
            throw DriverError("list " + c.name() + " has no item " + std::to_string(index));
        dd->user_choose(index);
    } else {
        throw DriverError("control " + c.name() + " is not a list");
    }
}

void DriverActions::choose(std::string_view name, std::string_view item) {
    // Uses find because the choose by index called below makes the reachability checks. A missing
    // item in a disabled list is therefore reported as missing, not as disabled.
    auto* list = dynamic_cast<ListControl*>(&find(name));
    if (!list) throw DriverError("control " + std::string(name) + " is not a list");
    int index = item_by_text(*list, item);
    if (index < 1)
        throw DriverError("list " + std::string(name) + " has no item " + std::string(item));
    choose(name, index);
}

void DriverActions::select_tab(std::string_view name, int index) {
    auto* tab = dynamic_cast<Tab*>(&reachable(name));
    if (!tab) throw DriverError("control " + std::string(name) + " is not a tab control");
    // A page that exists but is hidden is refused as well, since its tab could not be clicked.
    TabPage* page = tab->page(index);
    if (!page || !page->visible())
        throw DriverError("tab " + tab->name() + " shows no page " + std::to_string(index));
    tab->user_select(index);
}

// Turns a label into the handle that select_tree, expand and collapse take. It works on a hidden
// tree too, as nothing is acted on. The search starts from parent 0 and covers the whole tree.
long DriverActions::tree_item(std::string_view name, std::string_view label) const {
    auto* tree = dynamic_cast<TreeView*>(&find(name));
    if (!tree) throw DriverError("control " + std::string(name) + " is not a tree view");
    long h = find_label(*tree, 0, label);
    if (h < 1) throw DriverError("tree " + tree->name() + " has no item " + std::string(label));
    return h;
}

void DriverActions::select_tree(std::string_view name, long handle) {
    auto* tree = dynamic_cast<TreeView*>(&reachable(name));
    TreeItem item;
    // get_item is called to test the handle; its copy of the item is not used. A control that is
    // not a tree gives the same message as an unknown handle.
    if (!tree || tree->get_item(handle, item) != 1)
        throw DriverError("tree " + std::string(name) + " has no item " + std::to_string(handle));
    tree->user_select(handle);
}

void DriverActions::expand(std::string_view name, long handle) {
    auto* tree = dynamic_cast<TreeView*>(&reachable(name));
    TreeItem item;
    if (!tree || tree->get_item(handle, item) != 1)
        throw DriverError("tree " + std::string(name) + " has no item " + std::to_string(handle));
    tree->user_expand(handle);
}

void DriverActions::collapse(std::string_view name, long handle) {
    auto* tree = dynamic_cast<TreeView*>(&reachable(name));
    TreeItem item;
    if (!tree || tree->get_item(handle, item) != 1)
        throw DriverError("tree " + std::string(name) + " has no item " + std::to_string(handle));
    tree->user_collapse(handle);
}

void DriverActions::spin(std::string_view name, int steps) {
    auto* mask = dynamic_cast<EditMask*>(&reachable(name));
    // An edit mask without a spin is refused just like a control of another kind.
    if (!mask || !mask->spin()) throw DriverError("control " + std::string(name) + " has no spin");
    mask->user_focus();
    mask->user_spin(steps);
}

void DriverActions::drop(std::string_view name) {
    Control& c = reachable(name);
    // Needs a drag already under way in the Session; the named control is the target, not the
    // source.
    if (!driver_.attached().dragged_object()) throw DriverError("nothing is being dragged");
    c.user_drop();
}

void DriverActions::key(Key k) {
    // The key goes to the window, which decides what it does; no control is named.
    reachable_window().user_key(k);
}

void DriverActions::close_box() {
    reachable_window().user_close_box();
}

void DriverActions::menu(std::string_view name) {
    Window& w = reachable_window();
    if (!w.menu()) throw DriverError("window " + w.class_name() + " has no menu");
    MenuItem& item = w.menu()->item(name);
    // A user could not pick a hidden or disabled item, so the click is refused before any script
    // runs.
    if (!item.shown() || !item.enabled())
        throw DriverError("menu item " + item.name() + " is hidden or disabled");
    item.user_click();
}

void DriverActions::toolbar(std::string_view name) {
    Window& w = reachable_window();
    if (!w.menu()) throw DriverError("window " + w.class_name() + " has no menu");
    MenuItem& item = w.menu()->item(name);
    // Asks toolbar_visible rather than shown: an item's toolbar button is judged apart from its
    // place in the menu.
    if (!item.toolbar_visible() || !item.enabled())
        throw DriverError("toolbar item " + item.name() + " is hidden or disabled");
    item.user_toolbar_click();
}

// Unlike menu, this does not check whether the item is shown or enabled, so a disabled item can be
// highlighted.
void DriverActions::highlight(std::string_view name) {
    Window& w = reachable_window();
    if (!w.menu()) throw DriverError("window " + w.class_name() + " has no menu");
    w.menu()->item(name).user_highlight();
}

void DriverActions::unhighlight() {
    Window& w = reachable_window();
    if (!w.menu()) throw DriverError("window " + w.class_name() + " has no menu");
    w.menu()->user_unhighlight();
}

void DriverActions::resize(int width, int height) {
    reachable_window().user_resize(width, height);
}

void DriverActions::mouse_move(int x, int y) {
    reachable_window().user_mouse_move(x, y);
}

std::string DriverActions::text(std::string_view name) const {
    // Read through find, so the text of a hidden control or one in a blocked window can be
    // checked.
    return find(name).text();
}

bool DriverActions::checked(std::string_view name) const {
    Control& c = find(name);
    if (auto* rb = dynamic_cast<RadioButton*>(&c)) return rb->checked();
    if (auto* cb = dynamic_cast<CheckBox*>(&c)) return cb->checked();
    throw DriverError("control " + c.name() + " has no check mark");
}

// ---- TestDriver ----

TestDriver::TestDriver(FailureSink sink) : DriverActions(*this, ""), sink_(std::move(sink)) {}

TestDriver::~TestDriver() {
    // Reports unmet expectations even when a test ends early; finished_ keeps a test that called
    // finish itself from having it run twice.
    if (!finished_) finish();
}

Session& TestDriver::attached() const {
    // The Session enters itself in the Ui when it is constructed and leaves on destruction, so
    // actions before or after its life end here.
    if (!session()) throw DriverError("no Session uses this driver");
    return *session();
}

// Records without throwing, because most callers are in the middle of a script that must get an
// answer and go on.
void TestDriver::fail(const std::string& message) {
    failures_.push_back(message);
    if (sink_) sink_(message);
}

void TestDriver::expect_box(ExpectedBox box) {
    boxes_.push_back(std::move(box));
}

void TestDriver::expect_window(std::string cls, std::function<void(Window&)> handler) {
    // One queue per class: two handlers for the same class serve its first and second opening,
    // whatever other windows open between.
    windows_[std::move(cls)].push_back(std::move(handler));
}

void TestDriver::expect_script_error(std::string fragment) {
    errors_.push_back(std::move(fragment));
}

void TestDriver::expect_open_file(std::optional<std::string> path) {
    // An empty optional stands for the user cancelling the dialog; the save and folder queues
    // follow the same rule.
    open_files_.push_back(std::move(path));
}

void TestDriver::expect_save_file(std::optional<std::string> path) {
    save_files_.push_back(std::move(path));
}

void TestDriver::expect_folder(std::optional<std::string> path) {
    folders_.push_back(std::move(path));
}

// Without a printer the set-up counts as cancelled and print_setup returns false.
void TestDriver::expect_print_setup(std::optional<std::string> printer) {
    if (printer)
        setups_.push_back(Setup{std::move(*printer), {}});
    else
        setups_.push_back(std::nullopt);
}

void TestDriver::expect_print_setup_file(std::filesystem::path file) {
    // The empty printer name makes print_setup keep the current printer and change just the file.
    setups_.push_back(Setup{{}, std::move(file)});
}

// True only if nothing has failed during the whole run, not just here. The queues are emptied
// after being reported, so a second call does not report the same entries again.
bool TestDriver::finish() {
    finished_ = true;
    for (const auto& b : boxes_)
        fail("expected message box was not shown: " + describe(b));
    boxes_.clear();
    for (auto& [cls, handlers] : windows_)
        for (std::size_t i = 0; i < handlers.size(); ++i)
            fail("expected window " + cls + " was not opened");
    windows_.clear();
    for (const auto& e : errors_)
        fail("expected script error did not happen: " + e);
    errors_.clear();
    if (!open_files_.empty()) fail("an expected file-open dialog was not shown");
    if (!save_files_.empty()) fail("an expected file-save dialog was not shown");
    if (!folders_.empty()) fail("an expected folder chooser was not shown");
    if (!setups_.empty()) fail("an expected printer set-up was not shown");
    open_files_.clear();
    setups_.clear();
    save_files_.clear();
    folders_.clear();
    return failures_.empty();
}

int TestDriver::message_box(const MessageBox& box) {
    ++boxes_seen_;
    if (boxes_.empty()) {
        fail("unexpected message box " + std::to_string(boxes_seen_) + ": " + describe(box));
        // Button 1 exists in every set, so the script gets a valid answer.
        return 1;
    }
    // The entry is used up even if it does not match, so one wrong box does not shift the answers
    // of those that follow. After a mismatch the script still gets the planned answer.
    ExpectedBox want = std::move(boxes_.front());
    boxes_.pop_front();
    bool same = want.title == box.title && want.text == box.text && want.icon == box.icon &&
                want.buttons == box.buttons &&
                (!want.default_button || *want.default_button == box.default_button);
    if (!same)
        fail("message box " + std::to_string(boxes_seen_) + ": expected " + describe(want) +
             ", shown " + describe(box));
    // Checked against the box shown, not the one expected: answer 3 to a Yes, No box is a failure
    // and returns 1.
    if (want.answer < 1 || want.answer > button_count(box.buttons)) {
        fail("answer " + std::to_string(want.answer) + " is not a button of " + describe(box));
        return 1;
    }
    return want.answer;
}

void TestDriver::repaint() {
    ++repaints_;
    if (repaint_) repaint_();
}

void TestDriver::poll_cancel(Window& box) {
    // Called while the Session lets this box alone take input, so the test can press its cancel
    // button here.
    if (poll_) poll_(box);
}

std::optional<FileChoice> TestDriver::file(std::deque<std::optional<std::string>>& queue,
                                           const FileDialog& dialog, const char* what) {
    // Recorded before the queue is looked at, so a test can inspect even a dialog it did not
    // expect.
    dialogs_.push_back(dialog);
    if (queue.empty()) {
        fail(std::string("unexpected ") + what + " dialog \"" + dialog.title + "\"");
        return std::nullopt;
    }
    std::optional<std::string> path = std::move(queue.front());
    queue.pop_front();
    if (!path) return std::nullopt;
    FileChoice choice = make_choice(*path, dialog.default_extension);
    auto filters = parse_filter(dialog.filter);
    // No filter accepts any name; otherwise one matching entry is enough. A mismatch is recorded
    // as a failure, but the choice is still returned to the script.
    bool matches = filters.empty();
    for (const auto& f : filters)
        matches = matches || f.matches(choice.name);
    if (!matches) fail("file " + choice.name + " does not match the filter " + dialog.filter);
    return choice;
}

std::optional<FileChoice> TestDriver::open_file(const FileDialog& dialog) {
    return file(open_files_, dialog, "file-open");
}

std::optional<FileChoice> TestDriver::save_file(const FileDialog& dialog) {
    return file(save_files_, dialog, "file-save");
}

std::optional<std::string> TestDriver::choose_folder(const std::string& title, const std::string&) {
    // The folder offered as a starting point is ignored; the answer comes from the queue alone.
    if (folders_.empty()) {
        fail("unexpected folder chooser \"" + title + "\"");
        return std::nullopt;
    }
    std::optional<std::string> folder = std::move(folders_.front());
    folders_.pop_front();
    return folder;
}

bool TestDriver::open_document(const std::string& path) {
    // A simulated failure leaves no trace in documents_, which lists just the documents reported
    // as opened.
    if (fail_documents_) return false;
    documents_.push_back(path);
    return true;
}

sys::Status TestDriver::print_pages(const print::Job& job) {
    // As with documents, a job that is made to fail is not kept in printed_.
    if (print_failure_) return sys::Status::failure(sys::Fault::io, *print_failure_);
    printed_.push_back(job);
    return sys::Status::success();
}

bool TestDriver::print_setup() {
    if (setups_.empty()) {
        fail("unexpected printer set-up");
        return false;
    }
    std::optional<Setup> setup = std::move(setups_.front());
    setups_.pop_front();
    if (!setup) return false;
    if (!setup->printer.empty()) printer_ = std::move(setup->printer);
    // Replaced by every accepted set-up, so one that names a printer also clears a file set
    // earlier.
    print_file_ = std::move(setup->file);
    return true;
}

std::string TestDriver::current_printer() {
    return printer_;
}

void TestDriver::window_opened(Window& window) {
    // The Session calls this after the open event, so a window that closes itself in that event is
    // not listed.
    opened_.push_back(window.class_name());
}

void TestDriver::run_modal(Window& window) {
    const std::string cls = window.class_name();
    auto it = windows_.find(cls);
    if (it == windows_.end() || it->second.empty()) {
        fail("unexpected modal window " + cls);
    } else {
        // Moved out and removed before it runs, because the handler may open further response
        // windows, which re-enter this method, or add expectations. The iterator is not used after
        // that.
        auto handler = std::move(it->second.front());
        it->second.pop_front();
        if (it->second.empty()) windows_.erase(it);
        try {
            handler(window);
        } catch (const std::exception& e) {
            fail("the handler of " + cls + " failed: " + e.what());
        }
        if (window.is_open()) fail("the handler of " + cls + " left it open");
    }
    // The loop must not end with the window open; closing by force skips closequery and gives the
    // opener null.
    if (window.is_open()) attached().close_window(window, Parm(), true);
}

void TestDriver::script_error(const ScriptErrorReport& report) {
    std::string text = report.text();
    // Only the oldest expectation is compared, by substring, so errors must come in the order they
    // were announced. One that does not match leaves the queue as it was.
    if (!errors_.empty() && text.find(errors_.front()) != std::string::npos) {
        errors_.pop_front();
        return;
    }
    fail("unexpected script error: " + text);
}

}  // namespace rt::ui
