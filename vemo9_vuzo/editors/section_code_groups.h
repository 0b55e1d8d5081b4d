#pragma once
// The multi-choice groups of the section forms: which stored column of vemo each group reads,
// how its codes are tested, and the box each code ticks. The read of a section's row ticks
// the boxes from them; the save packs the boxes back by the same table.
#include <span>
#include <string>
#include <string_view>

#include "runtime/base/value.h"
#include "runtime/dw/datawindow.h"

namespace vemo9_vuzo {

enum class CodeTest {
    Occurs,      // the code followed by ";" occurs in the stored text
    OccursBare,  // the bare digit occurs in the stored text
    Equals,      // the stored text is exactly the code; only the first equal code ticks
};

// Whether `stored` holds `code` by the test (a null text holds nothing).
bool test_holds(CodeTest test, const rt::Value& stored, std::string_view code);

// What a true test does beside ticking its box.
enum class CodeEffect {
    None,
    ProjectSource,  // the caption into dfjhbs, the code without ";" kept as the pending source
    OnlyBox,        // "0" into every other box of the group
};

struct GroupBox {
    std::string_view column;
    std::string_view code;
    std::string_view caption;
};

struct CodeGroup {
    std::string_view stored;
    CodeTest test;
    CodeEffect effect;
    std::span<const GroupBox> boxes;
};

// The project source (item_126), the two reason groups, the four transfer groups, the kinds
// of intellectual property (item_51), the unit attribute (item_62) and item_163.
extern const CodeGroup project_source;
extern const CodeGroup nonuse_reasons;
extern const CodeGroup stop_reasons;
extern const CodeGroup cooperation_modes;
extern const CodeGroup application_effects;
extern const CodeGroup transfer_channels;
extern const CodeGroup government_support;
extern const CodeGroup unit_policy;
extern const CodeGroup property_kinds;
extern const CodeGroup unit_attribute;
extern const CodeGroup converted_institute;

// Ticks in `row` the boxes of `group` whose test holds on `stored`; a ProjectSource effect
// writes dfjhbs and sets `source` to the code without ";".
void unpack_group(rt::dw::DataWindow& dw, long row, const CodeGroup& group, const rt::Value& stored,
                  std::string& source);

// The save's packing of a group's boxes of `row` (ticked: exactly "1"), in the group's order:
// every ticked box's code followed by ";" ("1;3;"), or the bare code of the last ticked box
// (a single choice whose last box wins); "" when no box is ticked.
std::string ticked_codes(const rt::dw::DataWindow& dw, long row, const CodeGroup& group);
std::string last_ticked_code(const rt::dw::DataWindow& dw, long row, const CodeGroup& group);

}  // namespace vemo9_vuzo
