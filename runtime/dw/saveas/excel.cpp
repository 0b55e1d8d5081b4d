/*
 * Builds a one-sheet BIFF8 workbook in memory and wraps it in a compound file. excel_workbook()
 * checks the limits and feeds cells to a SheetWriter, which gathers cell records and a table of
 * distinct strings. write_globals() writes that table, so it must run after the last cell is
 * added. The sheet's records follow the globals, and their offset is patched into the sheet entry
 * once the globals' size is known. compound_file() then lays out the sectors, and write_excel()
 * replaces the target with the result.
 */
#include "runtime/dw/saveas/excel.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "runtime/base/gbk.h"
#include "runtime/sys/atomic_file.h"

namespace rt::dw::saveas {

namespace {

// ---------------------------------------------------------------------------------------------
// Little-endian fields and UTF-16 text

void put8(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
}

// Both bytes are masked, so bits above 16 are dropped silently; callers keep their values in
// range.
void put16(std::string& out, unsigned v) {
    put8(out, v);
    put8(out, v >> 8);
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Copies the bits of the double and writes the low half first: 1.0 becomes six zero bytes, then F0
// 3F.
void put_double(std::string& out, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    put32(out, static_cast<std::uint32_t>(bits));
    put32(out, static_cast<std::uint32_t>(bits >> 32));
}

// Gives nothing for invalid UTF-8, which callers turn into their own error. A code above 0xFFFF
// becomes a surrogate pair: U+1F600 leaves 0xF600 after the subtraction and gives D83D DE00.
std::optional<std::u16string> utf16(std::string_view utf8) {
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        gbk::Char c = gbk::char_at(utf8, i);
        if (!c.valid) return std::nullopt;
        if (c.code >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c.code - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c.code - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c.code);
        }
        i += c.utf8_size;
    }
    return out;
}

// One unit above 0xFF makes the whole string two-byte, as the flag holds for the full string.
bool needs_two_bytes(const std::u16string& s) {
    return std::any_of(s.begin(), s.end(), [](char16_t u) { return u > 0xFF; });
}

// With wide false the high byte is dropped, so the flag has to come from needs_two_bytes() for the
// same string.
void put_chars(std::string& out, std::u16string_view s, bool wide) {
    for (char16_t u : s)
        wide ? put16(out, u) : put8(out, u);
}

// A name of at most 255 characters with its length in one byte (font and sheet names).
std::string short_string(const std::u16string& s) {
    std::string out;
    bool wide = needs_two_bytes(s);
    // The length counts UTF-16 units, not bytes. It has one byte of room, which
    // checked_sheet_name() respects with its limit of 31.
    put8(out, static_cast<unsigned>(s.size()));
    put8(out, wide ? 1 : 0);
    put_chars(out, s, wide);
    return out;
}

// ---------------------------------------------------------------------------------------------
// BIFF8 records

constexpr std::size_t max_record_data = 8224;

enum Record : unsigned {
    rec_eof = 0x000A,
    rec_codepage = 0x0042,
    rec_window1 = 0x003D,
    rec_continue = 0x003C,
    rec_font = 0x0031,
    rec_boundsheet = 0x0085,
    rec_sst = 0x00FC,
    rec_labelsst = 0x00FD,
    rec_extsst = 0x00FF,
    rec_xf = 0x00E0,
    rec_dimensions = 0x0200,
    rec_number = 0x0203,
    rec_boolerr = 0x0205,
    rec_window2 = 0x023E,
    rec_rk = 0x027E,
    rec_style = 0x0293,
    rec_bof = 0x0809,
};

// An index into the XF records: it holds as long as write_globals() writes exactly 15 style
// formats before the cell format.
constexpr unsigned cell_xf = 15;  // the one cell format: General, default font

class Biff {
  public:
    // Puts a 4-byte head, type and length, before the data. The length is not checked here; data
    // must stay within max_record_data, and shared_strings() does its own splitting for that.
    void record(unsigned type, std::string_view data) {
        put16(out_, type);
        put16(out_, static_cast<unsigned>(data.size()));
        out_ += data;
    }
    std::size_t size() const { return out_.size(); }
    std::string& bytes() { return out_; }

