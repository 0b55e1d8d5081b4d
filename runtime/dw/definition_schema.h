#pragma once
// The names a definition's expressions may use (its columns, computed fields and retrieval
// arguments, with their kinds), as the expression language binds them.
#include "runtime/dw/definition.h"
#include "runtime/dw/expr/schema.h"

namespace rt::dw {

expr::Kind kind_of(const ColumnType& t);
expr::Schema schema_of(const Definition& d);

}  // namespace rt::dw
