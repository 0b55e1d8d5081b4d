#pragma once
// What list boxes and drop-down list boxes share: items kept verbatim (padding blanks and
// "/code" suffixes included), optionally sorted by GBK collation, numbered from 1 as scripts
// number them. Out-of-range positions answer -1 (or an empty text), never an error.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/base/value.h"
#include "runtime/ui/control.h"

namespace rt::ui {

class ListControl : public Control {
  public:
    // Lists are drawn sunken unless a window gives them another border.
    ListControl(Container& parent, std::string name) : Control(parent, std::move(name)) {
        border(Border::Lowered);
    }
    using Control::text;

    // One entry: its text, verbatim, whether it is selected, and a value a script keeps with
    // it (moved with the entry when the list sorts; null unless given).
    struct Item {
        std::string text;
        bool selected = false;
        Value data;
    };

    // Sorted lists keep their items in GBK order; switching it on sorts the items there.
    bool sorted() const { return sorted_; }
    void sorted(bool s);

    // AddItem: appends (a sorted list places it in order); returns its position.
    int add_item(std::string item, Value data = {});
    // InsertItem: inserts before position `index` (past the end: appends; a sorted list
    // ignores the position); returns its position, or -1 for an index below 1.
    int insert_item(std::string item, int index, Value data = {});
    // DeleteItem: returns the number of items left, or -1.
    int delete_item(int index);
    // Reset: removes every item. Returns 1.
    int reset();
    // TotalItems.
    int total_items() const { return static_cast<int>(items_.size()); }
    // Text(i): the item at position i; "" when there is none.
    std::string text(int index) const;
    // The value kept with the item at position i; null when there is none.
    Value item_data(int index) const;
    // FindItem: the first position after `after` whose item begins with `prefix`, or -1.
    int find_item(std::string_view prefix, int after = 0) const;
    // Every item with its selection mark, for the front end.
    const std::vector<Item>& items() const { return items_; }

    bool takes_focus() const override { return true; }
    // The user chose an item: its position.
    Event<void(int)> selectionchanged{*this, "selectionchanged"};

  protected:
    bool valid(int index) const { return index >= 1 && index <= total_items(); }
    Item& at(int index) { return items_[static_cast<std::size_t>(index - 1)]; }
    const Item& at(int index) const { return items_[static_cast<std::size_t>(index - 1)]; }

  private:
    int place(std::string item, int index, Value data);
    std::vector<Item> items_;
    bool sorted_ = false;
};

}  // namespace rt::ui
