#pragma once
// The Word export of the registration form, page by page: the retrieveend of the print
// window's hidden dw_2 walks the columns of the page just retrieved and writes their values
// into the document's bookmarks, codes turned into names (djb_word_conversion.h), list rows
// numbered (djb_word_rows.h) and the special columns by their rules (djb_word_rules.h).
//
// Every value reaches the document through DjbWordExport::write. The first write that fails
// (a bookmark the template lacks) ends the walk there and is kept, so that the driver
// retrieves no further page and saves nothing; what was written before it stays written.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/value.h"
#include "runtime/dw/datawindow.h"
#include "runtime/ui/session.h"
#include "vemo9_vuzo/printing/djb_word_target.h"

namespace vemo9_vuzo {

// One export into one document.
class DjbWordExport {
  public:
    DjbWordExport(rt::ui::Session& session, DjbWordTarget& target);

    // The bookmark write. After a failure it writes nothing more; the failure is kept and the
    // walk ends (by the exception DjbWordStopped, which the walk catches).
    void write(std::string_view bookmark, std::string_view text);

    // The code lists' names (vemo9's findxxmc and findname, reached by name).
    std::string findxxmc(std::string_view list, const rt::Value& code) const;
    std::string findname(std::string_view list, const rt::Value& codes) const;

    rt::ui::Session& session() const { return session_; }
    DjbWordTarget& target() const { return target_; }

    // The message of the first failure: a write refused (naming the template and bookmark),
    // or a script error of a walk.
    const std::optional<std::string>& failure() const { return failure_; }
    void fail(std::string message);

    // A list longer than the template's numbered rows: the rows beyond were not written.
    struct Cut {
        std::string list;
        long rows;
        long written;
    };
    const std::vector<Cut>& cuts() const { return cuts_; }
    void cut(const std::string& list, long rows, long written);

  private:
    rt::ui::Session& session_;
    DjbWordTarget& target_;
    std::optional<std::string> failure_;
    std::vector<Cut> cuts_;
    std::function<std::string(rt::ui::Session&, std::string_view, const rt::Value&)> findxxmc_;
    std::function<std::string(rt::ui::Session&, std::string_view, const rt::Value&)> findname_;
};

// Thrown by a failed bookmark write to end the walk; the failure is in the export.
struct DjbWordStopped {};

// What one page's walk keeps of the columns it has passed, for the rules of later columns.
struct DjbWalk {
    std::string page;
    // Texts after conversion, and the stored texts (trimmed), of the columns that rules read.
    std::map<std::string, std::string, std::less<>> saved;
    std::map<std::string, std::string, std::less<>> stored;

    // "" for a column not passed (or empty on the row).
    const std::string& saved_text(std::string_view column) const;
    // The codes of a stored multiple choice, each followed by ";" ("01;19;"), trimmed.
    std::vector<std::string> codes(std::string_view column) const;
};

// The retrieveend of dw_2: writes the page `dw` holds. Nothing for a page without rows.
void djb_word_walk(DjbWordExport& export_, const rt::dw::DataWindow& dw);

}  // namespace vemo9_vuzo
