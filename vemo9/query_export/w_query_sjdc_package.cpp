// "生成上报文件": the chosen records of the query result with their child rows, units and
// experts, written by the codec as a fresh record package in the target folder. Unlike the
// record package export it logs no batch and marks no record.
#include "vemo9/query_export/w_query_sjdc.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

void w_query_sjdc::export_package() {
    auto begun = start();
    if (!begun) return;
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    auto contents = gather();
    if (!contents) return;
    auto& app = session().app<Application>();
    auto staged =
        record_package::stage(begun->names, *contents, begun->folder, app.protected_files);
    if (!staged.ok()) return failed(staged.error());
    if (auto packed = staged.commit(); !packed.ok()) return failed(packed.error);
    session().open("w_delay");
    st_status.text("");
}

}  // namespace vemo9
