// The save of the statistics report: a computed report replaces the stored rows of its year,
// a retrieved one writes its changed rows; the removal and the update are one unit of work.
// After the commit the year becomes the window's default and the report is dumped as text.
#include "runtime/db/scope.h"
#include "runtime/db/transaction.h"
#include "runtime/sys/ini.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/statistics/w_tjbb.h"

namespace vemo9_vuzo {

bool w_tjbb::write_dump(std::string& why) {
    auto& app = session().app<vemo9::Application>();
    if (dw_1.save_as(app.dirs.resolve(app.gs_apppath + "VADOVE.TXT"), rt::dw::SaveType::Text,
                     false) == 1)
        return true;
    why = dw_1.file_error();
    return false;
}

bool w_tjbb::store_rows(const std::string& year) {
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    db_error_.clear();
    rt::db::Scope tx(sqlca);
    if (newid == "1" &&
        sqlca.execute("DELETE FROM vemo_report_result WHERE year = ?1", {rt::Value(year)}) != 0) {
        db_error_ = sqlca.sqlerrtext();
        return false;
    }
    if (dw_1.update(true, false) != 1) {
        if (db_error_.empty()) db_error_ = "无法写入数据库";
        return false;
    }
    if (tx.commit() != 0) {
        db_error_ = sqlca.sqlerrtext();
        return false;
    }
    return true;
}

void w_tjbb::save_report() {
    auto& app = session().app<vemo9::Application>();
    const std::string year = dw_yy.get_item_string(1, 1).to_text();
    if (!store_rows(year)) {
        session().message_box("错误", "数据存盘失败!\n" + db_error_);
        return;
    }
    dw_1.reset_update();
    newid = "0";
    auto ini =
        rt::sys::set_profile_string(app.dirs.ini_file("vemo9.INI"), "TjReport", "Year", year);
    std::string why;
    bool dumped = ini.ok() && write_dump(why);
    cb_save.enabled(false);
    for (rt::ui::CommandButton* b : {&cb_saveas, &cb_sb, &cb_sh, &cb_print})
        b->enabled(true);
    if (!ini.ok())
        session().message_box("错误", "数据已存盘，但vemo9.ini未能写入：" + ini.message);
    else if (!dumped)
        session().message_box("错误", "数据已存盘，但统计结果文件VADOVE.TXT未能写入：" + why);
}

}  // namespace vemo9_vuzo
