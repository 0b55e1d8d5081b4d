#pragma once
// The import of a record package: the user chooses a package (`cb_1`), which is unpacked into
// a private folder, loads its seven members into the grids (`cb_dr`), a management
// organisation first choosing in `w_jgxz` the institution that takes the records over, and
// then checks, corrects and stores the loaded rows with the other step buttons.
//
// The steps hand values to each other through hidden static texts (`st_jgdm`, `st_jgmc`,
// `st_wcdw`, `st_currpath`, `st_drwjjb`) and the instance variables `zlqk_exist`, `dwsx` and
// `importjgdm`, exposed by name for the picker, which reaches this window while it is open.
#include <optional>
#include <string>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"
#include "vemo9/export/record_package.h"

namespace vemo9 {

class w_sjdr_copy : public rt::ui::Window {
  public:
    explicit w_sjdr_copy(rt::ui::Session& s);

    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::GroupBox gb_2{*this, "gb_2"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::SingleLineEdit sle_1{*this, "sle_1"};
    rt::ui::GroupBox gb_3{*this, "gb_3"};
    rt::ui::CommandButton cb_dr{*this, "cb_dr"};
    rt::ui::CommandButton cb_pc{*this, "cb_pc"};
    rt::ui::CommandButton cb_del{*this, "cb_del"};
    rt::ui::CommandButton cb_save{*this, "cb_save"};
    rt::ui::CommandButton cb_tmfg{*this, "cb_tmfg"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};
    rt::ui::CommandButton cb_help{*this, "cb_help"};
    rt::ui::GroupBox gb_4{*this, "gb_4"};
    rt::ui::DropDownListBox ddlb_pccol{*this, "ddlb_pccol"};
    rt::ui::StaticText st_2{*this, "st_2"};
    rt::ui::SingleLineEdit sle_ss{*this, "sle_ss"};
    rt::ui::CommandButton cb_3{*this, "cb_3"};
    rt::ui::CommandButton cb_upyear{*this, "cb_upyear"};
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::ui::SingleLineEdit sle_4{*this, "sle_4"};
    rt::ui::SingleLineEdit sle_2{*this, "sle_2"};

    // The package's other members, hidden; dw_sort only lends its columns to ddlb_pccol.
    rt::dw::DataWindowControl dw_2{*this, "dw_2"};
    rt::dw::DataWindowControl dw_3{*this, "dw_3"};
    rt::dw::DataWindowControl dw_4{*this, "dw_4"};
    rt::dw::DataWindowControl dw_5{*this, "dw_5"};
    rt::dw::DataWindowControl dw_unit{*this, "dw_unit"};
    rt::dw::DataWindowControl dw_unitexpert{*this, "dw_unitexpert"};
    rt::dw::DataWindowControl dw_sort{*this, "dw_sort"};
    // The stored namesakes of one loaded record, counted by the duplicate check.
    rt::dw::DataWindowControl dw_cgmpc{*this, "dw_cgmpc"};
    // The stored namesakes of one loaded record, deleted by the same-name overwrite.
    rt::dw::DataWindowControl dw_cgmpc3{*this, "dw_cgmpc3"};

    // State handed between the steps.
    rt::ui::StaticText st_currpath{*this, "st_currpath"};
    rt::ui::StaticText st_drwjjb{*this, "st_drwjjb"};
    rt::ui::StaticText st_jgdm{*this, "st_jgdm"};
    rt::ui::StaticText st_jgmc{*this, "st_jgmc"};
    rt::ui::StaticText st_wcdw{*this, "st_wcdw"};

    // Progress texts, hidden until a step shows them.
    rt::ui::StaticText st_dr{*this, "st_dr"};
    rt::ui::StaticText st_save{*this, "st_save"};
    rt::ui::StaticText st_cc{*this, "st_cc"};
    rt::ui::StaticText st_3{*this, "st_3"};
    rt::ui::StaticText st_ss{*this, "st_ss"};
    rt::ui::StaticText st_del1{*this, "st_del1"};
    rt::ui::StaticText st_del2{*this, "st_del2"};
    rt::ui::SingleLineEdit sle_3{*this, "sle_3"};

    // The package's patent member was there at the last load.
    bool zlqk_exist = false;
    // The sender: "wcdw" a completing unit's package, "cgjg" an organisation's.
    std::string dwsx;
    // The sender's organisation code, from an organisation package's name.
    std::string importjgdm;
    // Rows of dw_2 to dw_5 at which the next re-keying of child rows starts.
    long dw_2s = 0;
    long dw_3s = 0;
    long dw_4s = 0;
    long dw_5s = 0;

    // Gives the new key to the first run of rows of `dw`, from row `start` on, that hold the
    // old key; the row after that run.
    long wf_additem4(rt::dw::DataWindowControl& dw, const std::string& old_4,
                     const std::string& old_dqdm, const std::string& new_4,
                     const std::string& new_dqdm, long start);
    // Deletes every row of `jhdw` that holds exactly this record key.
    void deletedw(rt::dw::DataWindowControl& jhdw, const std::string& jhitem4,
                  const std::string& jhitemdqdm);

  private:
    void lay_out();
    void open_window();
    void show_row(long row);
    void show_writer(const char* text);
    void help();
    void exit();

    // cb_1: choose and unpack a package.
    void choose_package();
    // cb_dr: load the unpacked members into the grids.
    void load_package();
    // Whether the load may go on after the picker: the merge question and the owning unit.
    bool owner_chosen();
    // Loads every member; the message that fails the load, or empty.
    std::string load_members();
    void loaded();
    void load_failed(const std::string& message);
    void tell(const std::string& text);

    // cb_upyear: moves the current record to another year.
    void change_year();
    // cb_del: drops the current record with its child rows.
    void delete_record();
    // cb_pc: stops at the first loaded record with stored namesakes and lists them.
    void check_duplicates();
    // cb_save: stores the loaded package in one unit of work; a failure leaves the database
    // and the grids as they were and says why. cb_tmfg first deletes, in the same unit of
    // work, the stored records of the same name and first completing unit as a loaded one.
    void store(bool overwrite);
    struct StoreRun;
    // The steps of the store inside its unit of work; each gives the reason it failed, or
    // empty.
    std::string overwrite_namesakes();
    std::string delete_namesakes();
    std::string store_units_and_experts(StoreRun& run);
    std::string save_units(StoreRun& run);
    std::string save_experts(StoreRun& run);
    std::string store_records(StoreRun& run);
    std::string number_record(StoreRun& run, long row);
    std::string move_child_rows(const StoreRun& run);
    std::string write_grids();
    void stored();
    // Whether dw_1 holds rows that no store has written yet.
    bool unstored_rows() const;

    // cb_3: lists the stored records whose chosen column holds the search text.
    void search();
    // Whether `column` is one of the columns that the search list offers.
    bool searchable(const std::string& column);
    // The row of dw_1 holding this key, 0 when none does.
    long row_of(const std::string& item_4, const std::string& item_dqdm) const;

    // The database's reason for the last failed write of a grid.
    std::string db_error_;
    // The package chosen last, unpacked into its private folder.
    std::optional<record_package::OpenedPackage> package_;
};

}  // namespace vemo9
