#pragma once
// The upload-file dialog of the statistics report: writes the grid of the open statistics
// window as the dBASE III table "TJBB" + organisation code + ".DBF" into a folder that is typed
// or picked from the drive list and the folder tree. The tree is listed on demand: a drive's
// own folders when it is chosen, a folder's sub-folders when its item is first expanded. No
// listing changes the application's current directory. The dialog stays open after a write.
#include <string>

#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/controls/tree_view.h"
#include "runtime/ui/event.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class w_tjbb_sb : public rt::ui::Window {
  public:
    explicit w_tjbb_sb(rt::ui::Session& session);

    rt::ui::CommandButton cb_help{*this, "cb_help"};  // never shown
    rt::ui::StaticText st_6{*this, "st_6"};
    rt::ui::PictureButton pb_1{*this, "pb_1"};     // shows or hides the tree
    rt::ui::StaticText st_tjbb{*this, "st_tjbb"};  // the upload file's name
    rt::ui::StaticText st_3{*this, "st_3"};
    rt::ui::SingleLineEdit sle_dir{*this, "sle_dir"};  // the target folder
    rt::ui::TreeView tv_1{*this, "tv_1"};
    rt::ui::DropDownListBox ddplb_drive{*this, "ddplb_drive"};
    rt::ui::StaticText st_curr_path{*this, "st_curr_path"};  // the directory current at open
    rt::ui::CommandButton cb_close{*this, "cb_close"};
    rt::ui::CommandButton cb_ok{*this, "cb_ok"};
    rt::ui::GroupBox gb_2{*this, "gb_2"};
    rt::ui::GroupBox gb_1{*this, "gb_1"};

    std::string l_dqdm;    // the organisation code
    long il_rootitem = 0;  // the tree's top item (the chosen drive)

    rt::ui::Event<void()> ue_postopen{*this, "ue_postopen"};

  private:
    void lay_out();
    void read_unit_code();
    void list_drives();
    void choose_drive();
    // Inserts one folder item labelled `label` below `parent`, with the children flag.
    long add_item(const std::string& label, long parent);
    // The folder of an item: the drive's path, then the labels below the top item, each
    // followed by "/".
    std::string item_path(long handle) const;
    void populate(long handle);
    void write_upload_file();
    void show_help();
};

}  // namespace vemo9_vuzo
