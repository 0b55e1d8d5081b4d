#pragma once
// The help lookup: the title and text of a help key (a window's class name, "w_main", or a
// fixed section key, "w_vuzo_lxpj") from table `window_h_t`, which comes with the database.
#include <string_view>

namespace vemo9 {

class Application;

// Sets app.v_title and app.v_help from the row of `window_h_t` whose `windowname` equals
// `as_key` exactly (no trimming, letter case counts). When no row matches, or the lookup
// fails, both keep what they held; nothing is shown. A null column gives an empty text.
void f_open_title(Application& app, std::string_view as_key);

}  // namespace vemo9
