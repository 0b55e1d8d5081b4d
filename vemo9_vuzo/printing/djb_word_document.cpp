// The export's document as the office layer's: a .docx template filled at its bookmarks.
#include "runtime/office/document.h"
#include "vemo9_vuzo/printing/djb_word_target.h"

namespace vemo9_vuzo {
namespace {

// Adapts the office document to the export's target interface: each call is forwarded unchanged to
// the one document it owns, and outcomes are handed back without being interpreted.
class OfficeTarget : public DjbWordTarget {
  public:
    // A constructor returns no outcome, so the result of opening the template has to be read
    // through opened().
    explicit OfficeTarget(const std::filesystem::path& file) : document_(file) {}
    const rt::office::Outcome& opened() const override { return document_.opened(); }
    int capacity(std::string_view prefix) const override { return document_.capacity(prefix); }
    rt::office::Outcome write(std::string_view bookmark, std::string_view text) override {
        return document_.write(bookmark, text);
    }
    rt::office::Outcome save_as(const std::filesystem::path& target,
                                const rt::sys::ProtectedFiles* protect) override {
        return document_.save_as(target, protect);
    }

  private:
    rt::office::Document document_;
};

}  // namespace

// The caller owns the target, and the document is released with it.
std::unique_ptr<DjbWordTarget> open_djb_template(const std::filesystem::path& template_file) {
    return std::make_unique<OfficeTarget>(template_file);
}

}  // namespace vemo9_vuzo
