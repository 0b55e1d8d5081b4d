/*
 * Turns the code strings stored in a row into ticked boxes, texts and visible or hidden objects by
 * running tables of steps. The form's name selects blocks, a block lists steps, and a step joins a
 * source column, a format and the choices it can reach. show_coded_choices walks the tables and
 * reads the columns, and Run::step gives each format its meaning, so a new box for an existing
 * format needs a table entry and no code. Apart from WholeGroup, the formats that tick boxes only
 * write "1": a box whose code is absent keeps the value it had.
 */
#include "vemo9_vuzo/query/coded_choices.h"

#include <array>
#include <string>

#include "runtime/base/strings.h"
#include "vemo9_vuzo/editors/code_strings.h"

namespace vemo9_vuzo {

namespace {

using F = ChoiceFormat;

constexpr std::array<std::string_view, 2> overview_forms{"d_vemo_cggk", "d_vemo_cggk_jcll"};
// This form and the one in soft_overview are also in overview_forms, so each matches two blocks:
// the shared steps run first, then its own.
constexpr std::array<std::string_view, 1> applied_overview{"d_vemo_cggk"};
constexpr std::array<std::string_view, 1> soft_overview{"d_vemo_cggk_jcll"};
constexpr std::array<std::string_view, 2> project_forms{"d_vemo_lxpjjl_query",
                                                        "d_vemo_pjjl_jcll_query"};
constexpr std::array<std::string_view, 1> transfer_forms{"d_vemo_zscqcgyy"};
constexpr std::array<std::string_view, 2> first_unit_forms{"d_vemo_dywcdw", "d_vemo_dywcdw_jcll"};

// The target is the same column the step reads, so a null item_1 becomes "1" in place.
constexpr Choice secrecy_default[] = {{"1", "item_1"}};
// The codes stay empty because KeywordSplit goes by position: the first keyword goes to ztc1, the
// second to ztc2. split_keywords has five slots, so a sixth entry here would not be filled.
constexpr Choice keyword_fields[] = {
    {"", "ztc1"}, {"", "ztc2"}, {"", "ztc3"}, {"", "ztc4"}, {"", "ztc5"}};
// The codes have gaps (no "06", nothing from "11" to "19"), and a stored code without an entry
// ticks nothing. The box names drop the leading zero: "07" reaches hydm7.
constexpr Choice industries[] = {
    {"01", "hydm1"},  {"02", "hydm2"},  {"03", "hydm3"},  {"04", "hydm4"},  {"05", "hydm5"},
    {"07", "hydm7"},  {"08", "hydm8"},  {"09", "hydm9"},  {"10", "hydm10"}, {"20", "hydm20"},
    {"21", "hydm21"}, {"22", "hydm22"}, {"23", "hydm23"}, {"24", "hydm24"}, {"25", "hydm25"},
    {"26", "hydm26"}, {"27", "hydm27"}, {"28", "hydm28"}, {"29", "hydm29"}, {"30", "hydm30"}};
constexpr Choice high_tech_fields[] = {{"01", "gxjsdm1"},  {"03", "gxjsdm3"},  {"05", "gxjsdm5"},
                                       {"06", "gxjsdm6"},  {"07", "gxjsdm7"},  {"08", "gxjsdm8"},
                                       {"09", "gxjsdm9"},  {"10", "gxjsdm10"}, {"11", "gxjsdm11"},
                                       {"12", "gxjsdm12"}, {"13", "gxjsdm13"}};
// Names the column the step reads, so the shortened text replaces the stored one in the buffer.
constexpr Choice applied_form_cut[] = {{"", "item_123"}};
constexpr Choice social_goals[] = {{"01", "shjjmb1"},  {"02", "shjjmb2"},  {"03", "shjjmb3"},
                                   {"04", "shjjmb4"},  {"05", "shjjmb5"},  {"06", "shjjmb6"},
                                   {"07", "shjjmb7"},  {"08", "shjjmb8"},  {"09", "shjjmb9"},
                                   {"10", "shjjmb10"}, {"11", "shjjmb11"}, {"12", "shjjmb12"},
                                   {"13", "shjjmb13"}};
// In the order tested: with several sources the text of the last one found stays.
constexpr Choice project_sources[] = {{"01", "ktly1"},
                                      {"02", "ktly2", "部门计划"},
                                      {"03", "ktly3", "地方计划"},
                                      {"05", "ktly5", "部门基金"},
                                      {"06", "ktly6", "地方基金"},
                                      {"07", "ktly7", "国际合作"},
                                      {"08", "ktly8", "横向委托"},
                                      {"09", "ktly9", "民间基金"},
                                      {"10", "ktly10", "自选"},
                                      {"19", "ktly19", "其他"}};
constexpr Choice second_level_plan[] = {{"", "dfjhxs"}};
constexpr Choice nonuse_reasons[] = {
    {"1", "nouse1"}, {"2", "nouse2"}, {"3", "nouse3"}, {"4", "nouse4"}, {"5", "nouse5"}};
constexpr Choice stop_reasons[] = {
    {"1", "nouse2_1"}, {"2", "nouse2_2"}, {"3", "nouse2_3"}, {"4", "nouse2_4"}, {"5", "nouse2_5"}};
constexpr Choice cooperation_modes[] = {
    {"1", "hzzhfs1"}, {"2", "hzzhfs2"}, {"3", "hzzhfs3"}, {"4", "hzzhfs4"}};
constexpr Choice application_effects[] = {
    {"1", "yyxg1"}, {"2", "yyxg2"}, {"3", "yyxg3"}, {"4", "yyxg4"}};
// Box names follow the position here, not the code: "9" reaches zytj4. property_kinds and
// unit_types do likewise, whereas "9" in transfer_ways reaches tgxs9.
constexpr Choice transfer_channels[] = {
    {"1", "zytj1"}, {"2", "zytj2"}, {"3", "zytj3"}, {"9", "zytj4"}};
constexpr Choice government_support[] = {
    {"1", "zhzfzc1"}, {"2", "zhzfzc2"}, {"3", "zhzfzc3"}, {"4", "zhzfzc4"}, {"5", "zhzfzc5"}};
constexpr Choice unit_policy[] = {
    {"1", "dwzhzczc1"}, {"2", "dwzhzczc2"}, {"3", "dwzhzczc3"}, {"4", "dwzhzczc4"}};
// The old single kinds "2" and "4" stand for a patent; the boxes below still read the value
// as retrieved, so neither ticks one.
constexpr Choice old_property_kinds[] = {{"2", "item_51", "1;"}, {"4", "item_51", "1;"}};
constexpr Choice property_kinds[] = {{"1", "zscqxz1"}, {"3", "zscqxz2"}, {"9", "zscqxz3"}};
// Only the targets matter in this list and the next: ShowWhenTicked compares its column with "1"
// and treats all the listed objects alike.
constexpr Choice patent_fields[] = {{"", "t_14"}, {"", "item_51_2"}, {"", "t_15"},
                                    {"", "t_16"}, {"", "item_51_3"}, {"", "t_17"}};
constexpr Choice copyright_fields[] = {
    {"", "item_53_t"}, {"", "item_53"}, {"", "t_18"}, {"", "item_52"}};
constexpr Choice transfer_ways[] = {{"1", "tgxs1"}, {"2", "tgxs2"}, {"3", "tgxs3"},
                                    {"4", "tgxs4"}, {"5", "tgxs5"}, {"9", "tgxs9"}};
constexpr Choice unit_types[] = {
    {"1", "dwsx1"}, {"2", "dwsx2"}, {"3", "dwsx3"}, {"4", "dwsx4"}, {"9", "dwsx5"}};
constexpr Choice converted_institute[] = {{"1", "kyzzqy1"}, {"0", "kyzzqy2"}};

constexpr ChoiceStep overview_steps[] = {{"item_1", F::NullDefault, secrecy_default},
                                         {"item_14", F::KeywordSplit, keyword_fields},
                                         {"item_125", F::TwoDigitList, industries}};
constexpr ChoiceStep applied_overview_steps[] = {{"item_124_1", F::TwoDigitList, high_tech_fields},
                                                 {"item_123", F::FirstCharacter, applied_form_cut}};
constexpr ChoiceStep soft_overview_steps[] = {{"item_200", F::TwoDigitList, social_goals}};
constexpr ChoiceStep project_steps[] = {{"item_126", F::SourceList, project_sources, "dfjhbs"},
                                        {"item_41_1", F::CopyWhenSet, second_level_plan}};
// The order matters in two places. The two item_51 steps must stay neighbours, or the second would
// read the rewritten value. The ShowWhenTicked steps must follow the property_kinds step, since
// they read boxes it ticks: "1;" in item_51 ticks zscqxz1, and only then are the patent_fields
// objects shown.
constexpr ChoiceStep transfer_steps[] = {{"item_32_1", F::OneDigitList, nonuse_reasons},
                                         {"tyyyfl", F::SingleCode, stop_reasons},
                                         {"hzzhfs", F::DigitPresence, cooperation_modes},
                                         {"yyxg", F::DigitPresence, application_effects},
                                         {"zytj", F::DigitPresence, transfer_channels},
                                         {"zhzfzc", F::DigitPresence, government_support},
                                         {"dwzhzczc", F::DigitPresence, unit_policy},
                                         {"item_51", F::Rewrite, old_property_kinds},
                                         {"item_51", F::DigitPresence, property_kinds},
                                         {"zscqxz1", F::ShowWhenTicked, patent_fields},
                                         {"zscqxz2", F::ShowWhenTicked, copyright_fields},
                                         {"item_161", F::OneDigitList, transfer_ways}};
constexpr ChoiceStep first_unit_steps[] = {{"item_62", F::WholeGroup, unit_types},
                                           {"item_163", F::SingleCode, converted_institute}};

// The order here is the order of the run. The entries are spans over the arrays above and copy
// nothing, so those arrays must have static storage.
constexpr ChoiceBlock blocks[] = {
    {overview_forms, overview_steps},     {applied_overview, applied_overview_steps},
    {soft_overview, soft_overview_steps}, {project_forms, project_steps},
    {transfer_forms, transfer_steps},     {first_unit_forms, first_unit_steps}};

// One run on one row of the form.
struct Run {
    rt::dw::DataWindow& dw;
    long row;

