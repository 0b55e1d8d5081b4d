#include "runtime/dw/exchange/writer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "runtime/base/gbk.h"
#include "runtime/dw/exchange/error.h"
#include "runtime/dw/exchange/field.h"
#include "runtime/sys/atomic_file.h"

namespace rt::dw::exchange {
namespace {

constexpr std::uint64_t kLow = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;

// Nonzero when one of the eight bytes of x is zero, found without looking at each byte.
std::uint64_t zero_byte(std::uint64_t x) {
    return (x - kLow) & ~x & kHigh;
}

class Writer {
  public:
    Writer(std::span<const Column> columns, char separator, bool quoted)
        : columns_(columns), specials_{separator, '\r', '\n', '"'}, quoted_(quoted) {
        for (std::size_t k = 0; k < specials_.size(); ++k)
            repeated_[k] = kLow * static_cast<unsigned char>(specials_[k]);
    }

    std::string out;

    void text_row(const std::vector<std::string>& texts) {
        start_row();
        for (std::size_t c = 0; c < texts.size(); ++c) {
            if (c) out += specials_[0];
            append_text(texts[c], 0, c);
        }
        end_row();
    }

    void value_row(const RowSource& rows, std::size_t r) {
        start_row();
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            if (c) out += specials_[0];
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
    std::array<char, 4> specials_;           // the separator first: bytes that make a text quoted
    std::array<std::uint64_t, 4> repeated_;  // each of them in all eight bytes
    bool quoted_;
    std::size_t row_start_ = 0;

    void start_row() { row_start_ = out.size(); }

    void end_row() {
        if (quoted_ && out.size() == row_start_ && columns_.size() == 1) out += "\"\"";
        out += "\r\n";
    }

    // `row` is the 1-based data row, 0 for the heading.
    [[noreturn]] void fail(std::size_t row, std::size_t c, const std::string& reason) {
        throw ExchangeError({"", row, c + 1, columns_[c].name}, row ? reason : "标题" + reason);
    }

    // A text holds a special byte only as an ASCII character, since UTF-8 bytes below 0x80 are
    // never part of a longer character; it is looked for eight bytes at a time.
    bool needs_quotes(std::string_view utf8) const {
        std::size_t i = 0;
        for (std::uint64_t w; i + 8 <= utf8.size(); i += 8) {
            std::memcpy(&w, utf8.data() + i, 8);
            if ((w & kHigh) == kHigh) continue;  // no ASCII byte
            if (zero_byte(w ^ repeated_[0]) | zero_byte(w ^ repeated_[1]) |
                zero_byte(w ^ repeated_[2]) | zero_byte(w ^ repeated_[3]))
                return true;
        }
        return std::any_of(utf8.begin() + static_cast<std::ptrdiff_t>(i), utf8.end(), [&](char b) {
            return std::find(specials_.begin(), specials_.end(), b) != specials_.end();
        });
    }

    // The text's GBK form, in double quotes with its quotes doubled when it holds a special
    // byte (separator, CR, LF, quote); in a file without quotes as it stands, where the
    // separator, CR and LF are refused.
    void append_text(std::string_view utf8, std::size_t row, std::size_t c) {
        const std::size_t start = out.size();
        try {
            if (!needs_quotes(utf8)) {
                gbk::append_encoded(out, utf8);
                return;
            }
            if (!quoted_) {
                if (utf8.find_first_of(std::string_view(specials_.data(), 3)) ==
                    std::string_view::npos) {
                    gbk::append_encoded(out, utf8);
                    return;
                }
                const bool separator = utf8.find(specials_[0]) != std::string_view::npos;
                fail(row, c,
                     std::string("含有") +
                         (!separator             ? "回车或换行"
                          : specials_[0] == '\t' ? "制表符"
                                                 : "分隔符") +
                         "，而此文件的值不加引号，容纳不下");
            }
            out += '"';
            for (std::size_t from = 0;;) {
                const std::size_t quote = utf8.find('"', from);
                gbk::append_encoded(out, utf8.substr(from, quote - from));
                if (quote == std::string_view::npos) break;
                out += "\"\"";
                from = quote + 1;
            }
            out += '"';
        } catch (const gbk::EncodingError& e) {
            out.resize(start);
            fail(row, c, e.what());
        }
    }
};

}  // namespace

void write(std::span<const Column> columns, const RowSource& rows, const Layout& layout,
           const std::function<void(std::string_view)>& piece) {
    if (layout.heading && layout.heading->size() != columns.size())
        throw std::invalid_argument("heading has " + std::to_string(layout.heading->size()) +
                                    " texts for " + std::to_string(columns.size()) + " columns");
    constexpr std::size_t piece_size = 1 << 20;
    Writer w(columns, layout.separator, layout.quoted);
    w.out.reserve(piece_size + piece_size / 4);
    if (layout.heading) w.text_row(*layout.heading);
    for (std::size_t r = 0; r < rows.count; ++r) {
        w.value_row(rows, r);
        if (w.out.size() >= piece_size) {
            piece(w.out);
            w.out.clear();
        }
    }
    if (!w.out.empty()) piece(w.out);
}

std::string write(std::span<const Column> columns, const RowSource& rows, const Layout& layout) {
    std::string all;
    write(columns, rows, layout, [&all](std::string_view piece) { all.append(piece); });
    return all;
}

WriteResult write_file(const std::filesystem::path& path, std::span<const Column> columns,
                       const RowSource& rows, const Layout& layout) {
    const std::string name = path.filename().string();
    try {
        rt::sys::AtomicFile file(path);
        write(columns, rows, layout, [&file](std::string_view piece) { file.write(piece); });
        file.commit();
        return {true, {}};
    } catch (const ExchangeError& e) {
        return {false, "无法写入文件“" + name + "”：" + e.what()};
    } catch (const rt::sys::AtomicWriteError& e) {
        return {false, e.what()};
    }
}

}  // namespace rt::dw::exchange
