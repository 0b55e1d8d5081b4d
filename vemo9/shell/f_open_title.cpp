/*
 * Looks up the key with one bound-parameter query that writes straight into the application
 * object; the query's result is not passed on to the caller.
 */
#include "vemo9/shell/f_open_title.h"

#include <string>

#include "runtime/ui/function_registry.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

void f_open_title(rt::ui::Session& session, std::string_view as_key) {
    auto& app = session.app<Application>();
    app.sqlca.select_into("select title, help from window_h_t where windowname = ?",
                          {std::string(as_key)}, app.v_title, app.v_help);
}
RT_FUNCTION(f_open_title);

}  // namespace vemo9
