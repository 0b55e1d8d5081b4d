#pragma once
// Qt's keys as scripts see them.
#include <optional>

#include "runtime/ui/keys.h"

namespace qtfront {

// The runtime key of a Qt key (Qt::Key), or nullopt for the modifier keys themselves.
std::optional<rt::ui::Key> to_key(int qt_key);

}  // namespace qtfront
