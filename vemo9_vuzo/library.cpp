#include "vemo9_vuzo/library.h"

namespace vemo9_vuzo {
void load() {}
}  // namespace vemo9_vuzo
