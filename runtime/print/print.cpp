/*
 * Sends a DataWindow's job to the session's Ui and joins jobs that go to one file during the same
 * user action. print_through builds the job, fills in a missing destination, puts the sheets of an
 * open batch in front, and after a success stores the combined sheets for the next job. The batch
 * is a single static shared by all sessions, so continues_batch compares the session too.
 */
#include "runtime/print/print.h"

#include "runtime/print/job.h"
#include "runtime/print/print_error.h"
#include "runtime/sys/paths.h"
#include "runtime/ui/event.h"
#include "runtime/ui/window.h"

namespace rt::print {
namespace {

// The sheets written to a file during the running user action. `open` lives as long as the
// event posted to close the batch is waiting (it dies with it, also when the run ends first).
struct Batch {
    const ui::Session* session = nullptr;
    std::filesystem::path file;
    std::vector<Sheet> sheets;
    std::weak_ptr<const int> open;
};

Batch& batch() {
    static Batch b;
    return b;
}

bool continues_batch(const ui::Session& session, const Job& job) {
    const Batch& b = batch();
    return !job.file.empty() && !b.open.expired() && b.session == &session &&
           sys::same_path(b.file, job.file);
}

}  // namespace

int print_through(ui::Session& session, const dw::DataWindow& dw, ui::Object* owner) {
    ui::Window* window = owner ? &owner->window() : session.active_window();
    std::string reason;
    try {
        Job job = make_job(dw);
        // Filled in before the printer: with the order reversed, job.printer would no longer be
        // empty and the print file would be passed over.
        if (job.printer.empty() && job.file.empty()) job.file = session.ui().current_print_file();
        if (job.printer.empty()) job.printer = session.ui().current_printer();
        bool continued = continues_batch(session, job);
        // Copied, not moved: when print_pages fails, the batch still holds the earlier sheets for
        // a later job.
        if (continued)
            job.sheets.insert(job.sheets.begin(), batch().sheets.begin(), batch().sheets.end());
        auto status = session.ui().print_pages(job);
        if (status.ok()) {
            if (continued) {
                batch().sheets = std::move(job.sheets);
            } else if (!job.file.empty() && owner) {
                // The posted event owns the token and the batch only watches it, so dropping the
                // event unrun closes the batch as well.
                auto token = std::make_shared<const int>(0);
                batch() = {&session, job.file, std::move(job.sheets), token};
                ui::detail::post_script(*owner, [token] {
                    // A newer batch has another token, and this event then leaves it alone.
                    if (batch().open.lock() == token) batch() = {};
                });
            }
            return 1;
        }
        reason = status.message;
    } catch (const PrintError& e) {
        reason = e.what();
    }
    session.message_box(window ? window->title() : std::string(), "打印失败：" + reason,
                        ui::Icon::Exclamation);
    return -1;
}

dw::PrintTarget ui_print_target(ui::Session& session) {
    return [&session](const dw::DataWindow& dw) {
        return print_through(session, dw, session.active_window());
    };
}

}  // namespace rt::print
