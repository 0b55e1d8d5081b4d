#pragma once
// The working values of one store of a loaded package, shared by the steps of the store: the
// units and experts phase leaves what the record phase reads.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "runtime/base/value.h"
#include "vemo9/import/record_conversion.h"
#include "vemo9/import/w_sjdr_copy.h"

namespace vemo9 {

// A record key: registration number and organisation code.
struct Key {
    std::string item_4;
    std::string item_dqdm;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& k) const {
        std::size_t h = std::hash<std::string>()(k.item_4);
        return h ^ (std::hash<std::string>()(k.item_dqdm) + 0x9e3779b97f4a7c15ULL + (h << 6));
    }
};

struct w_sjdr_copy::StoreRun {
    rt::Value luser_code;  // the own organisation code
    std::string ll_dqdm;   // the code the package's records are stored under
    bool ifchange = false;
    long ll_unitnum = 0;        // units registered when the units phase began
    long ll_importunitnum = 0;  // the package's units
    long ll_expertnum = 0;      // the package's experts
    // Package unit code to the code the unit has here, as the units phase leaves dw_unit.
    std::unordered_map<std::string, std::string> unit_codes;
    // The patent rows of each record, by its loaded key.
    std::unordered_map<Key, PatentFacts, KeyHash> patents;
    // Each record's loaded key to its new key.
    std::unordered_map<Key, Key, KeyHash> new_keys;
    // The last serial given out per year and organisation code.
    std::map<std::pair<std::string, std::string>, std::int64_t> serials;
};

}  // namespace vemo9
