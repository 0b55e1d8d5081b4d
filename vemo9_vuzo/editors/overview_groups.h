#pragma once
// The three check-box groups of the overview forms, each stored in one code column of the
// record and taking one choice: industry (`item_125`, both forms), high-tech field
// (`item_124_1`, applied technology) and social-economic goal (`item_200`, soft science and
// basic theory). Members in the order the single-choice rule tests them; `gxjsdm2` and
// `gxjsdm4` are members without a code and without a place on the form.
#include <span>

#include "runtime/dw/datawindow.h"
#include "vemo9_vuzo/editors/code_strings.h"

namespace vemo9_vuzo {

inline constexpr CodeBox industry_group[] = {
    {"hydm1", "01"},  {"hydm2", "02"},  {"hydm3", "03"},  {"hydm4", "04"},  {"hydm5", "05"},
    {"hydm7", "07"},  {"hydm20", "20"}, {"hydm8", "08"},  {"hydm21", "21"}, {"hydm9", "09"},
    {"hydm10", "10"}, {"hydm22", "22"}, {"hydm23", "23"}, {"hydm24", "24"}, {"hydm25", "25"},
    {"hydm26", "26"}, {"hydm27", "27"}, {"hydm28", "28"}, {"hydm29", "29"}, {"hydm30", "30"}};

inline constexpr CodeBox high_tech_group[] = {
    {"gxjsdm1", "01"}, {"gxjsdm2", ""},    {"gxjsdm3", "03"},  {"gxjsdm4", ""},
    {"gxjsdm5", "05"}, {"gxjsdm6", "06"},  {"gxjsdm7", "07"},  {"gxjsdm8", "08"},
    {"gxjsdm9", "09"}, {"gxjsdm10", "10"}, {"gxjsdm11", "11"}, {"gxjsdm12", "12"},
    {"gxjsdm13", "13"}};

inline constexpr CodeBox social_goal_group[] = {
    {"shjjmb1", "01"}, {"shjjmb2", "02"},  {"shjjmb3", "03"},  {"shjjmb4", "04"},
    {"shjjmb5", "05"}, {"shjjmb6", "06"},  {"shjjmb7", "07"},  {"shjjmb8", "08"},
    {"shjjmb9", "09"}, {"shjjmb10", "10"}, {"shjjmb11", "11"}, {"shjjmb12", "12"},
    {"shjjmb13", "13"}};

// The single-choice rule, inside the form's itemchanged: when the current column is a member
// of `group` and the text being entered is "1", every other member of `row` becomes "0". The
// column name and the text are read once; nothing else changes, and a form without the
// group's columns is left alone.
void keep_single_choice(rt::dw::DataWindow& dw, long row, std::span<const CodeBox> group);

}  // namespace vemo9_vuzo
