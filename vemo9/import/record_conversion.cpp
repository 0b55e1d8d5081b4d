#include "vemo9/import/record_conversion.h"

#include "runtime/base/strings.h"

namespace vemo9 {

namespace {

bool is(const rt::Value& v, const char* text) {
    return !v.is_null() && v.text() == text;
}

bool holds(const rt::Value& v, char digit) {
    return !v.is_null() && v.text().find(digit) != std::string::npos;
}

bool blank(const rt::Value& v) {
    return v.is_null() || rt::trim(v.text()).empty();
}

rt::Value text(std::string s) {
    return rt::Value(std::move(s));
}

// The former ways 3, 4 and 5 become the co-operative ways 3, 2 and 1, in that order.
void cooperative_ways(RecordCodes& r, const rt::Value& way) {
    if (!r.hzzhfs.is_null() || way.is_null() || holds(way, '1')) return;
    std::string ways;
    if (holds(way, '3')) ways += "3;";
    if (holds(way, '4')) ways += "2;";
    if (holds(way, '5')) ways += "1;";
    r.hzzhfs = text(ways);
}

void transformation_way(RecordCodes& r, const rt::Value& way) {
    if (holds(way, '3') || holds(way, '4') || holds(way, '5')) r.item_161 = text("7");
    if (holds(way, '1')) r.item_161 = text("1");
    if (!way.is_null()) {
        std::string trimmed = rt::trim(way.text());
        if (trimmed == "2;" || trimmed == "9;") r.item_161 = text("");
    }
}

void owning_unit(RecordCodes& r, const OwnerRule& owner) {
    if (r.outcomebelong.is_null()) return;
    if (owner.registry_had_units) {
        if (!owner.package_to_local) return;
        auto found = owner.package_to_local->find(r.outcomebelong.text());
        if (found != owner.package_to_local->end()) r.outcomebelong = text(found->second);
    } else if (owner.ifchange) {
        r.outcomebelong = text(owner.luser_code + rt::mid(r.outcomebelong.text(), 4, 7));
    }
}

void patent_summary(RecordCodes& r, const PatentFacts& p) {
    if (!p.any) return;
    if (blank(r.patent_type)) {
        if (p.type_1) r.patent_type = text("1;");
        std::string now = r.patent_type.is_null() ? std::string() : r.patent_type.text();
        if (p.type_2) r.patent_type = text(now += "2;");
        if (p.type_3) r.patent_type = text(now += "3;");
    }
    if (blank(r.item_51_1)) r.item_51_1 = text(p.granted ? "3" : p.accepted ? "2" : "1");
}

}  // namespace

void convert_record(RecordCodes& r, const PatentFacts& patents, const OwnerRule& owner) {
    const RecordCodes loaded = r;
    if (is(loaded.item_124_1, "02")) r.item_124_1 = text("01");
    if (is(loaded.item_124_1, "04")) r.item_124_1 = text("12");
    cooperative_ways(r, loaded.item_161);
    transformation_way(r, loaded.item_161);
    if (is(loaded.item_140, "1")) r.gjkjjh = text("04");
    if (is(loaded.item_140, "7")) r.gjkjjh = text("05");
    if (is(loaded.item_140, "6")) r.gjkjjh = text("06");
    if (is(loaded.item_33, "1")) r.item_33 = text("4");
    owning_unit(r, owner);
    patent_summary(r, patents);
}

}  // namespace vemo9
