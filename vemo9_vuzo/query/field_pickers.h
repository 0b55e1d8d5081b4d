#pragma once
// The two-list field pickers of the query outputs: the column save-as dialog and the bulletin
// item choice share the mechanics of FieldLists (records/field_lists.h) with the Delete key on;
// what differs between them is given here.
#include "runtime/dw/row.h"
#include "vemo9_vuzo/records/field_lists.h"

namespace vemo9_vuzo {

struct FieldPicker {
    const char* available_object;  // the left list's object, also that of the full copy dw_1_bf
    const char* chosen_object;     // the right list's object
    bool chosen_first;             // tab order: the right list before the left one
    const char* caption;           // of the frame around both lists
    // The buffer of the left list that a Delete in the right list discards from as well.
    rt::dw::Buffer discard_buffer;
};

inline constexpr FieldPicker selitem_saveas_picker{
    "d_fields", "d_fields", false, "请拖动要保存的项目字段到右边栏中", rt::dw::Buffer::Delete};
inline constexpr FieldPicker sele_gbitem_picker{"d_fields_gbitem", "d_fields_selected_gbitem", true,
                                                "请按照您要的顺序拖动项目字段到右边栏中",
                                                rt::dw::Buffer::Delete};

// The drag icons of both pickers: the design-time picture at first, then the bare names.
inline const FieldLists::Icons field_picker_icons{
    .idle = "c:\\vemo\\row.ico", .row = "row.ico", .rows = "rows.ico"};

}  // namespace vemo9_vuzo
