// A plan-class package as the import reads it: the input is the archive (first byte 1) or
// the member file itself (any other first byte). Whatever unpacks and loads fits the
// columns of dfjhzdxx, and the rows written out as a package member load back unchanged,
// unless a value holds a CR, which the writer refuses.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "runtime/archive/unpack.h"
#include "runtime/base/gbk.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sys/temp_dir.h"
#include "vemo9/library.h"
#include "vemo9/maintenance/plan_class_package.h"

namespace {

void write(const std::filesystem::path& file, const char* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
}

std::string rows_of(const rt::dw::DataWindow& dw) {
    std::string text;
    for (long row = 1; row <= dw.row_count(); ++row)
        for (int col = 1; col <= 3; ++col) {
            rt::Value v = dw.get_item(row, col);
            text += v.is_null() ? std::string("\x01") : v.to_text();
            text += '\x02';
        }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vemo9::load();
    if (size == 0) return 0;
    static rt::sys::TempDir dir;
    const char* bytes = reinterpret_cast<const char*>(data) + 1;
    std::filesystem::path member = dir.path() / "dfjhxx.txt";
    std::optional<rt::archive::Unpacked> unpacked;
    if (data[0] == 1) {
        write(dir.path() / "dfjhxx.zip", bytes, size - 1);
        unpacked.emplace(rt::archive::unpack(dir.path() / "dfjhxx.zip", {"dfjhxx.txt"}));
        if (!unpacked->file("dfjhxx.txt")) return 0;
        member = *unpacked->file("dfjhxx.txt");
    } else {
        write(member, bytes, size - 1);
    }
    rt::dw::DataStore dw("d_cdxx_dfjhxx_export");
    std::string error;
    if (vemo9::plan_classes::read_member(dw, member, error) < 1) return 0;
    const std::size_t widths[] = {2, 20, 100};
    bool carriage_return = false;
    for (long row = 1; row <= dw.row_count(); ++row)
        for (int col = 1; col <= 3; ++col) {
            rt::Value v = dw.get_item(row, col);
            if (v.is_null()) continue;
            if (rt::gbk::encode(v.to_text()).size() > widths[col - 1]) std::abort();
            if (v.text().find_first_of("\t\n") != std::string::npos) std::abort();
            carriage_return = carriage_return || v.text().find('\r') != std::string::npos;
        }
    std::filesystem::path again = dir.path() / "again.txt";
    if (!vemo9::plan_classes::write_member(dw, again).empty()) {
        if (carriage_return) return 0;
        std::abort();
    }
    rt::dw::DataStore back("d_cdxx_dfjhxx_export");
    if (vemo9::plan_classes::read_member(back, again, error) != dw.row_count() ||
        rows_of(back) != rows_of(dw))
        std::abort();
    return 0;
}