    rt::Value read(std::string_view column) const { return dw.get_item_string(row, column); }
    void write(std::string_view column, const rt::Value& v) const { dw.set_item(row, column, v); }
    void tick(std::string_view box) const { write(box, rt::Value("1")); }

    void split_keywords(const rt::Value& stored, std::span<const Choice> fields) const {
        std::array<rt::Value, 5> keywords;
        // Every slot starts as null, so fields without a keyword are written as null and keep no
        // earlier text. A null column clears all five this way.
        keywords.fill(rt::Value::null(rt::Type::Text));
        if (!stored.is_null()) {
            std::string rest = stored.text();
            std::size_t n = 0;
            for (auto p = rest.find(';'); p != std::string::npos; p = rest.find(';'), ++n) {
                if (n < 4) keywords[n] = rt::Value(rest.substr(0, p));
                rest.erase(0, p + 1);
            }
            // The text after the last ";" counts as a keyword too: "a;b" gives "a", "b" and three
            // nulls. "a;b;" gives the same, because nothing is left after the closing separator.
            // An empty part between two separators keeps its place as an empty text.
            if (!rest.empty() && n < 5) keywords[n] = rt::Value(rest);
        }
        for (std::size_t i = 0; i < fields.size() && i < keywords.size(); ++i)
            write(fields[i].target, keywords[i]);
    }

