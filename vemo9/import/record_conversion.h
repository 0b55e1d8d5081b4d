#pragma once
// The conversion of one loaded record at the store: code values that a package may still carry
// in the coding of an earlier release are rewritten into the current coding, the record is
// pointed at the code under which its owning unit is registered here, and its patent summary
// is filled from its patent rows where the package left it empty. Every record goes through
// the same rules, whatever release wrote it; the tests read the values as they came, never
// what an earlier rule wrote.
#include <string>
#include <unordered_map>

#include "runtime/base/value.h"

namespace vemo9 {

// The columns of one record that the conversion reads and writes.
struct RecordCodes {
    rt::Value item_124_1{};     // high-tech field
    rt::Value item_161{};       // transformation way
    rt::Value hzzhfs{};         // co-operative transformation ways
    rt::Value item_140{};       // national plan class of the earlier release
    rt::Value gjkjjh{};         // national plan class of the current release
    rt::Value item_33{};        // transfer intention
    rt::Value outcomebelong{};  // owning unit
    rt::Value patent_type{};    // forms of intellectual property
    rt::Value item_51_1{};      // patent situation
};

// What the record's patent rows (under its loaded key) show.
struct PatentFacts {
    bool any = false;  // the record has patent rows
    bool type_1 = false, type_2 = false, type_3 = false;
    bool accepted = false;  // a row with status "1"
    bool granted = false;   // a row with status "2"
};

// How the owning unit is mapped.
struct OwnerRule {
    // The registry held units when the store began: the package's unit codes map to the codes
    // that the units phase gave them.
    bool registry_had_units = false;
    const std::unordered_map<std::string, std::string>* package_to_local = nullptr;
    // Otherwise, when the records are stored under another organisation code than the own one,
    // the owner's code moves under the own code.
    bool ifchange = false;
    std::string luser_code{};
};

void convert_record(RecordCodes& r, const PatentFacts& patents, const OwnerRule& owner);

}  // namespace vemo9
