// A code-table package as the update reads it: the first byte chooses whether the rest is the
// archive (odd) or the member file itself (even), and, by its other bits modulo six, the table.
// Whatever unpacks and loads fits the widths and scales of the table's columns, and the rows
// written out as a package member load back unchanged.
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
#include "vemo9/maintenance/code_tables.h"
#include "vemo9_vuzo/library.h"

namespace {

void write(const std::filesystem::path& file, const char* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
}

std::string rows_of(const rt::dw::DataWindow& dw) {
    std::string text;
    const auto& columns = dw.definition().columns;
    for (long row = 1; row <= dw.row_count(); ++row)
        for (std::size_t col = 1; col <= columns.size(); ++col) {
            rt::Value v = dw.get_item(row, static_cast<int>(col));
            text += v.is_null() ? std::string("\x01") : v.to_text();
            text += '\x02';
        }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vemo9::load();
    vemo9_vuzo::load();
    if (size == 0) return 0;
    static rt::sys::TempDir dir;
    const auto& table = vemo9::code_tables::all[(data[0] >> 1) % vemo9::code_tables::all.size()];
    const char* bytes = reinterpret_cast<const char*>(data) + 1;
    std::filesystem::path member = dir.path() / table.member;
    std::optional<rt::archive::Unpacked> unpacked;
    if (data[0] & 1) {
        write(dir.path() / table.package, bytes, size - 1);
        unpacked.emplace(rt::archive::unpack(dir.path() / table.package, {table.member}));
        if (!unpacked->file(table.member)) return 0;
        member = *unpacked->file(table.member);
    } else {
        write(member, bytes, size - 1);
    }
    rt::dw::DataStore dw(table.layout);
    if (dw.import_file(member) < 1) return 0;
    const auto& columns = dw.definition().columns;
    for (long row = 1; row <= dw.row_count(); ++row)
        for (std::size_t col = 1; col <= columns.size(); ++col) {
            rt::Value v = dw.get_item(row, static_cast<int>(col));
            const auto& type = columns[col - 1].type;
            if (v.is_null()) continue;
            if (type.kind == rt::dw::ColumnType::Kind::Char &&
                rt::gbk::encode(v.to_text()).size() > static_cast<std::size_t>(type.width))
                std::abort();
            if (type.kind == rt::dw::ColumnType::Kind::Decimal &&
                v.to_text().find('.') != std::string::npos)
                std::abort();
        }
    std::filesystem::path again = dir.path() / "again.txt";
    if (dw.save_as(again, rt::dw::SaveType::Text, false) != 1) std::abort();
    rt::dw::DataStore back(table.layout);
    if (back.import_file(again) != dw.row_count() || rows_of(back) != rows_of(dw)) std::abort();
    return 0;
}
