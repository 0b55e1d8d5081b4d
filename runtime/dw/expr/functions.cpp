/*
 * Holds the functions that expressions call by name and the table that finds them. The table is
 * filled with the built-in entries on first use; later additions go through the same add and
 * cannot replace an entry. Each entry pairs a plain function pointer with the rules for calling
 * it, so the bodies count on the number of arguments, their kinds and the null rule having been
 * applied beforehand. What a body needs beyond its arguments comes from Env, and the entry's
 * Depends flags must name it, or the result could be computed once at bind time and kept.
 */
#include "runtime/dw/expr/functions.h"

#include "runtime/base/convert.h"
#include "runtime/base/datetime.h"
#include "runtime/base/format.h"
#include "runtime/base/strings.h"

namespace rt::dw::expr {
namespace {

constexpr Kind text = Kind::Text, number = Kind::Number, dated = Kind::Date | Kind::DateTime;

// A whole number from a number argument; decimals are cut toward zero.
std::int64_t whole(const Value& v) {
    // Whatever is not a Long is read as a Decimal, so the caller must already have ruled out null,
    // text and the other types.
    return v.type() == Type::Long ? v.as_long() : v.as_decimal().to_long_truncated();
}

// Text is tried as a date first and then as a datetime, whose time of day is dropped. Text that is
// neither gives a null Date, not an error.
Value as_date(const Value& v) {
    if (v.type() != Type::Text) return Value(v.date());
    if (auto d = Date::parse(v.text())) return Value(*d);
    if (auto dt = DateTime::parse(v.text())) return Value(dt->date);
    return Value::null(Type::Date);
}

// Returns nullopt for no objection. A null literal or one that is not text passes, because there
// is nothing to parse; the parsed value itself is thrown away and built again at evaluation.
template <class T>
std::optional<std::string> check_parse(const Value& literal, const char* what) {
    if (literal.type() != Type::Text || literal.is_null() || T::parse(literal.text()))
        return std::nullopt;
    return "“" + literal.text() + "”不是有效的" + what;
}

// Accepts datetime text as well, matching as_date; with check_parse<Date> alone, a literal that
// evaluates properly could be refused at bind time.
std::optional<std::string> check_date(const Value& v) {
    if (v.type() == Type::Text && !v.is_null() && DateTime::parse(v.text())) return std::nullopt;
    return check_parse<Date>(v, "日期");
}

// Entries are positional in the order of Function's fields: name, least and most arguments,
// parameter kinds, result kind, fn, null_gives_null, depends, check_literal. The result of add is
// not looked at here, so each name must be new: a second entry under a used name would be dropped
// silently.
Registry make_builtins() {
    Registry r;
    auto add = [&r](Function f) { r.add(std::move(f)); };

    add({"len", 1, 1, {text}, number, [](Args a, const Env&) {
             return Value(rt::len(a[0]->text()));
         }});
    add({"trim", 1, 1, {text}, text, [](Args a, const Env&) {
             return Value(rt::trim(a[0]->text()));
         }});
    add({"upper", 1, 1, {text}, text, [](Args a, const Env&) {
             return Value(rt::upper(a[0]->text()));
         }});
    add({"lower", 1, 1, {text}, text, [](Args a, const Env&) {
             return Value(rt::lower(a[0]->text()));
         }});
    add({"left", 2, 2, {text, number}, text, [](Args a, const Env&) {
             return Value(rt::left(a[0]->text(), whole(*a[1])));
         }});
    add({"right", 2, 2, {text, number}, text, [](Args a, const Env&) {
             return Value(rt::right(a[0]->text(), whole(*a[1])));
         }});
    // The kinds list has two entries for up to three arguments; the last one, number, also covers
    // the length.
    add({"mid", 2, 3, {text, number}, text, [](Args a, const Env&) {
             if (a.size() == 2) return Value(rt::mid(a[0]->text(), whole(*a[1])));
             return Value(rt::mid(a[0]->text(), whole(*a[1]), whole(*a[2])));
         }});
    // Without a third argument the search starts at 1.
    add({"pos", 2, 3, {text, text, number}, number, [](Args a, const Env&) {
             std::int64_t start = a.size() == 3 ? whole(*a[2]) : 1;
             return Value(rt::pos(a[0]->text(), a[1]->text(), start));
         }});
    // string(x) is the default text; string(x, format) renders under a display format.
    add({"string", 1, 2, {Kind::Any, text}, text, [](Args a, const Env&) {
             return Value(a.size() == 1 ? rt::string(*a[0]) : rt::string(*a[0], a[1]->text()));
         }});

    // The trailing false turns null_gives_null off. With it on, a null argument would make the
    // result null and this function could never answer true.
    add({"isnull",
         1,
         1,
         {},
         Kind::Bool,
         [](Args a, const Env&) { return Value(a[0]->is_null()); },
         false});
    add({"isnumber",
         1,
         1,
         {text},
         Kind::Bool,
         [](Args a, const Env&) {
             // With null_gives_null off, the body must test for null and for the type itself
             // before it reads the text. A null therefore gives false, not null.
             return Value(!a[0]->is_null() && a[0]->type() == Type::Text &&
                          rt::isnumber(a[0]->text()));
         },
         false});
    // Non-numeric text gives null, so that a rule "isnull(x) or number(x) >= 0" refuses it.
    add({"number", 1, 1, {text | number}, number, [](Args a, const Env&) {
             // A Long or Decimal goes back as it came, so its type and decimals are kept.
             if (a[0]->type() != Type::Text) return *a[0];
             return Value(rt::number(a[0]->text()));
         }});
    // Text is parsed as a decimal and then cut, so "12.7" gives 12; text that is no number gives a
    // null Long.
    add({"integer", 1, 1, {text | number}, number, [](Args a, const Env&) {
             if (a[0]->type() != Type::Text) return Value(whole(*a[0]));
             auto d = rt::number(a[0]->text());
             return d ? Value(d->to_long_truncated()) : Value::null(Type::Long);
         }});
    // Colours as the layouts store them: red + 256 * green + 65536 * blue.
    add({"rgb", 3, 3, {number}, number, [](Args a, const Env&) {
             // Three 64-bit arguments, one of them times 65536, can exceed 64 bits, so the sum is
             // formed in 128 bits and tested before narrowing. For rgb(1, 2, 3) it is 1 + 512 +
             // 196608 = 197121. The parts are not limited to 0..255: rgb(256, 0, 0) equals rgb(0,
             // 1, 0).
             __extension__ using i128 = __int128;
             i128 c = i128{whole(*a[0])} + i128{whole(*a[1])} * 256 + i128{whole(*a[2])} * 65536;
             if (c > INT64_MAX || c < INT64_MIN) return Value::null(Type::Long);
             return Value(static_cast<std::int64_t>(c));
         }});

    // Takes either one text, date or datetime, or three numbers. The argument limits also let two
    // arguments through, and the body answers those with null.
    add({"date",
         1,
         3,
         {text | dated | number, number},
         Kind::Date,
         [](Args a, const Env&) {
             // A single number is accepted by the parameter kinds, which must allow a year in
             // first place, but alone it names no date and gives null.
             if (a.size() == 1)
                 return a[0]->type() == Type::Long || a[0]->type() == Type::Decimal
                            ? Value::null(Type::Date)
                            : as_date(*a[0]);
             if (a.size() != 3 || !a[0]->is_number()) return Value::null(Type::Date);
             auto year = whole(*a[0]), month = whole(*a[1]), day = whole(*a[2]);
             // The bounds are tested on the 64-bit values before the casts to int. Otherwise a
             // year such as 4294969301 could wrap to 2005 and look valid.
             if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
                 return Value::null(Type::Date);
             return Value(Date::make(static_cast<int>(year), static_cast<int>(month),
                                     static_cast<int>(day)));
         },
         true,
         0,
         check_date});
    add({"datetime",
         1,
         1,
         {text | dated},
         Kind::DateTime,
         [](Args a, const Env&) {
             // A Date or DateTime argument is converted by the value itself; text alone is parsed.
             if (a[0]->type() != Type::Text) return Value(a[0]->datetime());
             return Value(DateTime::parse(a[0]->text()));
         },
         true,
         0,
         [](const Value& v) { return check_parse<DateTime>(v, "日期时间"); }});
    add({"time",
         1,
         1,
         {text | Kind::Time | Kind::DateTime},
         Kind::Time,
         [](Args a, const Env&) {
             if (a[0]->type() != Type::Text) return Value(a[0]->time());
             return Value(Time::parse(a[0]->text()));
         },
         true,
         0,
         [](const Value& v) { return check_parse<Time>(v, "时间"); }});
    // Takes dates and datetimes but no text, so a text argument has to go through date() first.
    // The same holds for month and day.
    add({"year", 1, 1, {dated}, number, [](Args a, const Env&) {
             return Value(a[0]->date().year);
         }});
    add({"month", 1, 1, {dated}, number, [](Args a, const Env&) {
             return Value(a[0]->date().month);
         }});
    add({"day", 1, 1, {dated}, number, [](Args a, const Env&) { return Value(a[0]->date().day); }});
    // OnClock matters although there are no arguments: without it the call would count as
    // constant, and the day of binding would stick.
    add({"today",
         0,
         0,
         {},
         Kind::Date,
         [](Args, const Env&) { return Value(rt::today()); },
         true,
         OnClock});

    // In a rule, an empty edit is null (the user entered nothing).
    add({"gettext",
         0,
         0,
         {},
         text,
         [](Args, const Env& e) {
             std::string s = e.ctx.edit_text();
             return s.empty() ? Value::null(Type::Text) : Value(std::move(s));
         },
         true,
         OnEditText});
    add({"getrow", 0, 0, {}, number, [](Args, const Env& e) { return Value(e.row); }, true, OnRow});
    add({"currentrow",
         0,
         0,
         {},
         number,
         [](Args, const Env& e) { return Value(e.ctx.current_row()); },
         true,
         OnCurrentRow});
    add({"rowcount",
         0,
         0,
         {},
         number,
         [](Args, const Env& e) { return Value(e.ctx.row_count()); },
         true,
         OnRowCount});
    // Both flags are needed, since the answer changes with the row asked about and with the
    // selection.
    add({"isselected",
         0,
         0,
         {},
         Kind::Bool,
         [](Args, const Env& e) { return Value(e.ctx.is_selected(e.row)); },
         true,
         OnRow | OnSelection});
    add({"page",
         0,
         0,
         {},
         number,
         [](Args, const Env& e) { return Value(e.ctx.page(e.row)); },
         true,
         OnRow | OnPage});
    // The name keeps its capital for messages; add files it under "pagecount".
    add({"pageCount",
         0,
         0,
         {},
         number,
         [](Args, const Env& e) { return Value(e.ctx.page_count()); },
         true,
         OnPage});
    // OnDescribe keeps a call with a literal argument from being evaluated once at bind time.
    add({"describe",
         1,
         1,
         {text},
         text,
         [](Args a, const Env& e) { return Value(e.ctx.describe(a[0]->text())); },
         true,
         OnDescribe});
    return r;
}

}  // namespace

// Compares exactly, so the caller must pass the name in lower case, as Registry::add does.
bool is_special_form(std::string_view lower_name) {
    return lower_name == "if" || lower_name == "sum" || lower_name == "count" ||
           lower_name == "max" || lower_name == "min";
}

// Also returns false for an entry without a function, so whatever find returns has an fn to call.
bool Registry::add(Function f) {
    // The key is a separate lower-case copy; f.name keeps its spelling for messages.
    std::string key = lower(f.name);
    if (is_special_form(key) || !f.fn) return false;
    // When the key exists, try_emplace changes nothing and the first entry stays.
    return by_name_.try_emplace(std::move(key), std::move(f)).second;
}

const Function* Registry::find(std::string_view name) const {
    auto at = by_name_.find(lower(name));
    // The pointer survives later additions because an unordered_map does not move its elements
    // when it grows, and Registry has no way to remove one.
    return at == by_name_.end() ? nullptr : &at->second;
}

// The static is built on the first call, so code that runs during static initialisation can
// already register functions, and the built-in names are taken before any other.
Registry& functions() {
    static Registry registry = make_builtins();
    return registry;
}

}  // namespace rt::dw::expr
