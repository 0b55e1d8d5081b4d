/*
 * Checks how an entered password is matched against what is stored. Strings from hash() go back
 * through verify() and needs_rehash(), and the later tests pass plain text, null, a shortened hash
 * and hashes of other cost settings to the same calls. The Legacy argument decides how plain
 * stored text is compared.
 */
#include "runtime/base/password.h"

#include <gtest/gtest.h>

namespace pw = rt::password;
using rt::Value;

TEST(Password, HashVerifiesTheTrimmedPasswordOnly) {
    const std::string h = pw::hash("  口令ab1 ");
    EXPECT_TRUE(pw::is_hash(h));
    EXPECT_EQ(h.find("口令"), std::string::npos);
    EXPECT_FALSE(pw::needs_rehash(h));
    struct Case {
        std::string entry;
        bool match;
    } cases[] = {
        {"口令ab1", true},   {"   口令ab1   ", true}, {"口令AB1", false},
        {"口令ab", false},   {"\t口令ab1", false},    {"", false},
        {"口令ab1x", false},
    };
    // Only spaces are trimmed: the entry with a leading tab fails, while three spaces on both
    // sides still match.
    for (const auto& c : cases)
        EXPECT_EQ(pw::verify(c.entry, h, pw::Legacy::trimmed), c.match) << "[" << c.entry << "]";
}

TEST(Password, TwoHashesOfOnePasswordDiffer) {
    // Equal passwords give unequal strings, so a stored hash can be checked only through verify(),
    // never by hashing the entry again and comparing.
    const std::string a = pw::hash("secret"), b = pw::hash("secret");
    EXPECT_NE(a, b);
    EXPECT_TRUE(pw::verify("secret", a, pw::Legacy::trimmed));
    EXPECT_TRUE(pw::verify("secret", b, pw::Legacy::trimmed));
    // An empty password hashes and verifies too; the dialogs refuse it before.
    EXPECT_TRUE(pw::verify("  ", pw::hash(""), pw::Legacy::trimmed));
}

TEST(Password, LegacyPlainValuesCompareAfterTrimming) {
    struct Case {
        std::string entry, stored;
        bool trimmed_match, exact_match;
    } cases[] = {
        {"abc", "abc", true, true},
        {" abc ", "abc", true, true},
        {"abc", " abc  ", true, false},
        {"abc", "ABC", false, false},
        {"ab c", "abc", false, false},
        {"", "", true, true},
        {"  ", "", true, true},
        {"abc", "", false, false},
        {"", "abc", false, false},
        {"abc\t", "abc", false, false},
        {"12345678", "1234567", false, false},
    };
    // The entry is trimmed in both modes, the stored text only in trimmed mode: " abc " matches
    // "abc" either way, but "abc" matches " abc  " only when trimmed.
    for (const auto& c : cases) {
        EXPECT_EQ(pw::verify(c.entry, Value(c.stored), pw::Legacy::trimmed), c.trimmed_match)
            << "[" << c.entry << "] vs [" << c.stored << "]";
        EXPECT_EQ(pw::verify(c.entry, Value(c.stored), pw::Legacy::exact), c.exact_match)
            << "[" << c.entry << "] vs [" << c.stored << "]";
        EXPECT_FALSE(pw::is_hash(c.stored));
        EXPECT_TRUE(pw::needs_rehash(Value(c.stored)));
    }
    // A number read back from a column with numeric affinity is its text.
    EXPECT_TRUE(pw::verify("1234", Value(1234), pw::Legacy::trimmed));
}

TEST(Password, NullAndBrokenStoredValuesMatchNothing) {
    // Null is not an empty password: "" and " " match a stored "" above, but not null.
    for (std::string entry : {"", " ", "abc"})
        EXPECT_FALSE(pw::verify(entry, Value::null(rt::Type::Text), pw::Legacy::trimmed));
    EXPECT_FALSE(pw::needs_rehash(Value::null(rt::Type::Text)));
    // A damaged hash string is still a hash: it matches nothing, not even its own text.
    std::string broken = pw::hash("abc");
    // The cut removes the end of the digest and leaves the algorithm prefix in place. Were the
    // rest taken for legacy plain text, the second check below would match.
    broken.resize(broken.size() - 5);
    EXPECT_FALSE(pw::verify("abc", broken, pw::Legacy::trimmed));
    EXPECT_FALSE(pw::verify(broken, broken, pw::Legacy::trimmed));
}

TEST(Password, HashesOfOtherLimitsVerifyAndAskForRehash) {
    // "abc" hashed by an older setting (Argon2id with 8 MiB, and Argon2i).
    const std::string old_limits[] = {
        "$argon2id$v=19$m=8192,t=1,p=1$1kkRaxgEjTSRtttDtJCA/"
        "A$qxQGSk+2IX1aXMGXsRENusnHdlFabR0yaTp6FQ3MwYw",
        "$argon2i$v=19$m=8192,t=3,p=1$77gPBCpam9LOMYXEQ7MImg$lcV/"
        "s6gLTE5xTvAd+zmUxTnb5VFCSynu4eOPHQZzdVk",
    };
    // The cost settings are read from the stored string itself, so old hashes keep working until
    // they are replaced.
    for (const auto& h : old_limits) {
        EXPECT_TRUE(pw::verify(" abc", h, pw::Legacy::trimmed));
        EXPECT_FALSE(pw::verify("abd", h, pw::Legacy::trimmed));
        EXPECT_TRUE(pw::needs_rehash(h));
    }
}
