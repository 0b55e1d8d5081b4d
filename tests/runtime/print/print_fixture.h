#pragma once
// Shared by the page-model tests: DataWindows made from definitions written in the test, and
// readers of what a laid-out page shows.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/dw/datawindow.h"
#include "runtime/dw/definition_reader.h"
#include "runtime/print/page.h"

namespace printtest {

// A DataWindow of the definition, with no rows.
inline std::unique_ptr<rt::dw::DataWindow> make_dw(std::string_view yaml) {
    return std::make_unique<rt::dw::DataWindow>(rt::dw::read_definition(yaml, "d_t", "test"));
}

// The items of a page that show the object, in painting order.
inline std::vector<const rt::print::Item*> items_of(const rt::print::Page& page,
                                                    std::string_view object) {
    std::vector<const rt::print::Item*> out;
    for (const auto& it : page.items)
        if (it.object == object) out.push_back(&it);
    return out;
}

// The texts the object shows on the page.
inline std::vector<std::string> texts_of(const rt::print::Page& page, std::string_view object) {
    std::vector<std::string> out;
    for (const auto* it : items_of(page, object))
        out.push_back(it->text);
    return out;
}

}  // namespace printtest