  private:
    std::string out_;
};

std::string bof(unsigned kind) {
    std::string d;
    put16(d, 0x0600);  // BIFF8
    put16(d, kind);    // 0x0005 workbook globals, 0x0010 worksheet
    put16(d, 0x0DBB);  // build
    put16(d, 0x07CC);  // year
    put32(d, 0x00000041);
    put32(d, 0x00000006);
    return d;
}

// The six bytes that open a cell record. Row and column are cut to 16 bits, so excel_workbook()
// tests the sheet limits before cells are made.
std::string cell_head(std::size_t row, std::size_t col) {
    std::string d;
    put16(d, static_cast<unsigned>(row));
    put16(d, static_cast<unsigned>(col));
    put16(d, cell_xf);
    return d;
}

// ---------------------------------------------------------------------------------------------
// Numbers

// Significant digits of an integer without its trailing zeros: what a spreadsheet's 15 digits
// must hold.
int significant_digits(std::int64_t n) {
    // Negates in unsigned arithmetic, because the lowest 64-bit integer has no positive
    // counterpart. For -1050 the result is 3 digits, for 0 it is 0.
    std::uint64_t u = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    while (u != 0 && u % 10 == 0)
        u /= 10;
    int digits = 0;
    for (; u != 0; u /= 10)
        ++digits;
    return digits;
}

// The RK form of coefficient * 10^-scale when it is exact: a 30-bit integer, or one divided by
// 100.
std::optional<std::uint32_t> rk(std::int64_t coefficient, int scale) {
    // A 30-bit signed integer runs from -2^29 to 2^29 - 1.
    constexpr std::int64_t limit = std::int64_t{1} << 29;
    auto fits = [&](std::int64_t v) { return v >= -limit && v < limit; };
    // With more than two decimals the value is not a whole number of hundredths.
    if (scale > 2) return std::nullopt;
    std::int64_t hundredths = coefficient;
    // Brings the value to hundredths: 12.5 arrives as 125 with scale 1 and becomes 1250. Testing
    // before each multiplication prevents overflow; it also sends whole numbers from 53,687,092
    // upwards to the NUMBER record, where they keep the same value.
    for (int s = scale; s < 2; ++s) {
        if (!fits(hundredths)) return std::nullopt;
        hundredths *= 10;
    }
    // Bit 1 marks an integer and bit 0 a division by 100. 7 becomes 700 hundredths, is stored as
    // the integer 7 and gives 0x1E; 12.5 is stored as 1250 and gives 0x138B. The cast to unsigned
    // comes first so that a negative value shifts as its bit pattern.
    if (hundredths % 100 == 0 && fits(hundredths / 100)) {
        return (static_cast<std::uint32_t>(hundredths / 100) << 2) | 0x2;
    }
    if (fits(hundredths)) return (static_cast<std::uint32_t>(hundredths) << 2) | 0x3;
    return std::nullopt;
}

// Parsing the decimal text rounds once, straight to the nearest double, and ignores the locale.
// Text that is no number would give 0; callers pass the digits of a number.
double to_double(const std::string& plain) {
    double v = 0;
    std::from_chars(plain.data(), plain.data() + plain.size(), v);
    return v;
}

// ---------------------------------------------------------------------------------------------
// The worksheet and its shared strings

class SheetWriter {
  public:
    void text(std::size_t row, std::size_t col, std::string_view utf8) {
        // An empty text gets no record, so the cell is simply absent from the sheet.
        if (utf8.empty()) return;
        // Equal texts share one table entry. Checking and conversion happen at the first
        // occurrence, since a text found in the index has passed them.
        auto it = index_.find(utf8);
        if (it == index_.end()) {
            auto units = utf16(utf8);
            if (!units) throw ExcelError(where(row, col) + "的文字不是有效的 UTF-8 文字");
            // Counted in UTF-16 units, so a character outside the basic plane counts as two.
            if (units->size() > 32767) {
                throw ExcelError(where(row, col) + "的文字超过 Excel 单元格 32767 个字符的上限");
            }
            it = index_.emplace(std::string(utf8), strings_.size()).first;
            strings_.push_back(std::move(*units));
        }
        // Counts text cells, repeats included, because the string table states both totals: cells
        // "A", "B", "A" give 3 uses and 2 strings.
        ++string_cells_;
        std::string d = cell_head(row, col);
        put32(d, static_cast<std::uint32_t>(it->second));
        cells_.record(rec_labelsst, d);
    }