    void step(const ChoiceStep& s, const rt::Value& stored) const {
        // Null and empty text look alike from here on; a format that has to tell them apart tests
        // `stored` itself.
        const std::string text = stored.is_null() ? std::string() : stored.text();
        const auto contains = [&](std::string_view code) {
            return text.find(code) != std::string::npos;
        };
        switch (s.format) {
            // The two list formats differ only in the width of the codes in their tables, so one
            // test serves both: "01;07;" in item_125 ticks hydm1 and hydm7.
            case F::TwoDigitList:
            case F::OneDigitList:
                for (const Choice& c : s.choices)
                    if (holds_code(stored, c.code)) tick(c.target);
                return;
            case F::SourceList:
                for (const Choice& c : s.choices)
                    if (holds_code(stored, c.code)) {
                        tick(c.target);
                        // A source without a text, such as "01", leaves the field alone. With
                        // "02;05;" both boxes are ticked, and the field first gets "部门计划" and then
                        // "部门基金", which stays.
                        if (!c.text.empty()) write(s.text_field, rt::Value(c.text));
                    }
                return;
            case F::DigitPresence:
                if (stored.is_null()) return;
                // "13" and "1;3;" tick the same boxes. This holds only while the codes are single
                // digits, since any digit found in the text counts as a code of its own.
                for (const Choice& c : s.choices)
                    if (contains(c.code)) tick(c.target);
                return;
            case F::SingleCode:
                if (stored.is_null()) return;
                for (const Choice& c : s.choices)
                    if (text == c.code) tick(c.target);
                return;
            case F::WholeGroup:
                if (stored.is_null()) return;
                for (const Choice& c : s.choices)
                    if (text == c.code) {
                        // The matching entry is recognised by its address, which works because
                        // both loops refer into the same span. With "9" in item_62, dwsx5 gets "1"
                        // and the other four get "0"; a value that matches no code leaves the
                        // whole group untouched.
                        for (const Choice& other : s.choices)
                            write(other.target, rt::Value(&other == &c ? "1" : "0"));
                        return;
                    }
                return;
            case F::NullDefault:
                // Uses the first choice alone, as FirstCharacter and CopyWhenSet do, so a step
                // with one of these formats needs at least one entry. An empty text is not null
                // and stays as it is.
                if (stored.is_null()) write(s.choices[0].target, rt::Value(s.choices[0].code));
                return;
            case F::KeywordSplit:
                split_keywords(stored, s.choices);
                return;
            case F::FirstCharacter:
                // "2;3;" becomes "2", while a text without ";" stays whole. Null has become the
                // empty text above and so changes nothing.
                if (contains(";")) write(s.choices[0].target, rt::Value(rt::leftw(text, 1)));
                return;
            case F::CopyWhenSet:
                // A null column leaves the target with whatever it holds.
                if (!stored.is_null()) write(s.choices[0].target, stored);
                return;
            case F::Rewrite:
                if (stored.is_null()) return;
                // `text` is a copy taken before the write, so the "1;" written for "2" is not
                // itself compared with the codes that follow.
                for (const Choice& c : s.choices)
                    if (text == c.code) write(c.target, rt::Value(c.text));
                return;
            case F::ShowWhenTicked:
                // Visibility is set in both directions, so any value other than "1", null
                // included, hides the objects. The call is given an object name and no row.
                for (const Choice& c : s.choices)
                    dw.set_object_visible(c.target, text == "1");
                return;
        }
    }
};

}  // namespace

std::span<const ChoiceBlock> coded_choice_blocks() {
    return blocks;
}

void show_coded_choices(rt::dw::DataWindow& dw, long row, std::string_view form) {
    const Run run{dw, row};
    for (const ChoiceBlock& block : blocks) {
        bool applies = false;
        // The names are compared exactly, and the search goes on after a match because a form can
        // belong to several blocks.
        for (std::string_view f : block.forms)
            applies = applies || f == form;
        if (!applies) continue;
        // A column that several steps read is read once, before the first of them writes it:
        // the kinds of property are ticked from item_51 as retrieved, not as rewritten.
        std::string_view last_column;
        rt::Value stored;
        for (const ChoiceStep& s : block.steps) {
            // Only neighbouring steps share a read: a column that comes back after a different one
            // is read again, with whatever has been written to it meanwhile. ShowWhenTicked reads
            // afresh in any case, because it has to see the present state of a box that may just
            // have been ticked. The first step of a block finds last_column empty and therefore
            // reads.
            if (s.column != last_column || s.format == F::ShowWhenTicked) {
                stored = run.read(s.column);
                last_column = s.column;
            }
            run.step(s, stored);
        }
    }
}

}  // namespace vemo9_vuzo
