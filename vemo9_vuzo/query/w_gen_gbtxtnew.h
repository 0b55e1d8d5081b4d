#pragma once
// The bulletin window: the stored bulletin items (gbitem), the name of the bulletin file with
// a drive picker and a folder tree to choose its folder, and "执行", which writes the bulletin
// of every row of the workbench's result grid as a GBK text file and closes the window.
// Opened by the query workbench without a parameter, which stays open beneath it. The layout,
// opening and folder tree are in w_gen_gbtxtnew.cpp, the run and its wrapping of long texts in
// w_gen_gbtxtnew_run.cpp.
#include <string>
#include <string_view>

#include "runtime/base/value.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/controls/tree_view.h"
#include "runtime/ui/event.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace rt::sys {
class AtomicFile;
}

namespace vemo9_vuzo {

class w_gen_gbtxtnew : public rt::ui::Window {
  public:
    explicit w_gen_gbtxtnew(rt::ui::Session& s);

    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::DropDownListBox ddplb_drive{*this, "ddplb_drive"};
    rt::ui::SingleLineEdit sle_filename{*this, "sle_filename"};
    rt::ui::PictureButton pb_1{*this, "pb_1"};
    rt::ui::StaticText st_1{*this, "st_1"};
    rt::dw::DataWindowControl dw_2{*this, "dw_2"};
    rt::ui::TreeView tv_1{*this, "tv_1"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};
    // Never shown: the start directory, and the box that shows the folder being listed.
    rt::ui::StaticText st_curr_path{*this, "st_curr_path"};
    rt::ui::SingleLineEdit sle_dir{*this, "sle_dir"};

    // The handle of the folder tree's root item; 0 before the first drive change.
    long il_rootitem = 0;

    rt::ui::Event<void()> ue_postopen{*this, "ue_postopen"};

    // Appends `btext` to `out` as GBK lines ended by CR LF, cut into pieces of 84 bytes, or 85
    // where a double-byte character stands at bytes 84 and 85.
    void wf_write_multi_lines(std::string& out, std::string_view btext);
    // 1 when the first 84 bytes of `stext` end inside a double-byte character.
    int wf_chkodd(std::string_view stext);
    // Inserts a folder item labelled `as_filename` below `al_parent`; its handle.
    long of_add_item(const std::string& as_filename, long al_parent);

  private:
    void lay_out();
    void open_window();
    void post_open();
    void drive_changed();
    // Lists the sub-folders of the folder of `handle` below it, the first time it opens.
    void populate(long handle);
    // The folder of an item: the drive's path, then the labels below the root item.
    std::string folder_of(long handle) const;
    void folder_selected(long handle);
    void run();
    // Writes the bulletin of every row of the result grid; throws rt::sys::AtomicWriteError
    // (and rt::gbk's error for a text without a GBK form).
    void write_bulletin(rt::sys::AtomicFile& file);
};

}  // namespace vemo9_vuzo
