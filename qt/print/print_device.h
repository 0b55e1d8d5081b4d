#pragma once
// Prints a job of the page model (runtime/print/job.h) with Qt's print support: into the PDF
// file it names -- the document made in memory, then written over the file in one step
// (rt::sys::AtomicFile), so that a failure leaves the old file -- else on the printer it
// names, or the default printer when it names none or one that is not there. Each sheet gets
// its own paper and orientation. A machine without a printer is a failure with its reason,
// never a crash. This is what the Ui service's print_pages does in the front end:
//
//   rt::sys::Status QtUi::print_pages(const rt::print::Job& job) {
//       return qtfront::print::print_job(job, pictures());
//   }
#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>

#include "qt/pictures.h"
#include "runtime/print/job.h"
#include "runtime/sys/status.h"

namespace qtfront::print {

rt::sys::Status print_job(const rt::print::Job& job, Pictures& pictures);

// What the printer set-up chose: a printer, or a PDF file in its place (printer then empty).
struct PrinterChoice {
    std::string printer;
    std::filesystem::path file;
};

// Qt's print dialog as the printer set-up, opened on `current` (the default printer when it
// is empty or not there): the printer or the PDF file chosen, nullopt when cancelled.
std::optional<PrinterChoice> choose_printer(QWidget* parent, const std::string& current);
// The system's default printer; "" when there is none.
std::string default_printer();

}  // namespace qtfront::print
