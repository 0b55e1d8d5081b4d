// The Word documents of the certificate window: cb_word makes a document from the template
// of the chosen certificate, dw_2's retrieveend fills its bookmarks, and the saved document is
// opened with the desktop's default program.
#include <algorithm>
#include <string>

#include "runtime/base/strings.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sys/paths.h"
#include "runtime/ui/session.h"
#include "vemo9/certificates/certificate_bookmarks.h"
#include "vemo9/certificates/w_cgzs_print.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

namespace {

const char* const notice = "系统提示信息";

// One press of cb_word: the document made from the template, reached by the window's
// retrieveend through myword while `wordprint` is true. Leaving the press on any path resets
// both and ends the document.
class WordRun {
  public:
    WordRun(w_cgzs_print& window, const std::string& template_path)
        : window_(window), document_(template_path) {
        window_.myword = &document_;
        window_.wordprint = true;
    }
    ~WordRun() {
        window_.wordprint = false;
        window_.myword = nullptr;
    }
    WordRun(const WordRun&) = delete;
    WordRun& operator=(const WordRun&) = delete;

    rt::office::Document& document() { return document_; }

  private:
    w_cgzs_print& window_;
    rt::office::Document document_;
};

}  // namespace

void w_cgzs_print::make_word_document() {
    if (!has_record_) return;
    auto& app = session().app<Application>();
    auto refuse = [this](const char* text) { session().message_box(notice, text); };
    long stored = 0;
    app.sqlca.select_into("SELECT EXISTS (SELECT 1 FROM vemo WHERE item_4 = ? AND item_dqdm = ?)",
                          {item4, dqdm}, stored);
    if (stored != 1) return refuse("当前成果尚未存盘，不能生成word文档");
    const bool units = rb_1.checked();
    if (!units && ddlb_wcr.selected_index() < 1) return refuse("请先选择完成人！");

    auto error = [this](const rt::office::Outcome& outcome) {
        session().message_box("错误", outcome.message, rt::ui::Icon::Exclamation);
    };
    WordRun run(*this, rt::sys::join(app.gs_apppath, units ? "wcdwzs.docx" : "wcrzs.docx"));
    if (!run.document().opened().ok()) return error(run.document().opened());
    word_fill_ = {};
    if (units) {
        dw_2.set_data_object("d_cgzs1_a");
        retrieve_units(dw_2);
    } else {
        dw_2.set_data_object("d_cgzs2");
        ddlb_wcr.selectionchanged.trigger(ddlb_wcr.selected_index());
    }
    // A failed retrieve has shown the database's box already.
    if (!word_fill_.ran) return;
    if (word_fill_.no_row) return refuse("当前成果尚未存盘，不能生成word文档");
    if (!word_fill_.outcome.ok()) return error(word_fill_.outcome);

    const std::string target =
        rt::sys::join(app.gs_apppath, units ? "wcdwzs1.docx" : "wcrzs1.docx");
    if (auto saved = run.document().save_as(target, rt::dw::protected_output_files()); !saved.ok())
        return error(saved);
    if (!session().ui().open_document(target))
        session().message_box(notice,
                              "Word文档已保存为" + target + "，但不能用桌面的默认程序打开它");
}

void w_cgzs_print::fill_word_document() {
    if (!myword) return;
    word_fill_ = {};
    word_fill_.ran = true;
    if (dw_2.row_count() < 1) {
        word_fill_.no_row = true;
        return;
    }
    const bool units = dw_2.data_object() == "d_cgzs1_a";
    for (std::string_view name : units ? wcdwzs_bookmarks : wcrzs_bookmarks) {
        std::string text;
        if (std::ranges::find(certificate_date_fields, name) != certificate_date_fields.end()) {
            text = std::to_string(dw_2.get_item_number(1, name).as_long());
        } else {
            // Blanks of code 32 only: the full-width blanks that begin vtitle stay. A null
            // is the empty text.
            rt::Value value = dw_2.get_item_string(1, name);
            if (!value.is_null()) text = rt::trim(value.to_text());
        }
        word_fill_.outcome = myword->write(name, text);
        if (!word_fill_.outcome.ok()) return;
    }
}

}  // namespace vemo9
