#include "control_fixture.h"

namespace dwctltest {

RT_WINDOW(w_t_grid);

}  // namespace dwctltest