    // Takes the compact RK record when it is exact, otherwise a full double. `plain` must be the
    // text of the same value as coefficient and scale; just the second way uses it.
    void number(std::size_t row, std::size_t col, std::int64_t coefficient, int scale,
                const std::string& plain) {
        std::string d = cell_head(row, col);
        if (auto r = rk(coefficient, scale)) {
            put32(d, *r);
            cells_.record(rec_rk, d);
        } else {
            put_double(d, to_double(plain));
            cells_.record(rec_number, d);
        }
    }

    void boolean(std::size_t row, std::size_t col, bool b) {
        std::string d = cell_head(row, col);
        put8(d, b ? 1 : 0);
        put8(d, 0);  // a logical value, not an error
        cells_.record(rec_boolerr, d);
    }

    void value(std::size_t row, std::size_t col, const Value& v) {
        if (v.is_null()) return;
        switch (v.type()) {
            case Type::Long: {
                std::int64_t n = v.as_long();
                // A double holds 15 decimal digits reliably. 1234567890123456 has 16 and is saved
                // as text so that no digit changes; 1500000000000000000 has two significant digits
                // and stays a number.
                if (significant_digits(n) > 15) return text(row, col, v.to_text());
                return number(row, col, n, 0, std::to_string(n));
            }
            case Type::Decimal: {
                // Coefficient, scale and text are all taken from this one normalized Decimal, so
                // the two ways of storing a number agree.
                Decimal d = v.as_decimal().normalized();
                if (significant_digits(d.coefficient()) > 15) return text(row, col, v.to_text());
                return number(row, col, d.coefficient(), d.scale(), d.to_string());
            }
            case Type::Bool:
                return boolean(row, col, v.boolean());
            default:
                return text(row, col, v.to_text());
        }
    }

    // The worksheet substream.
    std::string sheet(std::size_t rows, std::size_t cols) {
        Biff out;
        out.record(rec_bof, bof(0x0010));
        std::string dim;
        put32(dim, 0);
        // The upper bounds are one past the last row and column, which is why the plain counts fit
        // here.
        put32(dim, static_cast<std::uint32_t>(rows));
        put16(dim, 0);
        put16(dim, static_cast<unsigned>(cols));
        put16(dim, 0);
        out.record(rec_dimensions, dim);
        // Cell records keep the order in which they were added; excel_workbook() supplies them row
        // by row, left to right.
        out.bytes() += cells_.bytes();
        std::string w2;
        put16(w2, 0x06B6);  // grid, headings, zeros, outline symbols, selected, shown
        put16(w2, 0);       // top row
        put16(w2, 0);       // left column
        put16(w2, 64);      // grid line colour: automatic
        put16(w2, 0);
        put16(w2, 0);  // zoom of page-break preview: default
        put16(w2, 0);  // zoom: default
        put32(w2, 0);
        out.record(rec_window2, w2);
        out.record(rec_eof, {});
        return std::move(out.bytes());
    }

    // The shared string table, continued over CONTINUE records where it passes a record's size,
    // and its index EXTSST. A string is never split inside its header or a character; a piece
    // that continues a string starts with the string's one-byte/two-byte flag.
    void shared_strings(Biff& out) const {
        // At least 8 strings per bucket, and more when needed to stay within 128 buckets: 1000
        // strings give 8 per bucket, 2000 give 16. The index thus takes at most 1026 bytes and
        // fits one record.
        std::size_t per_bucket = std::max<std::size_t>(8, (strings_.size() + 127) / 128);
        std::string ext;
        put16(ext, static_cast<unsigned>(per_bucket));
        std::string rec;
        put32(rec, string_cells_);
        put32(rec, static_cast<std::uint32_t>(strings_.size()));
        unsigned type = rec_sst;
        // The first call writes the SST record; type then changes, so later pieces go out as
        // CONTINUE records.
        auto flush = [&] {
            out.record(type, rec);
            rec.clear();
            type = rec_continue;
        };
        for (std::size_t i = 0; i < strings_.size(); ++i) {
            const std::u16string& s = strings_[i];
            bool wide = needs_two_bytes(s);
            std::size_t unit = wide ? 2 : 1;
            // Starts a new record unless the 3-byte string header and at least one character still
            // fit.
            if (rec.size() + 3 + unit > max_record_data) flush();
            if (i % per_bucket == 0) {
                // The string's position in the stream, then its position within the record, both
                // counting the 4-byte record head not yet written. This must follow the flush
                // above, or the entry would point into the record before. It also needs `out` to
                // begin at stream offset 0.
                put32(ext, static_cast<std::uint32_t>(out.size() + 4 + rec.size()));
                put16(ext, static_cast<unsigned>(4 + rec.size()));
                put16(ext, 0);
            }
            put16(rec, static_cast<unsigned>(s.size()));
            put8(rec, wide ? 1 : 0);
            for (std::size_t done = 0; done < s.size();) {
                // Room in whole characters, so a two-byte character is not cut and an odd byte is
                // left unused. If the first string has 5000 wide characters, 8213 bytes remain
                // after the counts and its header: 4106 characters go here and 894 into a CONTINUE
                // record.
                std::size_t room = (max_record_data - rec.size()) / unit;
                if (room == 0) {
                    flush();
                    // A continued piece begins with the flag, which uses one byte of the new
                    // record before room is worked out again.
                    put8(rec, wide ? 1 : 0);
                    continue;
                }
                std::size_t n = std::min(room, s.size() - done);
                put_chars(rec, std::u16string_view(s).substr(done, n), wide);
                done += n;
            }
        }
        // Writes what is left in the buffer. Without strings this still produces an SST record
        // holding two zero counts.
        flush();
        out.record(rec_extsst, ext);
    }

