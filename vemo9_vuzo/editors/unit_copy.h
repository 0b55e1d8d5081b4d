#pragma once
// Copying a unit's attributes into a record's row. A value wider than the record's column is
// not copied (nothing is cut); the others are, and one notice names the unit and the fields
// left out, by their captions on the unit detail form.
#include <string>
#include <vector>

#include "runtime/base/value.h"
#include "runtime/dw/datawindow.h"
#include "runtime/ui/session.h"

namespace vemo9_vuzo {

struct UnitField {
    const char* column;   // the record's column
    const char* caption;  // the field's caption on the unit detail form
    rt::Value value;
};

// Writes each value into its column of `row` of `dw`, in order; then, when any was left out,
// "系统提示": "单位“<unit_name>”的<captions joined by
// 、>超出了库中所能接受的长度，未复制到成果中！".
void copy_unit_fields(rt::ui::Session& session, rt::dw::DataWindow& dw, long row,
                      const std::vector<UnitField>& fields, const std::string& unit_name);

}  // namespace vemo9_vuzo
