#include "runtime/base/gbk.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace gbk = rt::gbk;
using namespace std::string_literals;

TEST(Gbk, RoundTripsMixedText) {
    const std::string texts[] = {"",  "abc 123",    "科技成果登记", "单位代码：035 (甲)",
                                 "€", "　全角空格", "ＡＢＣ１２３", "\t\r\n"};
    for (const auto& t : texts) {
        std::string g = gbk::encode(t);
        EXPECT_EQ(gbk::decode(g), t);
        EXPECT_EQ(gbk::length(t), g.size());
    }
    EXPECT_EQ(gbk::encode("成果"), "\xB3\xC9\xB9\xFB");
    EXPECT_EQ(gbk::decode("\xB5\xA5\xCE\xBB"), "单位");
}

TEST(Gbk, RefusesTextWithNoGbkForm) {
    for (std::string t : {"😀", "abc\xE2\x82", "x\xFFy", "\xC0\xAF", "한국"}) {
        EXPECT_FALSE(gbk::encodable(t)) << t;
        EXPECT_THROW(gbk::encode(t), gbk::EncodingError) << t;
        EXPECT_TRUE(gbk::refusal(t).has_value());
    }
    try {
        gbk::encode("成果😀");
        FAIL();
    } catch (const gbk::EncodingError& e) {
        EXPECT_EQ(e.offset(), 6u);
        EXPECT_NE(std::string(e.what()).find("U+1F600"), std::string::npos);
    }
    EXPECT_FALSE(gbk::refusal("正常文本").has_value());
}

TEST(Gbk, RefusesMalformedGbkNamingTheOffset) {
    // A lone lead byte at the end, an unassigned trail, 0x7F as trail, 0xFF.
    for (std::string bad : {"ab\xB3", "\xB3\x7F", "\xFF", "a\x81\x20"}) {
        EXPECT_FALSE(gbk::try_decode(bad).has_value());
    }
    try {
        gbk::decode("ok\xB3");
        FAIL();
    } catch (const gbk::EncodingError& e) {
        EXPECT_EQ(e.offset(), 2u);
        EXPECT_NE(std::string(e.what()).find("B3"), std::string::npos);
    }
}

TEST(Gbk, FitsCountsBytes) {
    EXPECT_TRUE(gbk::fits("单位代码", 8));
    EXPECT_FALSE(gbk::fits("单位代码", 7));
    EXPECT_TRUE(gbk::fits("abc", 3));
    EXPECT_FALSE(gbk::fits("😀", 10));
}

TEST(Gbk, CollatesByGbkBytes) {
    // Pinyin order in GB2312: 啊 (B0A1) < 北 (B1B1) < 中 (D6D0); ASCII before Chinese.
    EXPECT_LT(gbk::compare("啊", "北"), 0);
    EXPECT_LT(gbk::compare("北京", "中国"), 0);
    EXPECT_LT(gbk::compare("Z", "啊"), 0);
    EXPECT_GT(gbk::compare("ab", "a"), 0);
    EXPECT_EQ(gbk::compare("成果", "成果"), 0);
    EXPECT_LT(gbk::compare("", "a"), 0);
    EXPECT_LT(gbk::compare("1", "10"), 0);
    EXPECT_LT(gbk::compare("10", "2"), 0);
    // Code-point order would put 中 (U+4E2D) before 北 (U+5317).
    EXPECT_GT(gbk::compare("中", "北"), 0);
    EXPECT_GT(gbk::compare("😀", "齐"), 0);
}