  private:
    static std::string where(std::size_t row, std::size_t col) {
        return "第 " + std::to_string(row + 1) + " 行第 " + std::to_string(col + 1) + " 列";
    }

    Biff cells_;
    // The transparent hash, with std::equal_to<>, lets text() look up a string_view without
    // building a std::string for each cell.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    // Maps the UTF-8 text to its position in strings_. Both grow together in text(), and cell
    // records already hold these positions, so strings_ must not be reordered.
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
    std::vector<std::u16string> strings_;
    std::uint32_t string_cells_ = 0;
};

// The workbook globals: code page, window, fonts, formats, the sheet's entry, shared strings.
// Returns where the sheet entry's stream offset is, to be filled in.
std::size_t write_globals(Biff& out, const std::u16string& sheet_name, const SheetWriter& sheet) {
    out.record(rec_bof, bof(0x0005));
    std::string cp;
    put16(cp, 1200);  // UTF-16
    out.record(rec_codepage, cp);
    std::string w1;
    for (unsigned v : {0u, 0u, 0x3A5Cu, 0x23BEu, 0x0038u, 0u, 0u, 1u, 0x0258u})
        put16(w1, v);
    out.record(rec_window1, w1);
    std::string font;
    put16(font, 200);     // 10 points
    put16(font, 0);       // plain
    put16(font, 0x7FFF);  // automatic colour
    put16(font, 400);     // normal weight
    put16(font, 0);
    put8(font, 0);
    put8(font, 0);
    put8(font, 0x86);  // GB2312 character set
    put8(font, 0);
    font += short_string(u"宋体");
    for (int i = 0; i < 4; ++i)
        out.record(rec_font, font);  // index 4 does not exist in BIFF
    // One format of 20 bytes: 7 set, 11 zero and 2 for the colours.
    auto xf = [](unsigned flags) {
        std::string d;
        put16(d, 0);      // font
        put16(d, 0);      // format: General
        put16(d, flags);  // 0xFFF5: a style; 0x0001: a cell format on style 0
        put8(d, 0x20);    // aligned at the bottom
        d.append(11, '\0');
        put16(d, 0x20C0);  // automatic pattern colours
        return d;
    };
    for (int i = 0; i < 15; ++i)
        out.record(rec_xf, xf(0xFFF5));
    out.record(rec_xf, xf(0x0001));
    // The length is given because the literal holds zero bytes and would otherwise end at the
    // first one.
    out.record(rec_style, std::string("\x00\x80\x00\xFF", 4));  // "Normal" on XF 0
    // Skips the type and length of the record about to be written, so it points at the first data
    // byte, the offset field. Nothing may be written to `out` between here and that record.
    std::size_t sheet_offset_at = out.size() + 4;
    std::string bs;
    put32(bs, 0);  // filled in when the globals' size is known
    put8(bs, 0);   // visible
    put8(bs, 0);   // worksheet
    bs += short_string(sheet_name);
    out.record(rec_boundsheet, bs);
    // Writes directly into the globals, since the string index stores positions taken from the
    // size of this buffer.
    sheet.shared_strings(out);
    out.record(rec_eof, {});
    return sheet_offset_at;
}

// ---------------------------------------------------------------------------------------------
// The compound file: 512-byte sectors holding the "Workbook" stream, the directory, the FAT and,
// beyond 109 FAT sectors, DIFAT sectors. The stream is kept at 4096 bytes at least, so that it
// never belongs in the mini stream.

constexpr std::size_t sector = 512;
// Reserved values in place of a sector number. free_sect and no_stream are equal but belong to
// different tables, the FAT and the directory.
constexpr std::uint32_t free_sect = 0xFFFFFFFF, end_of_chain = 0xFFFFFFFE, fat_sect = 0xFFFFFFFD,
                        difat_sect = 0xFFFFFFFC, no_stream = 0xFFFFFFFF;
// The file header itself lists the first 109 FAT sectors.
constexpr std::size_t header_difat = 109;
// Sector numbers of 4 bytes each, so 128 to a sector.
constexpr std::size_t per_sector = sector / 4;

// One entry of exactly 128 bytes, four to a sector. The name has a fixed 64 bytes, so it can have
// at most 31 units and an ending zero.
std::string directory_entry(const std::u16string& name, unsigned type, std::uint32_t child,
                            std::uint32_t start, std::uint32_t size) {
    std::string e;
    for (char16_t u : name)
        put16(e, u);
    e.resize(64, '\0');
    // The length is in bytes and includes the ending zero: 18 for "Workbook".
    put16(e, name.empty() ? 0 : static_cast<unsigned>((name.size() + 1) * 2));
    put8(e, type);                  // 0 unused, 2 stream, 5 root
    put8(e, name.empty() ? 0 : 1);  // black
    put32(e, no_stream);            // left sibling
    put32(e, no_stream);            // right sibling
    put32(e, child);
    e.append(16 + 4 + 8 + 8, '\0');  // class id, state, creation and modification times
    put32(e, start);
    put32(e, size);
    put32(e, 0);
    return e;
}

std::string compound_file(std::string stream) {
    if (stream.size() < 4096) stream.resize(4096, '\0');
    std::size_t stream_sectors = (stream.size() + sector - 1) / sector;
    std::size_t fat = 1, difat = 0;
    // The FAT also has to describe its own sectors and the DIFAT, so the counts are repeated until
    // they settle. 200 stream sectors start at 202 in total and need 2 FAT sectors; that makes
    // 203, which 2 still cover.
    for (;;) {
        std::size_t total = stream_sectors + 1 + fat + difat;
        std::size_t need_fat = (total + per_sector - 1) / per_sector;
        // A DIFAT sector lists 127 FAT sectors and uses its last place for the link to the next
        // one. With 237 FAT sectors, 128 lie beyond the header's 109, which takes 2 DIFAT sectors.
        std::size_t need_difat = need_fat > header_difat
                                     ? (need_fat - header_difat + per_sector - 2) / (per_sector - 1)
                                     : 0;
        if (need_fat == fat && need_difat == difat) break;
        fat = need_fat;
        difat = need_difat;
    }
    auto sid = [](std::size_t n) { return static_cast<std::uint32_t>(n); };
    // Fixes the order of sectors: stream, directory, FAT, DIFAT. Sector 0 is the one right after
    // the header, and the parts appended below must come in this same order.
    std::size_t dir_sector = stream_sectors, first_fat = dir_sector + 1,
                first_difat = first_fat + fat;

    std::string out;
    out += std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    out.append(16, '\0');
    put16(out, 0x003E);
    put16(out, 0x0003);
    put16(out, 0xFFFE);
    put16(out, 9);  // 512-byte sectors
    put16(out, 6);  // 64-byte mini sectors
    out.append(6, '\0');
    put32(out, 0);  // directory sectors: not counted in version 3
    put32(out, sid(fat));
    put32(out, sid(dir_sector));
    put32(out, 0);
    put32(out, 4096);  // mini stream cut-off
    put32(out, end_of_chain);
    put32(out, 0);
    put32(out, difat ? sid(first_difat) : end_of_chain);
    put32(out, sid(difat));
    // These 109 entries fill the header from offset 76 to 512, so sector 0 starts at byte 512.
    for (std::size_t i = 0; i < header_difat; ++i) {
        put32(out, i < fat ? sid(first_fat + i) : free_sect);
    }

    out += stream;
    // Pads the last stream sector; the added 1 stands for the header already in `out`.
    out.resize(sector * (1 + stream_sectors), '\0');

    // The root's child is entry 1, the workbook stream, which starts at sector 0. Two unused
    // entries fill the sector's four places.
    std::string dir = directory_entry(u"Root Entry", 5, 1, end_of_chain, 0) +
                      directory_entry(u"Workbook", 2, no_stream, 0, sid(stream.size())) +
                      directory_entry(u"", 0, no_stream, 0, 0) +
                      directory_entry(u"", 0, no_stream, 0, 0);
    out += dir;

    std::string table;
    // Each stream sector points to the one after it, and the last ends the chain. The position in
    // this table is the sector number, so its entries follow the file's order of sectors.
    for (std::size_t i = 0; i < stream_sectors; ++i) {
        put32(table, i + 1 < stream_sectors ? sid(i + 1) : end_of_chain);
    }
    put32(table, end_of_chain);  // the directory
    for (std::size_t i = 0; i < fat; ++i)
        put32(table, fat_sect);
    for (std::size_t i = 0; i < difat; ++i)
        put32(table, difat_sect);
    // Marks the places past the last sector as free and fills the FAT to whole sectors.
    while (table.size() < fat * sector)
        put32(table, free_sect);
    out += table;

    for (std::size_t d = 0; d < difat; ++d) {
        std::string s;
        for (std::size_t k = 0; k < per_sector - 1; ++k) {
            // Carries on the numbering where the header stopped: the first DIFAT sector begins
            // with FAT sector 109, the second with 236.
            std::size_t n = header_difat + d * (per_sector - 1) + k;
            put32(s, n < fat ? sid(first_fat + n) : free_sect);
        }
        put32(s, d + 1 < difat ? sid(first_difat + d + 1) : end_of_chain);
        out += s;
    }
    return out;
}

std::u16string checked_sheet_name(const std::string& name) {
    auto units = utf16(name);
    // The first test guards the dereferences after it, so invalid UTF-8 gives the same error as a
    // bad name. An apostrophe is refused at either end but allowed inside.
    bool ok = units && !units->empty() && units->size() <= 31 && units->front() != u'\'' &&
              units->back() != u'\'' && units->find_first_of(u":\\/?*[]") == std::u16string::npos;
    if (!ok)
        throw ExcelError("工作表名称“" + name + "”无效：须为 1 到 31 个字符，不含 : \\ / ? * [ ]");
    return *units;
}

}  // namespace

