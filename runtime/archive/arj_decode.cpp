#include "runtime/archive/arj_decode.h"

#include <array>
#include <vector>

#include "runtime/archive/archive_error.h"

namespace rt::archive::detail {

namespace {

constexpr int window_size = 26624;
constexpr int min_match = 3;
constexpr int literal_codes = 256;
constexpr int char_codes = literal_codes + 256 + 2 - min_match;  // literals and match lengths
constexpr int distance_codes = 17;
constexpr int length_codes = 19;  // the code of the code lengths

[[noreturn]] void corrupt() {
    throw CorruptData("bad ARJ data");
}

// The compressed bits, most significant bit of each byte first. Past the end of the data it
// reads zeros, as the format's own decoder does for its look-ahead, but only a few bytes' worth:
// more means the data is damaged.
class BitReader {
  public:
    explicit BitReader(const ByteSource& source) : source_(source) { refill(); }

    unsigned peek16() const { return static_cast<unsigned>(acc_ >> 48); }

    void skip(int n) {
        acc_ <<= n;
        avail_ -= n;
        if (avail_ < 16) refill();
    }

    unsigned bits(int n) {
        if (n == 0) return 0;
        unsigned x = peek16() >> (16 - n);
        skip(n);
        return x;
    }

  private:
    void refill() {
        while (avail_ <= 56) {
            if (pos_ == end_) {
                end_ = source_(buffer_.data(), buffer_.size());
                pos_ = 0;
                if (end_ == 0) {
                    if (++past_end_ > 8) corrupt();
                    avail_ += 8;
                    continue;
                }
            }
            acc_ |= static_cast<std::uint64_t>(static_cast<unsigned char>(buffer_[pos_++]))
                    << (56 - avail_);
            avail_ += 8;
        }
    }

    const ByteSource& source_;
    std::array<char, 64 * 1024> buffer_{};
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::uint64_t acc_ = 0;  // the next bits, left-aligned
    int avail_ = 0;
    int past_end_ = 0;
};

// A canonical Huffman code (shorter codes first, symbols in order within a length), or a single
// symbol sent with no bits at all.
class Huffman {
  public:
    void single(unsigned symbol, unsigned symbols) {
        if (symbol >= symbols) corrupt();
        single_ = static_cast<int>(symbol);
    }

    void build(const std::uint8_t* lengths, int symbols) {
        single_ = -1;
        count_.fill(0);
        for (int s = 0; s < symbols; ++s)
            ++count_[lengths[s]];
        count_[0] = 0;
        int left = 1;  // codes still open at the current length
        for (int len = 1; len <= 16; ++len) {
            left = left * 2 - count_[len];
            if (left < 0) corrupt();  // more codes than the lengths allow
        }
        std::array<int, 17> offset{};
        for (int len = 1; len < 16; ++len)
            offset[len + 1] = offset[len] + count_[len];
        symbols_.assign(static_cast<std::size_t>(symbols), 0);
        for (int s = 0; s < symbols; ++s) {
            if (lengths[s] != 0)
                symbols_[static_cast<std::size_t>(offset[lengths[s]]++)] =
                    static_cast<std::uint16_t>(s);
        }
    }

    int decode(BitReader& in) const {
        if (single_ >= 0) return single_;
        unsigned bits = in.peek16();
        int code = 0, first = 0, index = 0;
        for (int len = 1; len <= 16; ++len) {
            code |= static_cast<int>((bits >> (16 - len)) & 1u);
            int count = count_[len];
            if (code - first < count) {
                in.skip(len);
                return symbols_[static_cast<std::size_t>(index + code - first)];
            }
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        corrupt();  // a code the table does not assign
    }

  private:
    int single_ = -1;
    std::array<int, 17> count_{};
    std::vector<std::uint16_t> symbols_;
};

// The window and the output: bytes leave through the sink whenever the window wraps, and no more
// than the member's size ever leaves (a last match may reach past it).
class Window {
  public:
    Window(std::uint64_t original, const std::function<void(std::string_view)>& sink)
        : text_(window_size, 0), size_(original), sink_(sink) {}

    bool done() const { return produced_ >= size_; }

    void literal(unsigned char c) {
        text_[static_cast<std::size_t>(r_)] = static_cast<char>(c);
        ++produced_;
        if (++r_ == window_size) flush();
    }

    void match(int length, unsigned distance) {
        if (distance >= window_size) corrupt();
        int i = r_ - static_cast<int>(distance) - 1;
        if (i < 0) i += window_size;
        produced_ += static_cast<std::uint64_t>(length);
        while (length-- > 0) {
            text_[static_cast<std::size_t>(r_)] = text_[static_cast<std::size_t>(i)];
            if (++r_ == window_size) flush();
            if (++i == window_size) i = 0;
        }
    }

    void finish() { flush(); }