// The exact refusals, offsets counted in the input: after ASCII runs longer than a word, at
// the end, at a malformed, overlong or surrogate sequence, at a character with no GBK form.
TEST(Gbk, ErrorsNameTheOffsetAndTheBytes) {
    struct Case {
        std::string in;
        std::size_t offset;
        std::string what;
    };
    const Case encoding[] = {
        {"abcdefghij😀", 10, "字符“😀”(U+1F600)没有 GBK 编码，无法保存"},
        {"成果한국", 6, "字符“한”(U+D55C)没有 GBK 编码，无法保存"},
        {"a\xE2\x82", 1, "文本含有不完整的 UTF-8 字节 E2，无法保存"},
        {"abcdefgh\xC0\xAF", 8, "文本含有不完整的 UTF-8 字节 C0，无法保存"},
        {"中\xED\xA0\x80", 3, "文本含有不完整的 UTF-8 字节 ED，无法保存"},
        {"\xB8\xAD", 0, "文本含有不完整的 UTF-8 字节 B8，无法保存"},
    };
    for (const auto& c : encoding) {
        try {
            gbk::encode(c.in);
            ADD_FAILURE() << c.in;
        } catch (const gbk::EncodingError& e) {
            EXPECT_EQ(e.offset(), c.offset) << c.in;
            EXPECT_EQ(e.what(), c.what);
        }
        std::string out = "kept";
        try {
            gbk::append_encoded(out, c.in);
            ADD_FAILURE() << c.in;
        } catch (const gbk::EncodingError& e) {
            EXPECT_EQ(e.offset(), c.offset) << c.in;
            EXPECT_EQ(e.what(), c.what);
        }
        EXPECT_EQ(out, "kept");
    }
    const Case decoding[] = {
        {"abcdefgh\x81\x20", 8, "GBK 编码错误：第 9 字节处的 81 20 不是有效的 GBK 字符"},
        {"abcdefghijk\xB3", 11, "GBK 编码错误：第 12 字节处的 B3 不是有效的 GBK 字符"},
        {"\xB3\xC9\xB3\x7F", 2, "GBK 编码错误：第 3 字节处的 B3 7F 不是有效的 GBK 字符"},
        {"\x80\xFF", 1, "GBK 编码错误：第 2 字节处的 FF 不是有效的 GBK 字符"},
        {"\xB3\xFF", 0, "GBK 编码错误：第 1 字节处的 B3 FF 不是有效的 GBK 字符"},
    };
    for (const auto& c : decoding) {
        try {
            gbk::decode(c.in);
            ADD_FAILURE() << c.in;
        } catch (const gbk::EncodingError& e) {
            EXPECT_EQ(e.offset(), c.offset) << c.in;
            EXPECT_EQ(e.what(), c.what);
        }
        std::string out = "kept";
        try {
            gbk::append_decoded(out, c.in);
            ADD_FAILURE() << c.in;
        } catch (const gbk::EncodingError& e) {
            EXPECT_EQ(e.offset(), c.offset) << c.in;
            EXPECT_EQ(e.what(), c.what);
        }
        EXPECT_EQ(out, "kept");
    }
}

TEST(Gbk, AppendsConvertAfterWhatIsThere) {
    // Runs of ASCII across word boundaries, a one-byte GBK character with a three-byte UTF-8
    // form (the euro sign, 0x80), many of them in a row, a NUL.
    const std::string texts[] = {"",
                                 "abcdefghijklmnopq",
                                 "科技abcdefgh成果ijk",
                                 "€",
                                 std::string(40, 'x') + "€€€€€€€€€€€€€€€€€€€€€€€€",
                                 std::string("a\0b中", 6),
                                 "·ＡＢ（甲）\r\n"};
    for (const auto& t : texts) {
        std::string gbk_form = gbk::encode("前");
        gbk::append_encoded(gbk_form, t);
        EXPECT_EQ(gbk_form, gbk::encode("前") + gbk::encode(t));
        std::string back = "前";
        gbk::append_decoded(back, gbk_form.substr(2));
        EXPECT_EQ(back, "前" + t);
        EXPECT_EQ(gbk::decode(gbk::encode(t)), t);
    }
    EXPECT_EQ(gbk::decode(std::string(30, '\x80')).size(), 90u);
}

// The collation bytes of a text built a character at a time from char_at and code_of: the
// order that compare() and sort_key() must both give.
std::string collation_by_char(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        gbk::Char ch = gbk::char_at(s, i);
        if (ch.valid && ch.gbk_size) {
            unsigned code = gbk::code_of(ch.code);
            if (ch.gbk_size == 2) out += static_cast<char>(code >> 8);
            out += static_cast<char>(code & 0xFF);
        } else {
            out += '\xFF';
            for (int shift : {16, 8, 0})
                out += static_cast<char>((ch.code >> shift) & 0xFF);
        }
        i += ch.utf8_size;
    }
    return out;
}

