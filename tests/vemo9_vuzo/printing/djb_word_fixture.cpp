/*
 * Puts a recorder in place of the Word document, so that an export can be checked write by write
 * without a docx file. record_word installs a factory in the window's open_word_template; when the
 * export calls it, a Recorder is built that notes each accepted write, with the page dw_2 holds at
 * that moment, in the caller's DjbExport. export_word does this for one click of cb_word and
 * returns the record. The factory and the Recorder refer to the window and the DjbExport without
 * owning them, so both must be alive during the click.
 */
#include "tests/vemo9_vuzo/printing/djb_word_fixture.h"

#include <algorithm>
#include <memory>

#include "vemo9_vuzo/printing/djb_word_names.h"

namespace printingtest {
namespace {

namespace office = rt::office;

class Recorder : public vemo9_vuzo::DjbWordTarget {
  public:
    // Reads out.template_file to choose the bookmark set, so the name must be stored before
    // construction, as record_word does.
    Recorder(vemo9_vuzo::w_vemo_print& w, DjbExport& out, const DjbTemplate& shape)
        : w_(w), out_(out), shape_(shape) {
        for (std::string_view b : vemo9_vuzo::djb_word_bookmarks(out.template_file))
            if (!shape.missing.count(std::string(b))) bookmarks_.emplace(b);
        if (shape.unreadable)
            opened_ = {office::Failure::template_missing, out.template_file, "",
                       "找不到Word模板文件：" + out.template_file};
    }
    const office::Outcome& opened() const override { return opened_; }
    // Counts upwards from 1 and stops at the first gap: with item_180_3 taken away, the prefix
    // "item_180_" has room for 2 rows, whatever follows.
    int capacity(std::string_view prefix) const override {
        int n = 0;
        while (bookmarks_.count(std::string(prefix) + std::to_string(n + 1)))
            ++n;
        return n;
    }
    // A refused write is not recorded, so the failing bookmark does not show up in the writes.
    office::Outcome write(std::string_view bookmark, std::string_view text) override {
        std::string name(bookmark);
        if (!bookmarks_.count(name))
            return {office::Failure::bookmark_missing, name, "",
                    "Word模板文件" + out_.template_file + "中没有书签：" + name};
        out_.writes.push_back({w_.dw_2.data_object(), name, std::string(text)});
        return {};
    }
    // Touches no disk. The name is noted only on success, which is why an empty `saved` means not
    // saved.
    office::Outcome save_as(const std::filesystem::path& target,
                            const rt::sys::ProtectedFiles*) override {
        const std::string name = target.filename().string();
        if (shape_.read_only)
            return {office::Failure::save_failed, name, "只读",
                    "不能写入Word文档" + name + "：只读"};
        out_.saved = name;
        return {};
    }

  private:
    vemo9_vuzo::w_vemo_print& w_;
    DjbExport& out_;
    DjbTemplate shape_;
    std::set<std::string> bookmarks_;
    office::Outcome opened_;
};

}  // namespace

// Merges only neighbouring writes of one page; a page returned to later is listed again.
std::vector<std::string> DjbExport::pages() const {
    std::vector<std::string> out;
    for (const DjbWrite& w : writes)
        if (out.empty() || out.back() != w.page) out.push_back(w.page);
    return out;
}

std::optional<std::string> DjbExport::text(const std::string& bookmark) const {
    for (auto it = writes.rbegin(); it != writes.rend(); ++it)
        if (it->bookmark == bookmark) return it->text;
    return std::nullopt;
}

void record_word(vemo9_vuzo::w_vemo_print& w, DjbExport& out, DjbTemplate shape) {
    w.open_word_template = [&w, &out, shape](const std::filesystem::path& file) {
        out.template_file = file.filename().string();
        return std::make_unique<Recorder>(w, out, shape);
    };
}

DjbExport export_word(Pages& p, rt::ui::Window& w, DjbTemplate shape) {
    DjbExport out;
    record_word(print_window(w), out, std::move(shape));
    p.r.d.at("w_vemo_print").click("cb_word");
    return out;
}

vemo9_vuzo::w_vemo_print& print_window(rt::ui::Window& w) {
    // The reference cast throws std::bad_cast if `w` is another kind of window.
    return dynamic_cast<vemo9_vuzo::w_vemo_print&>(w);
}

}  // namespace printingtest
