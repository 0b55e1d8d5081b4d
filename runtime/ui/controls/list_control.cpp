#include "runtime/ui/controls/list_control.h"

#include <algorithm>

#include "runtime/base/gbk.h"

namespace rt::ui {

void ListControl::sorted(bool s) {
    sorted_ = s;
    if (s)
        std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            return gbk::compare(a.text, b.text) < 0;
        });
    notify(Prop::Items);
}

int ListControl::place(std::string item, int index, Value data) {
    std::size_t at;
    if (sorted_) {
        auto it = std::upper_bound(
            items_.begin(), items_.end(), item,
            [](const std::string& t, const Item& i) { return gbk::compare(t, i.text) < 0; });
        at = static_cast<std::size_t>(it - items_.begin());
    } else {
        at = std::min(static_cast<std::size_t>(index - 1), items_.size());
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at),
                  Item{std::move(item), false, std::move(data)});
    notify(Prop::Items);
    return static_cast<int>(at) + 1;
}

int ListControl::add_item(std::string item, Value data) {
    return place(std::move(item), total_items() + 1, std::move(data));
}

int ListControl::insert_item(std::string item, int index, Value data) {
    if (index < 1) return -1;
    return place(std::move(item), index, std::move(data));
}

int ListControl::delete_item(int index) {
    if (!valid(index)) return -1;
    items_.erase(items_.begin() + (index - 1));
    notify(Prop::Items);
    return total_items();
}

int ListControl::reset() {
    items_.clear();
    notify(Prop::Items);
    return 1;
}

std::string ListControl::text(int index) const {
    return valid(index) ? at(index).text : "";
}

Value ListControl::item_data(int index) const {
    return valid(index) ? at(index).data : Value();
}

int ListControl::find_item(std::string_view prefix, int after) const {
    for (int i = std::max(after, 0) + 1; i <= total_items(); ++i)
        if (std::string_view(at(i).text).starts_with(prefix)) return i;
    return -1;
}

}  // namespace rt::ui
