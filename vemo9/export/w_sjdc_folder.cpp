// The export window's target folder, alike on both pages: a drive picked from the drive list
// ("/" and the home folder), then any folder below it through the folder chooser. The path
// label is the only thing the export runs read; the last drive picked is shared by the pages.
#include <filesystem>
#include <string>

#include "runtime/sys/listing.h"
#include "runtime/sys/paths.h"
#include "vemo9/export/w_sjdc.h"

namespace vemo9 {

void w_sjdc::bind_folders() {
    for (FolderArea* area : {&area_1_, &area_2_}) {
        area->drives.clicked = [this, area] { show_drives(*area); };
        area->drive_list.selectionchanged = [this, area](int) { pick_drive(*area); };
        area->folders.clicked = [this, area] { choose_target(*area); };
    }
}

void w_sjdc::show_drives(FolderArea& area) {
    area.drive_list.visible(true);
    area.drive_list.reset();
    for (const auto& drive : rt::sys::drives())
        area.drive_list.add_item(rt::sys::with_trailing_separator(drive.path.string()));
}

void w_sjdc::pick_drive(FolderArea& area) {
    area.folders.enabled(true);
    std::string picked = area.drive_list.selected_item();
    if (!picked.empty()) dir = picked;
    area.drive_list.visible(false);
    area.path.text(dir);
}

void w_sjdc::choose_target(FolderArea& area) {
    area.drive_list.visible(false);
    if (area.hint)
        session().message_box("系统提示信息",
                              "如果操作系统是windows98或更低版本的系统，文件目录最好不能有中文、"
                              "空格、下划线等");
    auto chosen = session().ui().choose_folder(st_1.text(), dir);
    if (!chosen) return;
    std::string path = std::filesystem::path(*chosen).lexically_normal().string();
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    area.path.text(path);
}

}  // namespace vemo9
