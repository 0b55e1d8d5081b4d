// The check of a database file on arbitrary bytes: it answers without failing, never changes
// the file and leaves nothing beside it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "runtime/db/database_file.h"
#include "runtime/sys/temp_dir.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static rt::sys::TempDir dir;
    const auto file = dir.path() / "vemo9.db";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    const std::string_view tables[] = {"vemo", "t"};
    auto problem = rt::db::check_database_file(file, tables);
    check(!problem || !problem->empty());
    check(read(file) == bytes);
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        check(!std::filesystem::exists(file.string() + suffix));
    return 0;
}
