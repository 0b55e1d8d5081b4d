// The re-export of the page of exported records: the marked rows of the batch list are read
// again from the stored records, each record once, and written as a fresh record package into
// the chosen folder. Nothing in the database changes.
#include <optional>
#include <string>
#include <vector>

#include "runtime/base/strings.h"
#include "runtime/sys/listing.h"
#include "vemo9/export/record_package.h"
#include "vemo9/export/w_sjdc.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

namespace {

namespace rp = record_package;
constexpr const char* warning = "警告";
constexpr const char* tip = "系统提示信息";

}  // namespace

void w_sjdc::reexport_records() {
    auto& app = session().app<Application>();
    auto& sqlca = app.sqlca;
    auto refuse = [this](const char* title, const std::string& text) {
        session().message_box(title, text);
    };
    if (lb_pc.visible()) return refuse(warning, "请确认批次!");
    if (dw_2.row_count() == 0) return refuse(warning, "没有记录被导出过，不能进行二次导出！");
    const std::string typed = sle_1_1.text();
    if (typed.empty()) {
        refuse(warning, "请输入传输目录");
        sle_1_1.set_focus();
        return;
    }
    if (!rt::sys::is_readable_folder(app.dirs.resolve(rt::trim(typed)))) {
        refuse(warning, "非法路径");
        sle_1_1.set_focus();
        return;
    }

    // The marked rows in their order; the package takes a record logged in two shown batches
    // once.
    std::vector<rp::Key> keys;
    for (long row = 1; row <= dw_2.row_count(); ++row)
        if (dw_2.get_item(row, "sfdc").to_text() == "1")
            keys.push_back({dw_2.get_item(row, "item_4").to_text(),
                            dw_2.get_item(row, "item_dqdm").to_text()});
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    st_status_1.visible(true);
    auto failed = [this](const std::string& text) {
        session().message_box(tip, text, rt::ui::Icon::Exclamation);
        st_status_1.visible(false);
    };
    // Repainted as each pass starts and at every 100th record.
    std::optional<rp::Pass> painted;
    auto gathered = rp::gather(sqlca, keys, [&](rp::Pass pass, std::size_t counter) {
        st_status_1.text((pass == rp::Pass::Records ? "正在准备要导出的主表数据 ...... "
                                                    : "正在准备要导出的附表数据 ...... ") +
                         std::to_string(counter));
        if (painted != pass || counter % 100 == 0) session().repaint();
        painted = pass;
    });
    if (!gathered.ok()) return failed("打包失败：" + gathered.error);
    // Marked rows whose records are all gone give nothing to write.
    if (gathered.contents.of(rp::Member::Records).empty()) {
        refuse(tip, "没有记录被选择导出！！！");
        st_status_1.visible(false);
        return;
    }

    const rp::Registration registration = rp::read_registration(sqlca);
    if (!registration.ok()) return failed("打包失败：" + registration.error);
    const auto names = rp::writer_names(registration);
    if (!names) {
        refuse(tip, std::string(rp::code_refusal));
        st_status_1.visible(false);
        return;
    }
    if (!rt::trim(typed).ends_with('/')) sle_1_1.text(typed + "/");
    const auto folder = app.dirs.resolve(rt::trim(sle_1_1.text())).lexically_normal();

    rp::StagedPackage staged = rp::stage(*names, gathered.contents, folder, app.protected_files);
    if (!staged.ok()) return failed("打包失败：" + staged.error());
    const auto packed = staged.commit();
    if (!packed.ok()) return failed("打包失败：" + packed.error);
    st_status_1.visible(false);
    session().open("w_delay");
}

}  // namespace vemo9
