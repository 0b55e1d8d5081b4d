#pragma once
// Helpers of the engine tests: definitions from YAML text and collected reports.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/dw/datawindow.h"

namespace dwtest {

rt::dw::Definition define(std::string_view yaml);

struct Reports {
    std::vector<rt::dw::Report> items;
    rt::dw::Reporter reporter() {
        return [this](const rt::dw::Report& r) { items.push_back(r); };
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& r : items)
            out.push_back(r.text);
        return out;
    }
};

}  // namespace dwtest
