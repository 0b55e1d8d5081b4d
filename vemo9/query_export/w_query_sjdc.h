#pragma once
// The query-result export window: the records marked in the query workbench's result, written
// into a folder the user picks, as a record package ("生成上报文件") or, for a management
// organisation, as dBASE files ("生成数据库文件"). It reads and changes the open workbench by
// name; neither export closes it.
#include <filesystem>
#include <optional>
#include <string>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/list_box.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"
#include "vemo9/export/record_package.h"

namespace vemo9 {

class w_query_sjdc : public rt::ui::Window {
  public:
    explicit w_query_sjdc(rt::ui::Session& s);

    rt::ui::StaticText st_status{*this, "st_status"};
    // Staging grid of the dBASE export: the chosen records on their way into vemodbf.
    rt::dw::DataWindowControl dw_2{*this, "dw_2"};
    rt::ui::CommandButton cb_5{*this, "cb_5"};
    rt::ui::CommandButton cb_4{*this, "cb_4"};
    rt::ui::CommandButton cb_3{*this, "cb_3"};
    rt::ui::ListBox lb_2{*this, "lb_2"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::StaticText sle_1{*this, "sle_1"};
    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::GroupBox gb_1{*this, "gb_1"};

    // The drive picked last, with its trailing "/".
    std::string dir;

  private:
    void lay_out();
    void show_drives();
    void pick_drive();
    void choose_folder();

    // What both exports share: the refusals, the marked rows copied into the workbench's dw_8
    // and the installation's names; nullopt when the export stops (the box was shown).
    struct Start {
        record_package::Names names;
        std::filesystem::path folder;
    };
    std::optional<Start> start();
    // The workbench's working copy of the chosen records.
    rt::dw::DataWindowControl& chosen_rows();
    // The codec's package of the chosen rows; nullopt after the box was shown.
    std::optional<record_package::Contents> gather();
    void failed(const std::string& text);

    void export_package();
    void export_dbase();
};

}  // namespace vemo9
