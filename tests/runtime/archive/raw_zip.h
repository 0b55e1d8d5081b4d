#pragma once
// Zip archives built byte by byte for tests: stored members with any name, Unix mode and flags,
// so that hostile archives (folder parts, absolute names, links) can be made exactly.
#include <string>
#include <vector>

namespace rt::archive::testing {

struct RawEntry {
    std::string name;  // stored bytes, as is
    std::string data;
    unsigned mode = 0100644;  // Unix mode in the external attributes (0120777: a link)
    unsigned flags = 0;       // general purpose flags (0x800: UTF-8 name, 0x1: encrypted)
};

std::string make_zip(const std::vector<RawEntry>& entries);

void write_bytes(const std::string& path, const std::string& bytes);
std::string read_bytes(const std::string& path);

}  // namespace rt::archive::testing
