/*
 * Finds columns, computed fields and layout objects by name, ignoring case; the lists are scanned
 * in order, so the first match wins. Results are 0-based positions, or -1 when nothing matches.
 * The heading text is found the same way, through the object named after the column.
 */
#include "runtime/dw/definition.h"

#include <charconv>

#include "runtime/sys/paths.h"

namespace rt::dw {

int Definition::column_index(std::string_view n) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (sys::iequals(columns[i].name, n)) return static_cast<int>(i);
    return -1;
}

int Definition::column_ref(std::string_view ref) const {
    if (!ref.empty() && ref.front() == '#') {
        int n = 0;
        auto [p, ec] = std::from_chars(ref.data() + 1, ref.data() + ref.size(), n);
        // The whole text after # must be a number, so "#", "#2x" and an overflowing value give -1.
        if (ec != std::errc() || p != ref.data() + ref.size()) return -1;
        // With three columns, "#3" gives 2, while "#0" and "#4" give -1.
        if (n < 1 || n > static_cast<int>(columns.size())) return -1;
        return n - 1;
    }
    return column_index(ref);
}

int Definition::compute_index(std::string_view n) const {
    for (std::size_t i = 0; i < computes.size(); ++i)
        if (sys::iequals(computes[i].name, n)) return static_cast<int>(i);
    return -1;
}

int Definition::object_index(std::string_view n) const {
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (sys::iequals(objects[i].name, n)) return static_cast<int>(i);
    return -1;
}

std::string Definition::heading(int column) const {
    // An index outside the columns, -1 included, makes at() throw.
    const std::string& name = columns.at(static_cast<std::size_t>(column)).name;
    int t = object_index(name + "_t");
    if (t >= 0 && objects[static_cast<std::size_t>(t)].kind == LayoutObject::Kind::Text)
        return objects[static_cast<std::size_t>(t)].text;
    return name;
}

}  // namespace rt::dw
