// The choice of a record package: its name tells the sender, and only the members that name
// gives are unpacked, into a private folder that the load reads.
#include "runtime/base/strings.h"
#include "vemo9/import/w_sjdr_copy.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

void w_sjdr_copy::choose_package() {
    namespace rp = record_package;
    st_drwjjb.text("");
    // The members of an earlier choice are not loaded once another choice begins.
    package_.reset();
    auto choice = session().ui().open_file({.title = "导入文件选择:",
                                            .default_extension = "ARJ",
                                            .filter = "files(*.ZIP),*.ZIP,files(*.ARJ),*.ARJ"});
    std::string path = choice ? rt::trim(choice->path) : std::string();
    std::string name = choice ? rt::trim(choice->name) : std::string();
    sle_1.text(path);
    st_currpath.text(path.substr(0, path.size() - std::min(path.size(), name.size())));
    auto& app = session().app<Application>();
    std::string lowered = rt::lower(name);
    bool unit_package = lowered == "cgsbqy.zip" || lowered == "cgsbqy.arj";
    if (app.gs_usertype == "2" && !unit_package) {
        tell("成果完成单位只能导入名称为'cgsbqy.zip 或 cgsbqy.arj'的上报包！");
        return;
    }
    if (path.empty()) return;
    std::optional<rp::Names> names = rp::names_from_archive(name);
    if (!names) {
        tell("所选文件非上报文件，请重新选择！");
        return;
    }
    if (names->sender == rp::Sender::Organisation) {
        importjgdm = names->code;
        dwsx = "cgjg";
    } else {
        dwsx = "wcdw";
    }
    rp::OpenedPackage opened = rp::open_package(app.dirs.resolve(path), *names);
    if (!opened.ok()) {
        tell("文件未被成功解包！\n" + opened.error());
        return;
    }
    package_.emplace(std::move(opened));
    st_drwjjb.text("S");
    cb_dr.enabled(true);
}

}  // namespace vemo9
