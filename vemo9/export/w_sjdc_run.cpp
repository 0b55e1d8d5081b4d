// The export run of the export window: the refusals and the secrecy question, the batch number
// and the installation's names; then the package of the chosen records is written, logged and
// marked (export_run.h), the note shown and the list loaded again.
#include <string>
#include <vector>

#include "runtime/base/datetime.h"
#include "runtime/base/strings.h"
#include "runtime/sys/listing.h"
#include "vemo9/export/export_run.h"
#include "vemo9/export/record_package.h"
#include "vemo9/export/w_sjdc.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

namespace {

namespace rp = record_package;
constexpr const char* title_text = "系统提示信息";

// Neither "非密" nor "未定密": a level never entered is not known to be harmless.
bool secret(const rt::Value& level) {
    std::string code = level.is_null() ? "" : level.to_text();
    return code != "1" && code != "5";
}

std::string four_digits(int year) {
    std::string text = std::to_string(year);
    return std::string(text.size() < 4 ? 4 - text.size() : 0, '0') + text;
}

}  // namespace

void w_sjdc::progress(const std::string& text, bool paint) {
    st_status.text(text);
    if (paint) session().repaint();
}

void w_sjdc::export_records() {
    auto& app = session().app<Application>();
    auto& sqlca = app.sqlca;
    auto notice = [this](const std::string& text, const char* title = title_text) {
        session().message_box(title, text);
    };
    auto failed = [this](const std::string& text) {
        session().message_box(title_text, text, rt::ui::Icon::Exclamation);
        st_status.visible(false);
    };

    const std::string typed = sle_1.text();
    if (typed.empty()) {
        notice("请输入传输目录");
        return;
    }
    if (!rt::sys::is_readable_folder(app.dirs.resolve(rt::trim(typed)))) {
        notice("非法路径");
        return;
    }
    if (dw_1.row_count() == 0) {
        notice("无导出记录，不能进行导出操作！");
        return;
    }
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);

    std::vector<export_run::Chosen> chosen;
    sfsm = "N";
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        if (dw_1.get_item(row, "item_sjdc").to_text() != "1") continue;
        if (secret(dw_1.get_item(row, "item_1"))) sfsm = "Y";
        chosen.push_back(
            {{dw_1.get_item(row, "item_4").to_text(), dw_1.get_item(row, "item_dqdm").to_text()},
             dw_1.get_item(row, "item_3"),
             dw_1.get_item(row, "item_120")});
    }
    if (sfsm == "Y" &&
        session().message_box(title_text, "有涉密成果将被导出,是否继续？", rt::ui::Icon::Question,
                              rt::ui::Buttons::YesNo, 2) != 1) {
        st_status.visible(false);
        return;
    }
    if (chosen.empty()) {
        notice("没有记录被选择导出", "提示信息");
        st_status.visible(false);
        return;
    }

    const rt::Date today = rt::today();
    const std::string year = four_digits(today.year);
    const long batch = export_run::next_batch(sqlca, year);
    if (batch < 0) return failed("数据存盘失败!\n" + sqlca.sqlerrtext());
    if (batch > export_run::last_batch) {
        notice("本年度导出批次已达9999，不能再导出！");
        return;
    }
    const rp::Registration registration = rp::read_registration(sqlca);
    if (!registration.ok()) return failed("数据存盘失败!\n" + registration.error);
    const auto names = rp::writer_names(registration);
    if (!names) {
        notice(std::string(rp::code_refusal));
        return;
    }

    if (!rt::trim(typed).ends_with('/')) sle_1.text(typed + "/");
    const auto folder = app.dirs.resolve(rt::trim(sle_1.text())).lexically_normal();
    st_status.visible(true);

    const std::string error = export_run::export_package(
        sqlca, *names, chosen, {batch, year, today}, folder, app.protected_files,
        [this](const std::string& text, bool paint) { progress(text, paint); });
    if (!error.empty()) return failed(error);
    st_status.visible(false);
    session().open("w_delay");

    if (dw_1.data_object() == "d_o_vemo_year")
        retrieve_list("d_o_vemo_year");
    else
        retrieve_list("d_o_vemo");
    if (names->sender != rp::Sender::Organisation)
        for (long row = 1; row <= dw_1.row_count(); ++row)
            dw_1.set_item(row, "item_sjdc", "1");
    sle_5.text("工作区未导出科技成果条数: " + std::to_string(dw_1.row_count()));
}

}  // namespace vemo9
