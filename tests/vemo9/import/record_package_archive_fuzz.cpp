// A whole record package from outside, as the import reads it: the input after its first byte
// is the archive (zip or ARJ, told by its content), named by the first byte's lowest bit as a
// completing unit's package or as the package of organisation "110". The package is named,
// opened and every member loaded into its reader layout; whatever it holds, a member either
// loads rows or is refused with the reason.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "runtime/sys/temp_dir.h"
#include "vemo9/export/record_package.h"
#include "vemo9/library.h"
#include "vemo9_vuzo/library.h"

namespace rp = vemo9::record_package;

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vemo9::load();
    vemo9_vuzo::load();
    if (size < 1) return 0;
    static rt::sys::TempDir dir;
    const auto archive = dir.path() / (data[0] & 1 ? "cgsb110.zip" : "cgsbqy.zip");
    {
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
    }
    check(rp::names_from_archive(archive.filename().string()).has_value());
    rp::OpenedPackage opened = rp::open_package(archive);
    if (!opened.ok()) {
        check(!opened.error().empty());
        return 0;
    }
    for (rp::Member m : rp::members) {
        rt::dw::DataStore reader(rp::reader_layout(m));
        rp::Loaded loaded = opened.load(m, reader);
        if (loaded.code >= 1) {
            check(loaded.error.empty() && reader.row_count() == loaded.code);
        } else {
            check((loaded.code == -1 || loaded.code == -2 || loaded.code == -3) &&
                  !loaded.error.empty() && reader.row_count() == 0);
            check(loaded.code != -1 || !opened.file(m));
        }
    }
    return 0;
}
