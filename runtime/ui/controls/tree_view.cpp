/*
 * Keeps a tree of items in one map from handle to node, with the order of siblings held apart in
 * handle lists: roots_ for the top level and each node's children below it. Insertion and deletion
 * must change the map and the matching list together, since lookups trust both to agree. The
 * script calls change the tree and send a notification; the user calls wrap them in a session
 * action, go on only if the tree gets the focus, and for a selection also raise the event. Handles
 * count up from 1 and are not reused, so a handle kept after its item is deleted finds nothing.
 */
#include "runtime/ui/controls/tree_view.h"

#include <algorithm>

#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace rt::ui {

TreeView::Node* TreeView::node(long handle) {
    auto it = nodes_.find(handle);
    return it == nodes_.end() ? nullptr : &it->second;
}

const TreeView::Node* TreeView::node(long handle) const {
    auto it = nodes_.find(handle);
    return it == nodes_.end() ? nullptr : &it->second;
}

std::vector<long>& TreeView::siblings_of(long parent) {
    // at() throws for an unknown parent, so callers check the handle first or take it from a
    // stored node.
    return parent == 0 ? roots_ : nodes_.at(parent).children;
}

long TreeView::insert_item_last(long parent, const TreeItem& item) {
    if (parent != 0 && !node(parent)) return -1;
    long handle = next_handle_++;
    Node n{item, parent, {}, false};
    // The level comes from the parent, whatever the caller put in the item: below a level 1 item
    // it is 2.
    n.item.level = parent == 0 ? 1 : node(parent)->item.level + 1;
    n.item.expanded = false;
    n.item.selected = false;
    nodes_.emplace(handle, std::move(n));
    siblings_of(parent).push_back(handle);
    notify(Prop::TreeInserted, handle);
    return handle;
}

int TreeView::get_item(long handle, TreeItem& item) const {
    const Node* n = node(handle);
    if (!n) return -1;
    item = n->item;
    // The selection lives in selected_ alone; the flag is worked out here for the caller's copy.
    item.selected = handle == selected_;
    item.populated = n->populated;
    return 1;
}

int TreeView::set_item(long handle, const TreeItem& item) {
    Node* n = node(handle);
    if (!n) return -1;
    n->item.label = item.label;
    n->item.data = item.data;
    n->item.picture_index = item.picture_index;
    n->item.selected_picture_index = item.selected_picture_index;
    // Level, expanded and selected are not taken over, so an item read, edited and written back
    // cannot upset the tree's state.
    n->item.children = item.children;
    notify(Prop::TreeItem, handle);
    return 1;
}

int TreeView::expand_item(long handle) {
    Node* n = node(handle);
    if (!n) return -1;
    bool first = n->item.children && !n->populated;
    if (first) {
        // Set before the event runs, so a script that expands the same item again does not start
        // itempopulate a second time.
        n->populated = true;
        itempopulate.trigger(handle);
        n = node(handle);  // the script may have deleted it
        if (!n) return -1;
    }
    // Only an item that has children by now opens. If the script inserted none, expanded stays
    // false, but the notification still goes out because populated has changed.
    bool expands = !n->children.empty() && !n->item.expanded;
    if (expands) n->item.expanded = true;
    if (expands || first) notify(Prop::TreeItem, handle);
    return 1;
}

int TreeView::collapse_item(long handle) {
    Node* n = node(handle);
    if (!n) return -1;
    if (n->item.expanded) {
        n->item.expanded = false;
        notify(Prop::TreeItem, handle);
    }
    return 1;
}

int TreeView::select_item(long handle) {
    if (handle != 0 && !node(handle)) return -1;
    selected_ = handle;
    notify(Prop::Selection, handle);
    return 1;
}

long TreeView::find_item(TreeRelation relation, long handle) const {
    // Root and Current ignore the handle; the other relations need an existing one.
    if (relation == TreeRelation::Root) return roots_.empty() ? -1 : roots_.front();
    if (relation == TreeRelation::Current) return selected_ == 0 ? -1 : selected_;
    const Node* n = node(handle);
    if (!n) return -1;
    if (relation == TreeRelation::Parent) return n->parent == 0 ? -1 : n->parent;
    if (relation == TreeRelation::Child) return n->children.empty() ? -1 : n->children.front();
    const auto& sibs = n->parent == 0 ? roots_ : node(n->parent)->children;
    auto it = std::find(sibs.begin(), sibs.end(), handle);
    if (relation == TreeRelation::Next) return it + 1 == sibs.end() ? -1 : *(it + 1);
    return it == sibs.begin() ? -1 : *(it - 1);  // Previous
}

void TreeView::erase_subtree(long handle) {
    // Children go first, while this node still holds their list. Erasing a child leaves that list
    // alone, because map nodes stay in place.
    for (long child : nodes_.at(handle).children)
        erase_subtree(child);
    if (selected_ == handle) selected_ = 0;
    nodes_.erase(handle);
}

int TreeView::delete_item(long handle) {
    if (handle == 0) {
        // Works on a copy, since each call removes its handle from roots_.
        for (long root : std::vector<long>(roots_))
            delete_item(root);
        return 1;
    }
    Node* n = node(handle);
    if (!n) return -1;
    // Unlinked from the sibling list while the node still exists to name its parent.
    std::erase(siblings_of(n->parent), handle);
    erase_subtree(handle);
    notify(Prop::TreeDeleted, handle);
    return 1;
}

std::vector<long> TreeView::children_of(long handle) const {
    if (handle == 0) return roots_;
    const Node* n = node(handle);
    return n ? n->children : std::vector<long>{};
}

int TreeView::add_picture(std::string name) {
    pictures_.push_back(std::move(name));
    notify(Prop::Picture);
    return static_cast<int>(pictures_.size());
}

void TreeView::user_expand(long handle) {
    session().user_action([&] {
        if (focus_for_user()) expand_item(handle);
    });
}

void TreeView::user_collapse(long handle) {
    session().user_action([&] {
        if (focus_for_user()) collapse_item(handle);
    });
}

void TreeView::user_select(long handle) {
    session().user_action([&] {
        // Also stops handle 0, so a user cannot clear the selection this way.
        if (!node(handle)) return;
        if (!focus_for_user() || handle == selected_) return;
        long old = selected_;
        select_item(handle);
        selectionchanged.trigger(old, handle);
    });
}

}  // namespace rt::ui
