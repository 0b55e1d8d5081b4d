// The Word export of the registration form (cb_word of w_vemo_print): the record's pages, one
// after the other, retrieved into dw_2, whose retrieveend writes them into the document made
// from the category's template; the document saved in the application directory and opened.
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/ui/session.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/printing/djb_word_names.h"
#include "vemo9_vuzo/printing/djb_word_walk.h"
#include "vemo9_vuzo/printing/w_vemo_print.h"

namespace vemo9_vuzo {
namespace {

// While an export runs: the window disabled with its note showing, the document open. Every
// way out enables the window, clears the note and closes the document.
class WordScope {
  public:
    explicit WordScope(w_vemo_print& w) : w_(w) {
        w_.enabled(false);
        w_.st_4.text("正在准备输出word文档，请稍后......");
        w_.session().repaint();
    }
    ~WordScope() {
        w_.myword = nullptr;
        target.reset();
        w_.enabled(true);
        w_.st_4.text(" ");
    }
    WordScope(const WordScope&) = delete;
    WordScope& operator=(const WordScope&) = delete;

    std::unique_ptr<DjbWordTarget> target;

  private:
    w_vemo_print& w_;
};

std::string cut_lists(const std::vector<DjbWordExport::Cut>& cuts) {
    std::string text = "下列名单超出Word模板的行数，多出的行未写入：";
    for (const DjbWordExport::Cut& c : cuts)
        text += "\n" + c.list + "共" + std::to_string(c.rows) + "行，只写入" +
                std::to_string(c.written) + "行";
    return text;
}

}  // namespace

void w_vemo_print::word_export() {
    if (cbx_blank.checked()) {
        session().message_box("系统提示信息", "对不起，空表不能生成word文档");
        return;
    }
    auto& app = session().app<vemo9::Application>();
    const DjbWordCategory& category = djb_word_category(cglb);
    const std::filesystem::path dir = app.gs_apppath;
    WordScope scope(*this);
    scope.target = open_word_template(dir / category.template_file);
    if (!scope.target->opened().ok()) {
        session().message_box("错误", scope.target->opened().message);
        return;
    }
    DjbWordExport filling(session(), *scope.target);
    myword = &filling;
    for (const std::string& page : category.pages) {
        dw_2.set_data_object(page);
        dw_2.set_trans_object(app.sqlca);
        const long rows = dw_2.retrieve(item4, dqdm);
        if (filling.failure()) {
            session().message_box("错误", *filling.failure());
            return;
        }
        if (rows < 0) return;  // the database's error has been shown
    }
    const std::filesystem::path document = dir / category.document_file;
    rt::office::Outcome saved = scope.target->save_as(document, &app.protected_files);
    if (!saved.ok()) {
        session().message_box("错误", saved.message);
        return;
    }
    if (!filling.cuts().empty()) session().message_box("系统提示信息", cut_lists(filling.cuts()));
    if (!session().ui().open_document(document.string()))
        session().message_box("系统提示信息", "Word文档已保存为" + document.string() +
                                                  "，但不能用桌面的默认程序打开它");
}

}  // namespace vemo9_vuzo
