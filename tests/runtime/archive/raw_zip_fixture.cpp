#include <fstream>
#include <sstream>

#include "runtime/archive/crc32.h"
#include "tests/runtime/archive/raw_zip.h"

namespace rt::archive::testing {

namespace {

void le(std::string& out, unsigned long value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string make_zip(const std::vector<RawEntry>& entries) {
    std::string out, central;
    for (const auto& e : entries) {
        unsigned long offset = out.size();
        std::uint32_t crc = crc32(0, e.data);
        std::string common;  // from "version needed" to the name length
        le(common, 20, 2);
        le(common, e.flags, 2);
        le(common, 0, 2);       // stored
        le(common, 0x5A21, 2);  // time
        le(common, 0x5A9A, 2);  // date
        le(common, crc, 4);
        le(common, e.data.size(), 4);
        le(common, e.data.size(), 4);
        le(common, e.name.size(), 2);
        le(common, 0, 2);  // extra length
        le(out, 0x04034B50, 4);
        out += common + e.name + e.data;
        le(central, 0x02014B50, 4);
        le(central, 0x031E, 2);  // made by Unix
        central += common;
        le(central, 0, 2);  // comment
        le(central, 0, 2);  // disk
        le(central, 0, 2);  // internal attributes
        le(central, static_cast<unsigned long>(e.mode) << 16, 4);
        le(central, offset, 4);
        central += e.name;
    }
    unsigned long central_offset = out.size();
    out += central;
    le(out, 0x06054B50, 4);
    le(out, 0, 4);
    le(out, entries.size(), 2);
    le(out, entries.size(), 2);
    le(out, central.size(), 4);
    le(out, central_offset, 4);
    le(out, 0, 2);
    return out;
}

void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace rt::archive::testing
