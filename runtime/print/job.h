#pragma once
// A print job: the sheets to print, in order, each a page on its paper, and where they go.
// The Ui service prints it (Ui::print_pages): into the PDF file it names, else on the printer.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/dw/datawindow.h"
#include "runtime/print/page.h"

namespace rt::print {

struct Sheet {
    Paper paper;
    std::shared_ptr<const Page> page;
};

struct Job {
    std::string name;  // the document's name in the printer's queue
    std::vector<Sheet> sheets;
    std::filesystem::path file;  // the PDF to write, an absolute path; empty: a printer
    std::string printer;         // the printer's name; empty: the default printer
};

// The job of a DataWindow with its own print settings: its pages laid out (layout.h), then
// the page range, even or odd pages, copies and collation applied (selection.h). The file
// name of the settings, when there is one, must be an absolute path (a script resolves a
// bare name against the current directory first, as for SaveAs) and no protected output
// (rt::dw::set_protected_outputs). Throws PrintError, also when no page is left to print,
// and rt::ScriptError when the DataWindow has no object.
Job make_job(const dw::DataWindow& dw);

}  // namespace rt::print
