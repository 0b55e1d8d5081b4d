#include "runtime/base/gbk.h"

#include <gtest/gtest.h>

namespace gbk = rt::gbk;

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