std::string excel_workbook(const std::vector<std::vector<Value>>& rows,
                           const ExcelOptions& options) {
    std::u16string sheet_name = checked_sheet_name(options.sheet_name);
    std::size_t heading = options.headings.empty() ? 0 : 1;
    std::size_t total_rows = heading + rows.size();
    if (total_rows > excel_max_rows) {
        throw ExcelError("共 " + std::to_string(total_rows) + " 行，超过 Excel 工作表 " +
                         std::to_string(excel_max_rows) + " 行的上限（含标题行）");
    }
    // The widest of heading and rows; missing cells of a shorter row get no record.
    std::size_t cols = options.headings.size();
    for (const auto& row : rows)
        cols = std::max(cols, row.size());
    if (cols > excel_max_columns) {
        throw ExcelError("共 " + std::to_string(cols) + " 列，超过 Excel 工作表 " +
                         std::to_string(excel_max_columns) + " 列的上限");
    }

    SheetWriter sheet;
    for (std::size_t c = 0; c < options.headings.size(); ++c)
        sheet.text(0, c, options.headings[c]);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The heading, when present, takes row 0 and moves the data down by one.
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            sheet.value(heading + r, c, rows[r][c]);
    }
    std::string sheet_stream = sheet.sheet(total_rows, cols);

    Biff globals;
    std::size_t offset_at = write_globals(globals, sheet_name, sheet);
    std::string workbook = std::move(globals.bytes());
    std::string offset;
    // The globals' size is the offset at which the sheet begins. Replacing 4 bytes by 4 keeps the
    // positions stored in the string index valid.
    put32(offset, static_cast<std::uint32_t>(workbook.size()));
    workbook.replace(offset_at, 4, offset);
    workbook += sheet_stream;
    return compound_file(std::move(workbook));
}

void write_excel(const std::filesystem::path& target, const std::vector<std::vector<Value>>& rows,
                 const ExcelOptions& options) {
    // The workbook is complete before the target is touched, so a limit or text error leaves the
    // old file in place.
    std::string bytes = excel_workbook(rows, options);
    try {
        sys::write_file_atomically(target, bytes);
    } catch (const sys::AtomicWriteError& e) {
        throw ExcelError(e.what());
    }
}

}  // namespace rt::dw::saveas
