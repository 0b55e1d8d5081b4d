/*
 * Turns columns and rows into a dBASE table and, when a field is a memo, a second file for the
 * long texts. write_dbase() settles the fields through dbase_fields(), then goes over the rows
 * twice: once to count memo blocks, because block 0 is written ahead of the texts, and once to
 * build records and memo texts side by side. Both passes must see the same cell values, or the
 * free-block number and the block numbers in the records disagree. Errors about a value carry
 * column and row; write_dbase() puts the file name in front.
 */
#include "runtime/dw/saveas/dbase.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

#include "runtime/base/datetime.h"
#include "runtime/base/gbk.h"
#include "runtime/sys/atomic_file.h"

namespace rt::dw::saveas {

namespace fs = std::filesystem;

namespace {

using Kind = ColumnType::Kind;

// The unit of memo addressing: a record refers to a text by block number, so its byte offset is
// that number times 512.
constexpr std::size_t memo_block = 512;
// Output is handed to the file once a buffer reaches 1 MiB, which keeps the buffers near that size
// plus one row.
constexpr std::size_t flush_at = 1 << 20;

void put16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

// Low half first, so 0x00010203 becomes the bytes 03 02 01 00.
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Checks and converts just the first 10 bytes, the part that is kept: "customer_name" becomes
// "CUSTOMER_N".
std::string field_name(const std::string& column) {
    if (column.empty()) throw DBaseError("列名为空，不能作为 dBASE 字段名");
    std::string name;
    for (char c : column.substr(0, 10)) {
        // Plain char may be signed, so the byte is made unsigned before the range test. A blank
        // fails too, since 0x20 lies below the range.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x21 || u > 0x7E)
            throw DBaseError("列“" + column + "”的名称不能作为 dBASE 字段名（只能用 ASCII 字符）");
        name += static_cast<char>(u >= 'a' && u <= 'z' ? u - 'a' + 'A' : u);
    }
    return name;
}

// The GBK form of a value written as text; DBaseError for text without one.
std::string gbk_text(const Value& v, const std::string& column, std::size_t row) {
    try {
        return gbk::encode(v.to_text());
    } catch (const gbk::EncodingError& e) {
        throw DBaseError("第 " + std::to_string(row + 1) + " 行“" + column + "”：" + e.what());
    }
}

// Needs digits no longer than width: the subtraction is unsigned and would wrap to a huge count.
// number_field() tests this first; a 32-bit memo block number has at most 10 digits.
std::string right_aligned(const std::string& digits, int width) {
    return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

// Rows count from 0 in the code and from 1 in the message.
std::string too_long(const std::string& column, std::size_t row, std::size_t bytes, int width) {
    return "第 " + std::to_string(row + 1) + " 行“" + column + "”的值有 " + std::to_string(bytes) +
           " 个字节，超过 dBASE 字段宽度 " + std::to_string(width);
}

// The bytes of a number field for `v`.
std::string number_field(const Value& v, const DBaseField& f, const std::string& column,
                         std::size_t row) {
    if (v.is_null()) return std::string(static_cast<std::size_t>(f.length), ' ');
    std::optional<Decimal> d;
    if (v.is_number())
        d = v.as_decimal();
    else if (v.type() == Type::Text)
        d = Decimal::parse(v.text());
    // d is still empty for a text that does not parse and for a value that is neither number nor
    // text; both end in the same error.
    if (!d)
        throw DBaseError("第 " + std::to_string(row + 1) + " 行“" + column + "”的值“" +
                         v.to_text() + "”不是数字");
    // Rounding comes before the length test, so the text measured is the text written. A
    // decimal(5,2) column has a field 7 wide, which "-999.99" just fills.
    std::string digits = d->round(f.decimals).to_string();
    if (digits.size() > static_cast<std::size_t>(f.length))
        throw DBaseError(too_long(column, row, digits.size(), f.length));
    return right_aligned(digits, f.length);
}

std::string date_field(const Value& v, const std::string& column, std::size_t row) {
    if (v.is_null()) return std::string(8, ' ');
    std::optional<Date> d;
    // A DateTime gives its date part; the field has no place for the time.
    if (v.type() == Type::Date || v.type() == Type::DateTime)
        d = v.date();
    else if (v.type() == Type::Text)
        d = Date::parse(v.text());
    if (!d)
        throw DBaseError("第 " + std::to_string(row + 1) + " 行“" + column + "”的值“" +
                         v.to_text() + "”不是日期");
    std::string iso = d->to_iso();  // yyyy-mm-dd
    // Drops the hyphens at positions 4 and 7: "2024-03-05" becomes "20240305".
    return iso.substr(0, 4) + iso.substr(5, 2) + iso.substr(8, 2);
}

// Whole blocks for a text and its two end bytes, rounded up: 510 bytes take one block, 511 take
// two. The counting pass and Memo::add() both rely on it, so a change to the end bytes must be
// made here as well.
std::size_t blocks_for(std::size_t bytes) {
    return (bytes + 2 + memo_block - 1) / memo_block;
}

// The memo file's content, streamed block by block after block 0.
class Memo {
  public:
    // Block 0: the next free block (`next_free`, counted before), and the dBASE III mark.
    explicit Memo(std::size_t next_free) {
        put32(bytes_, static_cast<std::uint32_t>(next_free));
        // Zeros reach up to offset 16, where the mark stands; the second fill completes 512 bytes
        // so that the first text begins exactly at block 1.
        bytes_.append(12, '\0');
        bytes_ += '\x03';
        bytes_.append(memo_block - bytes_.size(), '\0');
    }

    // The record's ten characters for `text` (GBK), the text appended from a block boundary.
    std::string add(const std::string& text) {
        // An empty text takes no block, in step with the n > 0 test of the counting pass.
        if (text.empty()) return std::string(10, ' ');
        std::size_t block = next_;
        std::size_t blocks = blocks_for(text.size());
        bytes_ += text;
        bytes_ += "\x1A\x1A";
        // Fills the last block so the next text starts on a boundary. A first text of 600 bytes
        // takes 2 blocks: 602 bytes with the end marks, then 422 zeros; the record gets block 1
        // and the next text block 3.
        bytes_.append(blocks * memo_block - text.size() - 2, '\0');
        next_ += blocks;
        return right_aligned(std::to_string(block), 10);
    }
    std::string& bytes() { return bytes_; }

  private:
    std::string bytes_;
    // Counts blocks handed out since the start, independent of the buffer's size, so write_dbase()
    // can clear bytes() after a flush and later block numbers still hold.
    std::size_t next_ = 1;
};

// The part before the first record. record_length must already include the one-byte deletion flag,
// as readers step from record to record by it.
std::string header(const std::vector<DBaseField>& fields, std::size_t records, bool memo,
                   int record_length) {
    std::string h;
    h += static_cast<char>(memo ? 0x83 : 0x03);
    Date d = today();
    // The year is one byte counted from 1900, so 2024 is stored as 124; the clamp keeps a clock
    // outside 1900 to 2155 from wrapping.
    h += static_cast<char>(std::clamp(d.year - 1900, 0, 255));
    h += static_cast<char>(d.month);
    h += static_cast<char>(d.day);
    put32(h, static_cast<std::uint32_t>(records));
    // The offset of the first record: 32 bytes of head, 32 per field and the closing 0x0D, so 129
    // for three fields.
    put16(h, static_cast<unsigned>(32 + 32 * fields.size() + 1));
    put16(h, static_cast<unsigned>(record_length));
    // These zeros lead from offset 12 to 29, the place of the code-page mark; two more after it
    // complete the 32 bytes.
    h.append(17, '\0');
    h += '\x7A';  // code page 936
    h.append(2, '\0');
    for (const auto& f : fields) {
        std::string name = f.name;
        // A name has at most 10 characters, so filling to 11 leaves at least one ending zero. The
        // descriptor adds up to 32 bytes: 11 + 1 + 4 + 1 + 1 + 14.
        name.resize(11, '\0');
        h += name;
        h += f.type;
        h.append(4, '\0');
        h += static_cast<char>(f.length);
        h += static_cast<char>(f.decimals);
        h.append(14, '\0');
    }
    h += '\x0D';
    return h;
}

void check_target(const fs::path& target, const sys::ProtectedFiles* protect) {
    if (protect) {
        auto status = protect->check(target);
        if (!status.ok()) throw DBaseError(status.message);
    }
    std::error_code ec;
    auto st = fs::status(target, ec);
    // A name not yet in use passes, and so does one whose status cannot be read; what is refused
    // here is an existing directory, device or the like.
    if (!ec && fs::exists(st) && !fs::is_regular_file(st))
        throw DBaseError("无法写入 dBASE 文件“" + target.string() + "”：同名的不是普通文件");
}

}  // namespace

fs::path dbase_memo_path(const fs::path& table) {
    std::string ext = table.extension().string();
    // An extension without lower-case letters counts as upper case: "A.DBF" gives "A.DBT", while
    // "a.Dbf" and a name without extension get ".dbt".
    bool upper = ext.size() > 1 &&
                 std::none_of(ext.begin(), ext.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    fs::path memo = table;
    memo.replace_extension(upper ? ".DBT" : ".dbt");
    return memo;
}

std::vector<DBaseField> dbase_fields(std::span<const DBaseColumn> columns,
                                     const exchange::RowSource& rows) {
    std::vector<DBaseField> fields;
    // Keeps the full column name behind each field name, so that a clash can report both columns
    // rather than the shared cut name.
    std::map<std::string, std::string> taken;  // field name -> column
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const DBaseColumn& col = columns[c];
        DBaseField f;
        f.name = field_name(col.name);
        // emplace() leaves an existing entry alone, so on a clash `at` points to the earlier
        // column.
        auto [at, fresh] = taken.emplace(f.name, col.name);
        if (!fresh)
            throw DBaseError("列“" + at->second + "”和“" + col.name + "”的 dBASE 字段名同为“" +
                             f.name + "”（字段名最多 10 个字符）");
        const ColumnType& t = col.type;
        switch (t.kind) {
            case Kind::Char:
                f.type = t.width <= dbase_max_char ? 'C' : 'M';
                // A width of 0 still gets one byte. A memo field is 10 wide because the record
                // holds a block number, not the text.
                f.length = t.width <= dbase_max_char ? std::max(t.width, 1) : 10;
                break;
            case Kind::LongText:
                f.type = 'M';
                f.length = 10;
                break;
            case Kind::Decimal:
                f.type = 'N';
                // One place for the sign and, with a scale, one for the point: decimal(8,2) gives
                // a field 10 wide.
                f.length = t.scale > 0 ? t.precision + 2 : t.precision + 1;
                f.decimals = t.scale;
                break;
            case Kind::Long:
                f.type = 'N';
                // Room for a sign and ten digits, as in -2147483648; number_field() refuses a
                // longer value.
                f.length = 11;
                break;
            case Kind::Date:
                f.type = 'D';
                f.length = 8;
                break;
            default: {
                // Measures the column over all rows in GBK bytes. Starting at 1 gives a column
                // without rows or text a usable width.
                std::size_t widest = 1;
                for (std::size_t r = 0; r < rows.count; ++r)
                    widest = std::max(widest, gbk::length(rows.cell(r, c).to_text()));
                bool memo = widest > static_cast<std::size_t>(dbase_max_char);
                f.type = memo ? 'M' : 'C';
                f.length = memo ? 10 : static_cast<int>(widest);
                break;
            }
        }
        fields.push_back(std::move(f));
    }
    return fields;
}

void write_dbase(const fs::path& target, std::span<const DBaseColumn> columns,
                 const exchange::RowSource& rows, const sys::ProtectedFiles* protect) {
    auto named = [&](const std::string& reason) {
        return DBaseError("无法写入 dBASE 文件“" + target.string() + "”：" + reason);
    };
    std::vector<DBaseField> fields;
    // dbase_fields() knows no file, so its errors get the file name here.
    try {
        fields = dbase_fields(columns, rows);
    } catch (const DBaseError& e) {
        throw named(e.what());
    }
    bool memo = std::any_of(fields.begin(), fields.end(), [](auto& f) { return f.type == 'M'; });
    fs::path memo_path = dbase_memo_path(target);
    // Both names are checked before a temporary file is opened, so a refused memo name stops the
    // save before anything is written.
    check_target(target, protect);
    if (memo) check_target(memo_path, protect);

    // Starts at 1 for the deletion flag. The header has 16 bits for the length, hence the limit
    // below.
    int record_length = 1;
    for (const auto& f : fields)
        record_length += f.length;
    if (record_length > 65535) throw named("记录长度超过 65535 个字节");

    try {
        sys::AtomicFile table(target);
        std::optional<sys::AtomicFile> memo_file;
        if (memo) memo_file.emplace(memo_path);
        // The next free block goes first, so the memo lengths are counted before.
        std::size_t next_free = 1;
        for (std::size_t r = 0; memo && r < rows.count; ++r)
            for (std::size_t c = 0; c < fields.size(); ++c)
                if (fields[c].type == 'M') {
                    const Value& v = rows.cell(r, c);
                    // Has to equal the byte count gbk_text() yields later, since Memo::add()
                    // advances by the real size.
                    std::size_t n = v.is_null() ? 0 : gbk::length(v.to_text());
                    if (n > 0) next_free += blocks_for(n);
                }
        Memo memos(next_free);
        std::string out = header(fields, rows.count, memo, record_length);
        for (std::size_t r = 0; r < rows.count; ++r) {
            out += ' ';
            for (std::size_t c = 0; c < fields.size(); ++c) {
                const DBaseField& f = fields[c];
                // fields and columns run in parallel: dbase_fields() adds one field per column, in
                // order.
                const std::string& column = columns[c].name;
                const Value& v = rows.cell(r, c);
                switch (f.type) {
                    case 'N':
                        out += number_field(v, f, column, r);
                        break;
                    case 'D':
                        out += date_field(v, column, r);
                        break;
                    case 'M':
                        out += memos.add(v.is_null() ? std::string() : gbk_text(v, column, r));
                        break;
                    default: {
                        std::string text = v.is_null() ? std::string() : gbk_text(v, column, r);
                        if (text.size() > static_cast<std::size_t>(f.length))
                            throw named(too_long(column, r, text.size(), f.length));
                        out += text;
                        out.append(static_cast<std::size_t>(f.length) - text.size(), ' ');
                    }
                }
            }
            // Flushing happens between records, and the two files drain separately; the block
            // numbers already placed in records do not depend on it.
            if (out.size() >= flush_at) {
                table.write(out);
                out.clear();
            }
            if (memo_file && memos.bytes().size() >= flush_at) {
                memo_file->write(memos.bytes());
                memos.bytes().clear();
            }
        }
        out += '\x1A';
        table.write(out);
        if (memo_file) {
            memo_file->write(memos.bytes());
            // Both files are finished before either is committed, so a failure while writing
            // leaves both targets as they were. The memo goes into place ahead of the table whose
            // block numbers point into it.
            memo_file->finish();
        }
        table.finish();
        if (memo_file) memo_file->commit();
        table.commit();
    } catch (const DBaseError& e) {
        std::string what = e.what();
        // An error from named() inside the loop already holds the path and passes unchanged; those
        // of number_field(), date_field() and gbk_text() get it added once.
        if (what.find(target.string()) != std::string::npos) throw;
        throw named(what);
    } catch (const sys::AtomicWriteError& e) {
        throw DBaseError(e.what());
    }
}

}  // namespace rt::dw::saveas
