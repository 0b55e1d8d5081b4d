// What both exports of the query result share: the refusals, the installation's names, the
// marked rows that the workbench's result grid shows copied into its working copy dw_8, and
// their package gathered by the codec. The result grid's filter, order and marks stay as they
// are: only the rows it shows under the filter in force are exported.
#include <string>

#include "runtime/base/strings.h"
#include "runtime/sys/listing.h"
#include "vemo9/query_export/w_query_sjdc.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

namespace {

namespace rp = record_package;
constexpr const char* title_text = "系统提示信息";

// Finds the grid by name in the window w_query, so the names passed here must match the
// workbench's controls.
rt::dw::DataWindowControl& workbench_grid(rt::ui::Session& s, const char* name) {
    return s.get("w_query").control<rt::dw::DataWindowControl>(name);
}

bool marked(const rt::dw::DataWindow& grid, long row) {
    return grid.get_item(row, "item_sjdr").to_text() == "1";
}

}  // namespace

void w_query_sjdc::failed(const std::string& text) {
    session().message_box(title_text, text, rt::ui::Icon::Exclamation);
}

// This is the workbench's own grid, not a private copy: start() refills it, then gather() and
// write_dbase_files read it.
rt::dw::DataWindowControl& w_query_sjdc::chosen_rows() {
    return workbench_grid(session(), "dw_8");
}

// The checks run before anything is changed, so a refusal leaves dw_8 and the folder field as they
// were.
std::optional<w_query_sjdc::Start> w_query_sjdc::start() {
    auto& app = session().app<Application>();
    const std::string typed = sle_1.text();
    if (typed.empty()) {
        session().message_box(title_text, "请输入传输目录");
        sle_1.set_focus();
        return std::nullopt;
    }
    if (!rt::sys::is_readable_folder(app.dirs.resolve(rt::trim(typed)))) {
        session().message_box(title_text, "非法路径");
        sle_1.set_focus();
        return std::nullopt;
    }
    auto& result = workbench_grid(session(), "dw_1");
    bool any = false;
    // Rows count from 1, and the loop stops at the first mark because one is enough to go on.
    for (long row = 1; row <= result.row_count() && !any; ++row)
        any = marked(result, row);
    if (!any) {
        session().message_box(title_text, "无导出记录，不能进行导出操作！");
        return std::nullopt;
    }
    const rp::Registration registration = rp::read_registration(app.sqlca);
    if (!registration.ok()) {
        failed(registration.error);
        return std::nullopt;
    }
    auto names = rp::writer_names(registration);
    if (!names) {
        session().message_box(title_text, std::string(rp::code_refusal));
        return std::nullopt;
    }

    auto& copy = chosen_rows();
    // Without the reset, records of an earlier export would be written again.
    copy.reset();
    for (long row = 1; row <= result.row_count(); ++row) {
        if (!marked(result, row)) continue;
        // Appends one row at a time, which keeps the grid's order: with rows 2 and 5 marked, row 2
        // becomes row 1 of the copy and row 5 becomes row 2.
        result.rows_copy(row, row, rt::dw::Buffer::Primary, copy, copy.row_count() + 1,
                         rt::dw::Buffer::Primary);
        // After the copy, row_count() is the number of the row just added. Both flags are cleared
        // in the copy alone, so the result grid keeps its marks.
        copy.set_item(copy.row_count(), "item_sjdr", rt::Value("0"));
        copy.set_item(copy.row_count(), "item_sjdc", rt::Value("0"));
    }
    // "/data/out" becomes "/data/out/"; the folder returned below is resolved from the field as it
    // then reads.
    if (!rt::trim(typed).ends_with('/')) sle_1.text(typed + "/");
    return Start{*std::move(names), app.dirs.resolve(rt::trim(sle_1.text())).lexically_normal()};
}

// Needs the rows that start() put into dw_8, so it must run after it.
std::optional<rp::Contents> w_query_sjdc::gather() {
    auto& app = session().app<Application>();
    // A successful export_dbase hides this line, so it has to be shown again for the next run.
    st_status.visible(true);
    st_status.text("");
    auto gathered = rp::gather_rows(app.sqlca, chosen_rows(), [this](rp::Pass pass, std::size_t n) {
        if (pass != rp::Pass::Records) return;
        st_status.text("正在准备要导出的数据 ...... " + std::to_string(n));
        // Repainting is limited to the first record and each hundredth: 250 records repaint at 1,
        // 100 and 200.
        if (n == 1 || n % 100 == 0) session().repaint();
    });
    st_status.text("");
    if (!gathered.ok()) {
        failed(gathered.error);
        return std::nullopt;
    }
    return std::move(gathered.contents);
}

}  // namespace vemo9
