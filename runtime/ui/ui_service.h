#pragma once
// The Ui service: everything a script asks of the screen that is not a window's own state.
// Two implementations: the Qt front end (qt/) and the scripted test driver (TestDriver).
// Scripts reach it as session().ui(); the Session calls the notifications.
#include <filesystem>
#include <optional>
#include <string>

#include "runtime/sys/status.h"
#include "runtime/ui/file_dialog.h"
#include "runtime/ui/message_box.h"
#include "runtime/ui/style.h"

namespace rt::print {
struct Job;
}

namespace rt::ui {

class Session;
class Window;

// A script error caught at an event boundary, for the error box.
struct ScriptErrorReport {
    std::string window;          // class name of the window, "w_vuzo"; empty for the application
    std::string object;          // the object whose event failed, "cb_save", "application"
    std::string event;           // "clicked"
    std::string message;         // the failure
    bool out_of_memory = false;  // the failure was that memory ran out

    // The text of the error box: "窗口 w_vuzo 的 cb_save.clicked 出错：..."; when memory ran
    // out, the sentence that says so (out_of_memory_text).
    std::string text() const;
};

// What the user reads when an action ran out of memory.
inline constexpr const char* out_of_memory_text = "内存不足，操作未完成，数据未存储。";

class Ui {
  public:
    virtual ~Ui() = default;

    // Shows a message box and returns the number of the button pressed (1..3).
    virtual int message_box(const MessageBox& box) = 0;
    // The pointer shape changed (the Session keeps the current one).
    virtual void pointer_changed(Pointer pointer) = 0;
    // Paints pending updates without taking user input, so progress texts show during a
    // long script; nothing can re-enter.
    virtual void repaint() = 0;
    // Delivers pending user input to `box` only (a cancel box during a long retrieval), so
    // its button's script can run; no other window receives input.
    virtual void poll_cancel(Window& box) = 0;
    // The file-open dialog; nullopt when cancelled.
    virtual std::optional<FileChoice> open_file(const FileDialog& dialog) = 0;
    // The file-save dialog; nullopt when cancelled.
    virtual std::optional<FileChoice> save_file(const FileDialog& dialog) = 0;
    // The folder chooser; nullopt when cancelled.
    virtual std::optional<std::string> choose_folder(const std::string& title,
                                                     const std::string& start) = 0;
    // Opens a document with the desktop's default program; false when that failed.
    virtual bool open_document(const std::string& path) = 0;
    // Prints the sheets of a job (runtime/print/job.h) without a dialog: into the PDF file it
    // names, which is replaced in one step, else on the printer it names or the default
    // printer. On failure, why nothing was printed, in the user's words (no printer, a file
    // that cannot be written). The default: this Ui cannot print.
    virtual sys::Status print_pages(const print::Job& job);
    // The printer set-up dialog: the printer chosen there is the run's current printer from
    // then on, which the later jobs that name no printer go to; or the PDF file chosen there in
    // its place, which the later jobs that name neither a printer nor a file are written to.
    // False when the user cancelled: nothing changes. The default: no dialog, false.
    virtual bool print_setup();
    // The PDF file the printer set-up chose in place of a printer; empty: none. The default:
    // empty.
    virtual std::filesystem::path current_print_file();
    // The run's current printer: the one chosen in print_setup, else the system's default
    // printer; "" when there is none. The default: "".
    virtual std::string current_printer();

    // Runs the modal loop of a response window; returns once `window` has closed.
    virtual void run_modal(Window& window) = 0;
    // A window finished its open event and is to be shown (if visible()).
    virtual void window_opened(Window& window) = 0;
    // A window closed; its object stays valid until the current user action has ended.
    virtual void window_closed(Window& window) = 0;
    // A window became the active window.
    virtual void window_activated(Window& window) = 0;
    // A script failed at an event boundary; shows the error box, and the program goes on.
    virtual void script_error(const ScriptErrorReport& report) = 0;

  protected:
    // The run this Ui serves, set when the Session is created.
    Session* session() const { return session_; }

  private:
    friend class Session;
    Session* session_ = nullptr;
};

}  // namespace rt::ui
