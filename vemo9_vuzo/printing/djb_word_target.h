#pragma once
// The Word document that the registration form's export fills: made from the template of the
// record's category, written at its bookmarks, saved under the document's name. The program
// fills an rt::office::Document; a test may open something else in its place (the print
// window's open_word_template) to see every write the export makes.
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "runtime/office/document.h"

namespace vemo9_vuzo {

class DjbWordTarget {
  public:
    virtual ~DjbWordTarget() = default;
    // Whether the template opened; the failure names it.
    virtual const rt::office::Outcome& opened() const = 0;
    // How many rows of a numbered family "<prefix>1", "<prefix>2", ... the template holds.
    virtual int capacity(std::string_view prefix) const = 0;
    // The bookmark's text becomes `text`; a missing bookmark fails and changes nothing.
    virtual rt::office::Outcome write(std::string_view bookmark, std::string_view text) = 0;
    virtual rt::office::Outcome save_as(const std::filesystem::path& target,
                                        const rt::sys::ProtectedFiles* protect) = 0;
};

using DjbWordOpener =
    std::function<std::unique_ptr<DjbWordTarget>(const std::filesystem::path& template_file)>;

// The template as an rt::office::Document.
std::unique_ptr<DjbWordTarget> open_djb_template(const std::filesystem::path& template_file);

}  // namespace vemo9_vuzo
