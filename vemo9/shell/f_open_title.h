#pragma once
// The help lookup: the title and text of a help key (a window's class name, "w_main", or a
// fixed section key, "w_vuzo_lxpj") from table `window_h_t`, which comes with the database.
// Registered by name, so the other library calls it as
//   rt::ui::function<void(rt::ui::Session&, std::string_view)>("f_open_title")(session(), key);
#include <string_view>

#include "runtime/ui/session.h"

namespace vemo9 {

// Sets v_title and v_help of the run's application object from the row of `window_h_t` whose
// `windowname` equals `as_key` exactly (no trimming, letter case counts). When no row matches,
// or the lookup fails, both keep what they held; nothing is shown. A null column gives an
// empty text.
void f_open_title(rt::ui::Session& session, std::string_view as_key);

}  // namespace vemo9