int sign(int c) {
    return (c > 0) - (c < 0);
}

TEST(Gbk, SortKeyOrdersAsCompare) {
    // Pairs whose shared bytes end inside a character of one or both texts.
    struct Pair {
        std::string a, b;
        int order;
    } pairs[] = {
        {"成果成果成果乙", "成果成果成果中", -1},  // E4 B9 99 / E4 B8 AD: D2D2 < D6D0
        {"abcdefg乙", "abcdefg中", -1},            // the cut falls inside the second word
        {"中",
         "\xE4\xB8"
         "A",
         -1},  // a character in one, malformed in the other
        {"\xE4\xB8"
         "A",
         "中", 1},
        {"成果", "成果A", -1},
        {"Z", "啊", -1},
        {"abc", "ab中", -1},
        {"中国", "北京", 1},
        {"😀", "齐", 1},  // no GBK form: after every GBK character
        {"a€", "a😀", -1},
        {"한", "😀", -1},     // among them by code point
        {"\xFF", "한", -1},  // a malformed byte counts as code point 0
        {"\xFF", "\xFE", 0},
        {"", "", 0},
        {"", "a", -1},
        {"", "\xFF", -1},
        {std::string("a\0", 2), "a", 1},
        {"科技成果登记表乙", "科技成果登记表甲", 1},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(sign(gbk::compare(p.a, p.b)), p.order) << p.a << " / " << p.b;
        EXPECT_EQ(sign(gbk::compare(p.b, p.a)), -p.order) << p.a << " / " << p.b;
        EXPECT_EQ(sign(gbk::sort_key(p.a).compare(gbk::sort_key(p.b))), p.order)
            << p.a << " / " << p.b;
    }
    EXPECT_EQ(gbk::sort_key("成果A"), gbk::encode("成果A"));
    EXPECT_EQ(gbk::sort_key("a😀\xFF"), "a\xFF\x01\xF6\x00\xFF\x00\x00\x00"s);
}

// Random texts from pieces that meet at awkward places, each against a copy of a random prefix
// of its bytes with another tail: sort_key, compare and encode against the character-at-a-time
// forms.
TEST(Gbk, AgreesWithCharacterAtATimeOnRandomText) {
    const std::string pieces[] = {
        "a",    "abcdefghijk", "0123456",  "\t",           "成",
        "果",   "中",          "乙",       "啊",           "€",
        "·",    "ＡＢ",        "😀",        "한",           "\xE4\xB8",
        "\xFF", "\x80",        "\xC0\xAF", "\xED\xA0\x80", std::string("\0", 1),
        "\xE4"};
    std::mt19937 rng(7);
    auto text = [&] {
        std::string s;
        for (int n = static_cast<int>(rng() % 12); n > 0; --n)
            s += pieces[rng() % std::size(pieces)];
        return s;
    };
    for (int round = 0; round < 20000; ++round) {
        std::string a = text();
        std::string b = a.substr(0, a.empty() ? 0 : rng() % a.size()) + text();
        const std::string ka = collation_by_char(a), kb = collation_by_char(b);
        ASSERT_EQ(gbk::sort_key(a), ka) << a;
        ASSERT_EQ(sign(gbk::compare(a, b)), sign(ka.compare(kb))) << a << " / " << b;
        try {
            const std::string g = gbk::encode(a);
            ASSERT_TRUE(gbk::encodable(a)) << a;
            ASSERT_EQ(g, ka) << a;  // text with a GBK form is its own key
            ASSERT_EQ(gbk::length(a), g.size());
            ASSERT_EQ(gbk::decode(g), a);
        } catch (const gbk::EncodingError& e) {
            ASSERT_FALSE(gbk::encodable(a)) << a;
            std::size_t first_bad = 0;
            while (first_bad < a.size()) {
                gbk::Char ch = gbk::char_at(a, first_bad);
                if (!ch.valid || !ch.gbk_size) break;
                first_bad += ch.utf8_size;
            }
            ASSERT_EQ(e.offset(), first_bad) << a;
            ASSERT_EQ(e.what(), *gbk::refusal(a.substr(first_bad)));
        }
    }
}
