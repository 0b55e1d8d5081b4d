// The field events of the section form: a change runs the rules of the form's group and the
// changed column, the read of the row turns the stored code strings into the form's boxes.
#include <array>
#include <string>
#include <string_view>

#include "runtime/base/script_error.h"
#include "runtime/base/strings.h"
#include "vemo9_vuzo/editors/section_code_groups.h"
#include "vemo9_vuzo/editors/section_save.h"
#include "vemo9_vuzo/editors/w_single_input.h"

namespace vemo9_vuzo {

namespace {

constexpr std::string_view project_a = "d_vemo_lxpjjl";
constexpr std::string_view project_s = "d_vemo_pjjl_jcll";
constexpr std::string_view property = "d_vemo_zscqcgyy";
constexpr std::string_view first_unit_a = "d_vemo_dywcdw";
constexpr std::string_view first_unit_s = "d_vemo_dywcdw_jcll";

constexpr std::array<std::string_view, 6> patent_fields = {"t_14", "item_51_2", "t_15",
                                                           "t_16", "item_51_3", "t_17"};
constexpr std::array<std::string_view, 8> software_fields = {
    "item_53_t", "item_53", "t_18", "item_52", "item_53_a", "item_52_a", "item_53_b", "item_52_b"};

// The benefit figures, in the order the status rule clears them; status "2" clears the first
// seven.
constexpr std::array<std::string_view, 10> benefit_figures = {
    "item_45",  "item_150", "item_151_1", "item_152_1", "item_153",
    "item_154", "item_162", "hzzhsr",     "jirgzj",     "zwzhxyzsr"};
constexpr std::size_t stop_cleared_figures = 7;

constexpr std::array<std::string_view, 4> cooperation_boxes = {"hzzhfs1", "hzzhfs2", "hzzhfs3",
                                                               "hzzhfs4"};

std::string form_of(const str_parm& parm) {
    return rt::trim(parm.s_datawindow);
}

bool project_form(std::string_view form) {
    return form == project_a || form == project_s;
}

bool first_unit_form(std::string_view form) {
    return form == first_unit_a || form == first_unit_s;
}

// A rule's visibility: an object the loaded form lacks stops the event there.
void set_visible(rt::dw::DataWindow& dw, std::string_view object, bool shown) {
    if (dw.set_object_visible(object, shown) == -1)
        throw rt::ScriptError("数据窗口中没有对象 " + std::string(object));
}

void fill_boxes(rt::dw::DataWindow& dw, long row, std::span<const GroupBox> boxes,
                std::string_view ticked) {
    for (const GroupBox& box : boxes)
        dw.set_item(row, box.column, rt::Value(box.column == ticked ? "1" : "0"));
}

}  // namespace

int w_single_input::item_changed(long row) {
    l_tag = 1;
    const std::string form = form_of(lstr_parm);
    if (form == property) property_changed(row);
    if (project_form(form)) return project_changed(row);
    if (first_unit_form(form)) first_unit_changed(row);
    return 0;
}

void w_single_input::property_changed(long row) {
    const rt::Value text(dw_1.get_text());
    if (dw_1.get_column_name() == "item_32") status_changed(row, text);
    if (dw_1.get_column_name() == "zscqxz1") show_patent_fields(is_text(text, "1"));
    if (dw_1.get_column_name() == "zscqxz2") show_software_fields(is_text(text, "1"));
    if (dw_1.get_column_name() == "item_160") reason_changed(row, false, text);
    if (dw_1.get_column_name() == "tyyyfl2") reason_changed(row, true, text);
    if (dw_1.get_column_name() == "item_161") transfer_mode_changed(row, text);
    if (dw_1.get_column_name() == "zscqxz1") {
        const bool ticked = is_text(text, "1");
        cb_zlqk.visible(ticked);
        if (ticked) cb_zlqk.clicked.trigger();
    }
}

// The unit attribute and the yes/no pair of a converted institute are single choices; a
// ticked attribute empties the ownership type, to be chosen afresh.
void w_single_input::first_unit_changed(long row) {
    const std::string column = dw_1.get_column_name();
    for (const CodeGroup* group : {&unit_attribute, &converted_institute})
        for (const GroupBox& box : group->boxes) {
            if (box.column != column) continue;
            if (dw_1.get_text() != "1") return;
            for (const GroupBox& other : group->boxes)
                if (other.column != column) dw_1.set_item(row, other.column, rt::Value("0"));
            if (group == &unit_attribute) dw_1.set_item(row, "item_41_3", rt::Value(""));
            return;
        }
}

void w_single_input::status_changed(long row, const rt::Value& status) {
    const rt::Value no_number = rt::Value::null(rt::Type::Long);
    std::size_t figures = 0;
    const CodeGroup* reasons = nullptr;
    std::string_view detail;
    if (is_text(status, "1") || is_text(status, "4") || is_text(status, "5")) {
        reasons = &nonuse_reasons;
        detail = "item_160";
    } else if (is_text(status, "3")) {
        figures = benefit_figures.size();
        reasons = &stop_reasons;
        detail = "tyyyfl2";
    } else if (is_text(status, "2")) {
        figures = stop_cleared_figures;
        reasons = &nonuse_reasons;
        detail = "item_160";
    } else {
        return;
    }
    for (std::size_t i = 0; i < figures; ++i)
        dw_1.set_item(row, benefit_figures[i], no_number);
    fill_boxes(dw_1, row, reasons->boxes, "");
    dw_1.set_item(row, detail, rt::Value(""));
}

void w_single_input::reason_changed(long row, bool stopping_use, const rt::Value& reason) {
    const CodeGroup& member = stopping_use ? stop_reasons : nonuse_reasons;
    if (is_text(reason, " ")) {
        fill_boxes(dw_1, row, member.boxes, "");
        return;
    }
    if (reason.is_null() || reason.text().empty()) return;
    const std::string_view group = std::string_view(reason.text()).substr(0, 1);
    for (const GroupBox& box : member.boxes)
        if (box.code == group) {
            fill_boxes(dw_1, row, member.boxes, box.column);
            return;
        }
}

void w_single_input::transfer_mode_changed(long row, const rt::Value& mode) {
    if (mode.is_null() || mode.text() == "7") return;
    for (std::string_view box : cooperation_boxes)
        dw_1.set_item(row, box, rt::Value("0"));
}

void w_single_input::show_patent_fields(bool shown) {
    for (std::string_view object : patent_fields)
        set_visible(dw_1, object, shown);
}

void w_single_input::show_software_fields(bool shown) {
    for (std::string_view object : software_fields)
        set_visible(dw_1, object, shown);
}

int w_single_input::row_read(long row) {
    const std::string form = form_of(lstr_parm);
    if (project_form(form)) read_project(row);
    if (form == property) read_property(row);
    if (first_unit_form(form)) read_first_unit(row);
    return 0;
}

void w_single_input::read_project(long row) {
    unpack_group(dw_1, row, project_source, dw_1.get_item_string(row, project_source.stored), dfjh);
    const rt::Value plan_class = dw_1.get_item_string(row, "item_41_1");
    if (!plan_class.is_null()) dw_1.set_item(row, "dfjhxs", plan_class);
}

void w_single_input::read_property(long row) {
    std::string unused;
    mitem_32_1 = dw_1.get_item_string(row, nonuse_reasons.stored);
    unpack_group(dw_1, row, nonuse_reasons, mitem_32_1, unused);
    mtyyyfl = dw_1.get_item_string(row, stop_reasons.stored);
    unpack_group(dw_1, row, stop_reasons, mtyyyfl, unused);
    for (const CodeGroup* group : {&cooperation_modes, &application_effects, &transfer_channels,
                                   &government_support, &unit_policy})
        unpack_group(dw_1, row, *group, dw_1.get_item_string(row, group->stored), unused);
    yitem_51 = dw_1.get_item_string(row, property_kinds.stored);
    // The older single codes "2" and "4" were patents: read as "1;", so that the patent box,
    // its fields and the patent list stay reachable and the next save keeps the kind.
    rt::Value kinds = yitem_51;
    if (is_text(kinds, "2") || is_text(kinds, "4")) {
        kinds = rt::Value("1;");
        dw_1.set_item(row, property_kinds.stored, kinds);
    }
    cb_zlqk.visible(!kinds.is_null() && kinds.text().find('1') != std::string::npos);
    unpack_group(dw_1, row, property_kinds, kinds, unused);
    show_patent_fields(is_text(dw_1.get_item_string(row, "zscqxz1"), "1"));
    show_software_fields(is_text(dw_1.get_item_string(row, "zscqxz2"), "1"));
}

void w_single_input::read_first_unit(long row) {
    std::string unused;
    unpack_group(dw_1, row, unit_attribute, dw_1.get_item_string(row, unit_attribute.stored),
                 unused);
    unpack_group(dw_1, row, converted_institute,
                 dw_1.get_item_string(row, converted_institute.stored), unused);
}

}  // namespace vemo9_vuzo
