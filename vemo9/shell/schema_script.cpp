/*
 * Runs the SQL files held in the program as "schema" resources, statement by statement, up to the
 * first failure.
 */
#include "vemo9/shell/schema_script.h"

#include <stdexcept>

#include "runtime/db/script.h"
#include "runtime/sys/resources.h"

namespace vemo9 {

int run_schema_file(rt::db::Transaction& sqlca, std::string_view name) {
    auto text = rt::sys::find_resource("schema", name);
    if (!text) throw std::logic_error("schema file not compiled in: " + std::string(name));
    // Nothing is rolled back here: statements that ran before a failure are the caller's to undo.
    for (const auto& statement : rt::db::split_statements(*text))
        if (sqlca.execute_immediate(statement) != 0) return -1;
    return 0;
}

int run_schema(rt::db::Transaction& sqlca) {
    for (const auto& file : rt::sys::resources("schema"))
        if (run_schema_file(sqlca, file.name) != 0) return -1;
    return 0;
}

}  // namespace vemo9
