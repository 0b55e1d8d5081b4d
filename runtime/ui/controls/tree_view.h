#pragma once
// Tree view, filled lazily: an item with the children flag shows an expand button, and the
// first time it is expanded (by the user or by ExpandItem) itempopulate(handle) runs once so
// the script can insert its children; the item's `populated` tells a view whether that has
// happened. Items are known by handles (> 0); 0 stands for the
// invisible root. SelectItem from a script raises nothing; a user's selection raises
// selectionchanged(old, new).
#include <map>
#include <string>
#include <vector>

#include "runtime/ui/control.h"

namespace rt::ui {

// A tree item as scripts read and write it.
struct TreeItem {
    std::string label{};
    std::string data{};
    int picture_index = 0;           // into the tree's picture list, from 1
    int selected_picture_index = 0;  // shown while the item is selected
    bool children = false;           // shows an expand button; filled on first expansion
    int level = 0;                   // read only: 1 for the top level
    bool expanded = false;           // read only
    bool selected = false;           // read only
    // Read only: the first expansion of the item with its children flag has run
    // itempopulate. An item populated without children shows no expand button any more.
    bool populated = false;
};

// FindItem's relations.
enum class TreeRelation { Root, Parent, Child, Next, Previous, Current };

class TreeView : public Control {
  public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::TreeView; }

    // InsertItemLast: adds an item as the last child of `parent` (0: top level). Returns its
    // handle, or -1 when the parent does not exist.
    long insert_item_last(long parent, const TreeItem& item);
    // GetItem: 1 and the item, or -1 for an unknown handle.
    int get_item(long handle, TreeItem& item) const;
    // SetItem: writes label, data, pictures and children flag. 1 or -1.
    int set_item(long handle, const TreeItem& item);
    // ExpandItem: expands (running itempopulate the first time). 1 or -1.
    int expand_item(long handle);
    int collapse_item(long handle);
    // SelectItem: 1 or -1; raises no event. 0 clears the selection.
    int select_item(long handle);
    // FindItem: the related item's handle, or -1.
    long find_item(TreeRelation relation, long handle) const;
    // DeleteItem: removes the item and its subtree (0: every item). 1 or -1.
    int delete_item(long handle);
    // The children of an item (0: the top level), in order: for the front end.
    std::vector<long> children_of(long handle) const;

    // The picture list: AddPicture returns the new picture's index, from 1.
    int add_picture(std::string name);
    const std::vector<std::string>& pictures() const { return pictures_; }
    Colour picture_mask_colour() const { return mask_colour_; }
    void picture_mask_colour(Colour c) { mask_colour_ = c; }
    bool lines_at_root() const { return lines_at_root_; }
    void lines_at_root(bool b) {
        lines_at_root_ = b;
        notify(Prop::Style);
    }

    bool takes_focus() const override { return true; }
    Event<void(long)> itempopulate{*this, "itempopulate"};
    Event<void(long, long)> selectionchanged{*this, "selectionchanged"};

    // User actions: expanding or collapsing an item, selecting one (the tree takes the
    // focus; then selectionchanged(old, new)).
    void user_expand(long handle);
    void user_collapse(long handle);
    void user_select(long handle);

  private:
    struct Node {
        TreeItem item;
        long parent = 0;
        std::vector<long> children;
        bool populated = false;
    };
    Node* node(long handle);
    const Node* node(long handle) const;
    std::vector<long>& siblings_of(long parent);
    void erase_subtree(long handle);

    std::map<long, Node> nodes_;
    std::vector<long> roots_;
    long next_handle_ = 1;
    long selected_ = 0;
    std::vector<std::string> pictures_;
    Colour mask_colour_ = Colour::Silver;
    bool lines_at_root_ = false;
};

}  // namespace rt::ui
