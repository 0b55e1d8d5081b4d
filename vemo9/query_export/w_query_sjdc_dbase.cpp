// "生成数据库文件": the chosen records of the query result written into the target folder as
// the records text file, the child tables and the records table as dBASE III files
// (dbase_files.h), with the progress line and the completion message.
#include "vemo9/query_export/dbase_files.h"
#include "vemo9/query_export/w_query_sjdc.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

void w_query_sjdc::export_dbase() {
    auto begun = start();
    if (!begun) return;
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    auto contents = gather();
    if (!contents) return;
    auto& app = session().app<Application>();
    st_status.text("正在导出数据,请稍候 ...... ");
    session().repaint();
    const std::string error =
        query_export::write_dbase_files(app.sqlca, begun->names, *contents, chosen_rows(), dw_2,
                                        {begun->folder, app.dirs.app_dir(), app.protected_files});
    if (!error.empty()) return failed(error);
    st_status.text("导出完成!!!");
    st_status.visible(false);
    session().message_box("系统提示信息", "导出完成！！！");
}

}  // namespace vemo9
