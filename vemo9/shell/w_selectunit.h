#pragma once
// The unit picker: a modal dialog in which the user chooses one unit of the unit directory
// (table `unit`), from a tree filled level by level as it is expanded, or from the list of a
// quick search by part of the name. Opened with a vemo9_vuzo::str_multifl (fl1_dwname: the
// list under the heading item, fl2_dwname: the children of one such item, retrieved with its
// code; fl_label: the caption); both openers pass "d_cdxx_unit1", "d_cdxx_unit2", "单位名称".
// "确定" answers the code of the unit selected last (in the tree or the list; "" when none),
// "放弃" always "". The openers trim the answer and take an empty or null one as no choice
// (the close box answers null).
#include <array>
#include <memory>
#include <string>

#include "dataobjects/vemo9_vuzo/str_multifl.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/dw/datawindow.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/controls/tree_view.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_selectunit : public rt::ui::Window {
  public:
    explicit w_selectunit(rt::ui::Session& session);

    rt::ui::TreeView tv_1{*this, "tv_1"};           // the unit tree
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};  // the quick search's list, in its place
    rt::ui::StaticText st_1{*this, "st_1"};         // "单位名称："
    rt::ui::SingleLineEdit sle_1{*this, "sle_1"};   // the search text
    rt::ui::CommandButton cb_3{*this, "cb_3"};      // "快速查询"
    rt::ui::CommandButton cb_4{*this, "cb_4"};      // "按条目查"
    rt::ui::CommandButton cb_1{*this, "cb_1"};      // "确定"
    rt::ui::CommandButton cb_2{*this, "cb_2"};      // "放弃"

    // The parameter as received, and its caption: the heading item's label.
    vemo9_vuzo::str_multifl lstr_multifl;
    std::string fl_label;
    // The lists that feed the tree: slot 1 (index 0) the items under the heading, slot 2 the
    // children of a top-level unit; slots 3 and 4 stay empty, as no list feeds deeper levels.
    std::array<std::unique_ptr<rt::dw::DataStore>, 4> ids_data;
    // The current answer.
    std::string l_ret;

  private:
    // Makes the heading item, fills it with the top-level units and selects it.
    void ue_populate();
    // Fills an item the first time it is expanded: one read of the list of its level.
    void populate(long handle);
    // Lists the units whose name contains the search text, in place of the tree.
    void quick_search();
    // Shows the tree or the list, which keep what they hold.
    void show_tree(bool tree);
    // Adds `ai_rows` items of level `ai_level`, from the list that feeds that level, as the
    // last children of `al_parent`; `ai_rows`, or -1 when an insertion failed (shown).
    int of_add_tv_items(long al_parent, int ai_level, long ai_rows);
    // The item of row `ai_row` of the list that feeds level `ai_level` (2 or 3).
    void of_set_tv_item(int ai_level, long ai_row, rt::ui::TreeItem& atvi_new);
};

}  // namespace vemo9
