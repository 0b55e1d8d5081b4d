// Any text given to the expression parser: no crash, no hang, and whatever parses renders back
// to text that parses to the same tree; whatever binds evaluates, over rows with nulls.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/dw/expr/sort.h"
#include "tests/runtime/dw/expr/rows_fixture.h"

namespace {

// Built on the first call and shared by every later input. Row 1 holds quotes and the LIKE
// wildcards as data; row 2 is added empty, so its columns are null.
const expr_test::Rows& rows() {
    static const expr_test::Rows r = [] {
        expr_test::Rows r;
        r.column("item_3", expr_test::Kind::Text);
        r.column("item_149", expr_test::Kind::Number);
        r.column("item_121", expr_test::Kind::Date);
        r.column("a", expr_test::Kind::Text);
        r.argument("p_city", expr_test::Kind::Text, rt::Value("北京"));
        r.schema.add_computed("xh", expr_test::Kind::Number);
        r.add_row({{"item_3", rt::Value("成果'\"")},
                   {"item_149", rt::Value(*rt::Decimal::parse("100.5"))},
                   {"item_121", rt::Value(*rt::Date::make(2005, 1, 1))},
                   {"a", rt::Value("%_")}});
        r.add_row({});
        r.edit = "12";
        return r;
    }();
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rt::dw::expr;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto& r = rows();
    if (auto tree = parse(text)) {
        std::string once = render(*tree);
        auto again = parse(once);
        // Rendering must be a fixed point: the rendered text parses to an equal tree and renders
        // to the same text again. The trap makes a mismatch count as a crash.
        if (!again || !(*again == *tree) || render(*again) != once) __builtin_trap();
        if (auto e = bind(*tree, r.schema)) {
            // Rows count from 1, so row 0 evaluates with no current row.
            for (std::int64_t row = 0; row <= 2; ++row) {
                rt::Value v = e->eval(r, row);
                // test() may be true only for a Bool that is true; a null or a value of another
                // type counts as false.
                if (e->test(r, row) != (v.type() == rt::Type::Bool && !v.is_null() && v.boolean()))
                    __builtin_trap();
            }
        }
    }
    // The same bytes are also tried as a sort specification, whose keys only have to evaluate.
    if (auto keys = compile_sort(text, r.schema))
        for (const auto& k : *keys)
            (void)k.key.eval(r, 1);
    return 0;
}
