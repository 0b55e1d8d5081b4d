#pragma once
// The registration form's Word export from the print window, with the document recorded: the
// template opened, every bookmark write with the page dw_2 held at the time, and the save.
// The recorded template holds exactly the bookmarks the export can write into it
// (djb_word_bookmarks), less those a test takes away, so that a write of any other name
// fails as a missing bookmark does.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/ui/window.h"
#include "tests/vemo9_vuzo/printing/printing_fixture.h"
#include "vemo9_vuzo/printing/w_vemo_print.h"

namespace printingtest {

struct DjbWrite {
    std::string page;  // dw_2's object when the write was made
    std::string bookmark;
    std::string text;
    friend bool operator==(const DjbWrite&, const DjbWrite&) = default;
};

// What one export did.
struct DjbExport {
    std::string template_file;  // the template's file name; empty: none opened
    std::vector<DjbWrite> writes;
    std::string saved;  // the document's file name; empty: not saved

    // The pages in the order their writes came.
    std::vector<std::string> pages() const;
    // The text written into `bookmark` (the last one), nullopt when none.
    std::optional<std::string> text(const std::string& bookmark) const;
};

// How the recorded template differs from the names the export writes.
struct DjbTemplate {
    std::set<std::string> missing;  // bookmarks it lacks
    bool unreadable = false;        // the template file cannot be opened
    bool read_only = false;         // the document cannot be saved
};

// Makes cb_word of `w` record into `out`.
void record_word(vemo9_vuzo::w_vemo_print& w, DjbExport& out, DjbTemplate shape = {});

// Clicks cb_word once, recorded, and gives what the export did.
DjbExport export_word(Pages& p, rt::ui::Window& w, DjbTemplate shape = {});

vemo9_vuzo::w_vemo_print& print_window(rt::ui::Window& w);

}  // namespace printingtest