  private:
    void flush() {
        std::uint64_t n = std::min<std::uint64_t>(static_cast<std::uint64_t>(r_), size_ - sent_);
        if (n > 0) sink_(std::string_view(text_.data(), static_cast<std::size_t>(n)));
        sent_ += n;
        r_ = 0;
    }

    std::vector<char> text_;
    int r_ = 0;
    std::uint64_t produced_ = 0;
    std::uint64_t sent_ = 0;
    std::uint64_t size_;  // of the member: no byte beyond it leaves
    const std::function<void(std::string_view)>& sink_;
};

class HuffmanDecoder {
  public:
    explicit HuffmanDecoder(BitReader& in) : in_(in) {}

    void run(Window& out) {
        while (!out.done()) {
            int c = decode_char();
            if (c < literal_codes) {
                out.literal(static_cast<unsigned char>(c));
            } else {
                out.match(c - (literal_codes - min_match), decode_distance());
            }
        }
    }

  private:
    // The code lengths of the length code or the distance code. `special`: after that many
    // lengths, two bits give a run of zero lengths.
    void read_short_lengths(int symbols, int nbits, int special, Huffman& code) {
        unsigned n = in_.bits(nbits);
        if (n == 0) return code.single(in_.bits(nbits), static_cast<unsigned>(symbols));
        if (n > static_cast<unsigned>(symbols)) corrupt();
        std::array<std::uint8_t, length_codes> lengths{};
        int i = 0;
        while (i < static_cast<int>(n)) {
            unsigned len = in_.peek16() >> 13;
            if (len == 7) {  // 7 and more: a run of one bits after the three
                for (unsigned mask = 1u << 12; (in_.peek16() & mask) != 0; mask >>= 1) {
                    if (++len > 16) corrupt();
                }
            }
            in_.skip(len < 7 ? 3 : static_cast<int>(len) - 3);
            lengths[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(len);
            if (i == special) {
                for (unsigned zeros = in_.bits(2); zeros > 0; --zeros) {
                    if (i >= symbols) corrupt();
                    lengths[static_cast<std::size_t>(i++)] = 0;
                }
            }
        }
        code.build(lengths.data(), symbols);
    }

    void read_char_lengths() {
        unsigned n = in_.bits(9);
        if (n == 0) return char_code_.single(in_.bits(9), char_codes);
        if (n > static_cast<unsigned>(char_codes)) corrupt();
        std::array<std::uint8_t, char_codes> lengths{};
        int i = 0;
        while (i < static_cast<int>(n)) {
            int c = length_code_.decode(in_);
            if (c <= 2) {
                int zeros = c == 0   ? 1
                            : c == 1 ? static_cast<int>(in_.bits(4)) + 3
                                     : static_cast<int>(in_.bits(9)) + 20;
                if (i + zeros > char_codes) corrupt();
                i += zeros;  // already zero
            } else {
                lengths[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(c - 2);
            }
        }
        char_code_.build(lengths.data(), char_codes);
    }

    int decode_char() {
        if (block_left_ == 0) {
            block_left_ = in_.bits(16);
            if (block_left_ == 0) block_left_ = 0x10000;  // the count is kept modulo 2^16
            read_short_lengths(length_codes, 5, 3, length_code_);
            read_char_lengths();
            read_short_lengths(distance_codes, 5, -1, distance_code_);
        }
        --block_left_;
        return char_code_.decode(in_);
    }

    unsigned decode_distance() {
        int j = distance_code_.decode(in_);
        if (j == 0) return 0;
        return (1u << (j - 1)) + in_.bits(j - 1);
    }

    BitReader& in_;
    Huffman length_code_, char_code_, distance_code_;
    unsigned block_left_ = 0;
};

// Method 4: a unary prefix picks the width of the value that follows.
unsigned read_prefixed(BitReader& in, int start_width, int stop_width) {
    unsigned plus = 0;
    unsigned power = 1u << start_width;
    int width = start_width;
    for (; width < stop_width; ++width) {
        if (in.bits(1) == 0) break;
        plus += power;
        power <<= 1;
    }
    return plus + in.bits(width);
}

void decode_fastest(BitReader& in, Window& out) {
    while (!out.done()) {
        unsigned c = read_prefixed(in, 0, 7);
        if (c == 0) {
            out.literal(static_cast<unsigned char>(in.bits(8)));
        } else {
            int length = static_cast<int>(c) - 1 + min_match;
            out.match(length, read_prefixed(in, 9, 13));
        }
    }
}

}  // namespace

void arj_decode(int method, const ByteSource& source, std::uint64_t original,
                const std::function<void(std::string_view)>& sink) {
    if (method < 1 || method > 4) corrupt();
    Window out(original, sink);
    if (original > 0) {
        BitReader in(source);
        if (method == 4) {
            decode_fastest(in, out);
        } else {
            HuffmanDecoder(in).run(out);
        }
    }
    out.finish();
}

}  // namespace rt::archive::detail
