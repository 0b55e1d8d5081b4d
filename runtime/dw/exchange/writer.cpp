#include "runtime/dw/exchange/writer.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "runtime/base/gbk.h"
#include "runtime/dw/exchange/error.h"
#include "runtime/dw/exchange/field.h"
#include "runtime/sys/atomic_file.h"

namespace rt::dw::exchange {
namespace {

bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The GBK code (gbk::code_of) of the UTF-8 character of two or three bytes at `i`, and its
// UTF-8 size; code 0 for anything else: no GBK form (which includes every four-byte
// character) or malformed UTF-8, which gbk::refusal then describes. Writing GBK a character
// at a time into the output keeps large files fast.
std::pair<unsigned, std::size_t> gbk_code_at(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b >= 0xC2 && b < 0xE0 && i + 1 < s.size() && continuation(s[i + 1]))
        return {gbk::code_of(char32_t(b & 0x1F) << 6 | (s[i + 1] & 0x3F)), 2};
    if (b >= 0xE0 && b < 0xF0 && i + 2 < s.size() && continuation(s[i + 1]) &&
        continuation(s[i + 2])) {
        char32_t cp =
            char32_t(b & 0x0F) << 12 | char32_t(s[i + 1] & 0x3F) << 6 | char32_t(s[i + 2] & 0x3F);
        if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 1};
        return {gbk::code_of(cp), 3};
    }
    return {0, 1};
}

class Writer {
  public:
    Writer(std::span<const Column> columns, char separator)
        : columns_(columns), separator_(separator) {
        for (char ch : {separator, '\r', '\n', '"'})
            special_[static_cast<unsigned char>(ch)] = true;
    }

    std::string out;

    void text_row(const std::vector<std::string>& texts) {
        start_row();
        for (std::size_t c = 0; c < texts.size(); ++c) {
            if (c) out += separator_;
            append_text(texts[c], 0, c);
        }
        end_row();
    }

    void value_row(const RowSource& rows, std::size_t r) {
        start_row();
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            if (c) out += separator_;
            const Value& v = rows.cell(r, c);
            if (v.is_null()) continue;
            if (v.type() == Type::Text && columns_[c].kind == Kind::Text) {
                append_text(v.text(), r + 1, c);
                continue;
            }
            try {
                append_text(render(v, columns_[c]), r + 1, c);
            } catch (const FieldError& e) {
                fail(r + 1, c, e.what());
            }
        }
        end_row();
    }

  private:
    std::span<const Column> columns_;
    char separator_;
    std::array<bool, 128> special_{};  // ASCII bytes that make a text quoted
    std::size_t row_start_ = 0;

    void start_row() { row_start_ = out.size(); }

    void end_row() {
        if (out.size() == row_start_ && columns_.size() == 1) out += "\"\"";
        out += "\r\n";
    }

    // `row` is the 1-based data row, 0 for the heading.
    [[noreturn]] void fail(std::size_t row, std::size_t c, const std::string& reason) {
        throw ExchangeError({"", row, c + 1, columns_[c].name}, row ? reason : "标题" + reason);
    }

    // The text's GBK form, quoted when it holds a special byte (separator, CR, LF, quote). It is
    // written unquoted first and written again quoted if a special byte turns up. GBK is never
    // longer than UTF-8, so the room is made once and filled in place.
    void append_text(std::string_view utf8, std::size_t row, std::size_t c) {
        const std::size_t start = out.size();
        if (!append_gbk(utf8, row, c, false)) {
            out.resize(start);
            append_gbk(utf8, row, c, true);
        }
    }

    // False when `quote` is off and the text needs quotes (nothing useful written then).
    bool append_gbk(std::string_view utf8, std::size_t row, std::size_t c, bool quote) {
        const std::size_t start = out.size();
        out.resize(start + (quote ? 2 * utf8.size() + 2 : utf8.size()));
        char* p = out.data() + start;
        if (quote) *p++ = '"';
        for (std::size_t i = 0; i < utf8.size();) {
            auto b = static_cast<unsigned char>(utf8[i]);
            if (b < 0x80) {
                if (special_[b]) {
                    if (!quote) return false;
                    if (b == '"') *p++ = '"';
                }
                *p++ = static_cast<char>(b);
                ++i;
                continue;
            }
            auto [code, size] = gbk_code_at(utf8, i);
            if (!code) {
                out.resize(start);
                fail(row, c, *gbk::refusal(utf8.substr(i)));
            }
            if (code > 0xFF) *p++ = static_cast<char>(code >> 8);
            *p++ = static_cast<char>(code & 0xFF);
            i += size;
        }
        if (quote) *p++ = '"';
        out.resize(static_cast<std::size_t>(p - out.data()));
        return true;
    }
};

}  // namespace

std::string write(std::span<const Column> columns, const RowSource& rows, const Layout& layout) {
    if (layout.heading && layout.heading->size() != columns.size())
        throw std::invalid_argument("heading has " + std::to_string(layout.heading->size()) +
                                    " texts for " + std::to_string(columns.size()) + " columns");
    Writer w(columns, layout.separator);
    if (layout.heading) w.text_row(*layout.heading);
    // Room for the whole file, estimated from its first rows.
    constexpr std::size_t sample = 100;
    for (std::size_t r = 0; r < rows.count; ++r) {
        if (r == sample) w.out.reserve(w.out.size() / sample * rows.count / 8 * 9);
        w.value_row(rows, r);
    }
    return std::move(w.out);
}

WriteResult write_file(const std::filesystem::path& path, std::span<const Column> columns,
                       const RowSource& rows, const Layout& layout) {
    const std::string name = path.filename().string();
    try {
        rt::sys::write_file_atomically(path, write(columns, rows, layout));
        return {true, {}};
    } catch (const ExchangeError& e) {
        return {false, "无法写入文件“" + name + "”：" + e.what()};
    } catch (const rt::sys::AtomicWriteError& e) {
        return {false, e.what()};
    }
}

}  // namespace rt::dw::exchange
