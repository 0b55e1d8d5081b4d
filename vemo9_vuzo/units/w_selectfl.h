#pragma once
// The classification picker: a modal dialog in which the user chooses one code of a
// classification tree (disciplines, library classification, high-tech fields), read from the
// database one level at a time as the user opens branches. Opened with a str_multifl: the
// DataWindow objects that list levels 1 to 4 (level 1 without an argument, the others with
// the parent's code; an empty name: the level has no list) and the caption, which is the
// root item. "确定" answers the code of the selected entry without blanks at either end (the
// root cannot be chosen), "放弃" the text "null". There is no close box.
#include <array>
#include <memory>
#include <string>

#include "dataobjects/vemo9_vuzo/str_multifl.h"
#include "runtime/dw/datawindow.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/tree_view.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class w_selectfl : public rt::ui::Window {
  public:
    explicit w_selectfl(rt::ui::Session& session);

    rt::ui::TreeView tv_1{*this, "tv_1"};       // the classification tree
    rt::ui::CommandButton cb_1{*this, "cb_1"};  // "确定"
    rt::ui::CommandButton cb_2{*this, "cb_2"};  // "放弃"

    // The parameter as received, and its caption.
    str_multifl lstr_multifl;
    std::string fl_label;
    // Store k (index k - 1) lists level k; made at open, freed at close, re-read at every
    // opening of an item of level k.
    std::array<std::unique_ptr<rt::dw::DataStore>, 4> ids_data;
    // The pending answer (exposed by name): the code selected last, or the caption while the root
    // is selected.
    std::string l_ret;

  private:
    // Puts the root into the tree, opens it (reading level 1) and selects it.
    void ue_populate();
    // Reads the children of an item from the list of its level, the first time it opens.
    void itempopulate(long handle);
    // Adds rows 1 to `ai_rows` of store `ai_level` - 1 as the last children of `al_parent`;
    // `ai_rows`, or -1 when an insertion failed (shown; the rest is not added).
    int of_add_tv_items(long al_parent, int ai_level, long ai_rows);
    // The item of level `ai_level` (2 to 5) from row `ai_row` of store `ai_level` - 1.
    void of_set_tv_item(int ai_level, long ai_row, rt::ui::TreeItem& atvi_new);
};

}  // namespace vemo9_vuzo
