// The display of stored choices on any stored text (records also come from imported
// packages): whatever the code columns hold, the handling of a row ends, writes only "1" into
// a box of a multi-choice group (the unit types "1" or "0"), and leaves keyword fields that
// hold no ";" and come out of item_14 in its order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/dw/datawindow.h"
#include "vemo9/library.h"
#include "vemo9_vuzo/library.h"
#include "vemo9_vuzo/query/coded_choices.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

constexpr std::string_view forms[] = {"d_vemo_cggk",         "d_vemo_cggk_jcll",
                                      "d_vemo_lxpjjl_query", "d_vemo_pjjl_jcll_query",
                                      "d_vemo_zscqcgyy",     "d_vemo_dywcdw"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool loaded = (vemo9::load(), vemo9_vuzo::load(), true);
    (void)loaded;
    if (size < 1) return 0;
    const std::string_view form = forms[data[0] % std::size(forms)];
    // The rest: one piece of text per stored column, pieces split at byte 0, drawn from an
    // alphabet of digits, ";" and blanks so that codes occur often.
    static const char* const alphabet[] = {"0", "1", "2", "3", "5", "7", "9", ";", " ", "词", ","};
    std::vector<std::string> pieces(1);
    for (std::size_t i = 1; i < size; ++i)
        if (data[i] == 0)
            pieces.emplace_back();
        else
            pieces.back() += alphabet[data[i] % std::size(alphabet)];

    rt::dw::DataStore dw{std::string(form)};
    const long row = dw.insert_row(0);
    std::size_t next = 0;
    for (const vemo9_vuzo::ChoiceBlock& block : vemo9_vuzo::coded_choice_blocks())
        for (const vemo9_vuzo::ChoiceStep& step : block.steps) {
            // The boxes read back are the handling's own.
            if (step.format == vemo9_vuzo::ChoiceFormat::ShowWhenTicked ||
                dw.definition().column_index(step.column) < 0)
                continue;
            const std::string& text = pieces[next++ % pieces.size()];
            dw.set_item(row, step.column,
                        text == "," ? rt::Value::null(rt::Type::Text) : rt::Value(text));
            // The boxes as the forms' queries give them, one blank each.
            for (const vemo9_vuzo::Choice& c : step.choices)
                if (c.target != step.column && dw.definition().column_index(c.target) >= 0)
                    dw.set_item(row, c.target, rt::Value(" "));
        }
    const rt::Value keywords = dw.definition().column_index("item_14") >= 0
                                   ? dw.get_item_string(row, "item_14")
                                   : rt::Value();
    vemo9_vuzo::show_coded_choices(dw, row, form);

    for (const vemo9_vuzo::ChoiceBlock& block : vemo9_vuzo::coded_choice_blocks())
        for (const vemo9_vuzo::ChoiceStep& step : block.steps) {
            using F = vemo9_vuzo::ChoiceFormat;
            if (step.format == F::ShowWhenTicked || dw.definition().column_index(step.column) < 0)
                continue;
            const bool boxes = step.format == F::TwoDigitList || step.format == F::OneDigitList ||
                               step.format == F::DigitPresence || step.format == F::SingleCode ||
                               step.format == F::SourceList;
            for (const vemo9_vuzo::Choice& c : step.choices) {
                if (dw.definition().column_index(c.target) < 0) continue;
                const rt::Value v = dw.get_item_string(row, c.target);
                if (boxes) check(!v.is_null() && (v.text() == " " || v.text() == "1"));
                if (step.format == F::WholeGroup)
                    check(!v.is_null() && (v.text() == " " || v.text() == "1" || v.text() == "0"));
            }
        }
    if (dw.definition().column_index("ztc1") >= 0) {
        std::size_t at = 0;
        const std::string all = keywords.is_null() ? std::string() : keywords.text();
        for (const char* field : {"ztc1", "ztc2", "ztc3", "ztc4", "ztc5"}) {
            const rt::Value v = dw.get_item_string(row, field);
            if (v.is_null()) continue;
            check(v.text().find(';') == std::string::npos);
            const std::size_t found = all.find(v.text(), at);
            check(found != std::string::npos);
            at = found + v.text().size();
        }
    }
    return 0;
}
