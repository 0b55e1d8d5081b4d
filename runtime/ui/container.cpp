/*
 * Searches by name depth first in creation order, testing each control before its contents; the
 * first match wins.
 */
#include "runtime/ui/container.h"

#include "runtime/ui/control.h"

namespace rt::ui {

Control* Container::find(std::string_view name) const {
    for (Control* c : children_) {
        if (c->name() == name) return c;
        if (auto* inner = dynamic_cast<Container*>(c))
            if (Control* found = inner->find(name)) return found;
    }
    return nullptr;
}

}  // namespace rt::ui
