// Record packages come from outside: a package's file name and its members' bytes must be read
// or refused without a crash. The first input byte chooses: the rest is an archive's file name,
// or the bytes of one member (chosen by that byte) of a package that is then opened and loaded
// into the member's reader layout.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "runtime/sys/temp_dir.h"
#include "vemo9/export/record_package.h"

using namespace vemo9::record_package;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 0x80) {
        if (auto names = names_from_archive(input)) {
            for (const auto& name : names->members) {
                if (name.find_first_of("/\\") != std::string::npos) __builtin_trap();
            }
        }
        return 0;
    }
    static rt::sys::TempDir dir;
    Member m = members[data[0] % member_count];
    Names names = names_for(Sender::CompletingUnit, {}, Spelling::Written);
    auto file = dir.path() / names.member(m);
    {
        std::ofstream out(file, std::ios::binary);
        out << input;
    }
    auto zip = dir.path() / names.archive;
    if (!rt::archive::pack_zip(zip, {{names.member(m), file}}).ok()) __builtin_trap();
    OpenedPackage opened = open_package(zip);
    if (!opened.ok()) __builtin_trap();
    rt::dw::DataWindow reader(reader_layout(m));
    Loaded loaded = opened.load(m, reader);
    if (loaded.code >= 1 && reader.row_count() != loaded.code) __builtin_trap();
    return 0;
}
