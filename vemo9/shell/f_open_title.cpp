#include "vemo9/shell/f_open_title.h"

#include <string>

#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

void f_open_title(Application& app, std::string_view as_key) {
    app.sqlca.select_into("select title, help from window_h_t where windowname = ?",
                          {std::string(as_key)}, app.v_title, app.v_help);
}

}  // namespace vemo9
