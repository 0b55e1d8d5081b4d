// The save-as of the statistics report: the stored rows of the chosen year, read afresh in
// sequence order, written to the file, format and heading choice of the save-as dialog.
#include "dataobjects/vemo9_vuzo/str_saveas.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/records/save_file_name.h"
#include "vemo9_vuzo/statistics/w_tjbb.h"

namespace vemo9_vuzo {

void w_tjbb::save_as_report() {
    rt::ui::Parm answer = session().open_with_parm("w_saveas", rt::ui::Parm());
    if (!answer.is_structure()) return;
    auto choice = answer.get<str_saveas>();
    if (choice.l_format == "0") return;
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    // An empty name writes nothing: it is not a save.
    if (choice.filename.empty()) {
        session().message_box("错误!", "文件子目录或文件名输入不正确!");
        return;
    }
    dw_yy.accept_text();
    std::string year = dw_yy.get_item_string(1, "yyear").to_text();
    dw_3.set_trans_object(session().app<vemo9::Application>().sqlca);
    dw_3.retrieve(year);
    session().open("w_save_prompt");
    rt::ui::Window& prompt = session().get("w_save_prompt");
    prompt.control("st_prompt").text("正在存贮");
    prompt.control("st_filename").text(choice.filename);
    session().repaint();
    int result = wf_saveas(choice.filename, choice.l_format, choice.l_header, dw_3);
    session().close_window(prompt);
    // Only 1 is a file written: 0 (no such save type) wrote nothing.
    if (result != 1) {
        session().message_box("错误!", "文件子目录或文件名输入不正确!");
        return;
    }
    session().message_box("完成!", "另存完成!");
}

int w_tjbb::wf_saveas(const std::string& filename, const std::string& saveastype,
                      const std::string& idheader, rt::dw::DataWindow& dwindow) {
    return save_as_named(session().app<vemo9::Application>().dirs, filename, saveastype, idheader,
                         dwindow);
}

}  // namespace vemo9_vuzo
