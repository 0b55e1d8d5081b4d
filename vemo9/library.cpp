#include "vemo9/library.h"

namespace vemo9 {
void load() {}
}  // namespace vemo9
