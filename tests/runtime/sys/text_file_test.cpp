#include "runtime/sys/text_file.h"

#include <gtest/gtest.h>

#include "runtime/base/gbk.h"
#include "tests/support/scratch.h"

namespace sys = rt::sys;
using Lines = std::vector<std::string>;

TEST(TextFile, ReadsCrlfAndLfLines) {
    Scratch s;
    struct Case {
        std::string bytes;
        Lines want;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"\r\n\r\n", {"", ""}},
        {"a\rb\r\r\n", {"a\rb\r"}},
        {"x\t\ty \r\n", {"x\t\ty "}},
        {rt::gbk::encode("单位\t代码\r\n成果"), {"单位\t代码", "成果"}},
    };
    for (const auto& c : cases) {
        auto got = sys::read_text_lines(s.write("t.txt", c.bytes));
        EXPECT_TRUE(got.status.ok()) << got.status.message;
        EXPECT_EQ(got.lines, c.want) << c.bytes;
    }
}

TEST(TextFile, ReadErrorsNameTheFileAndLine) {
    Scratch s;
    auto file =
        s.write("gljg.txt", "ok\r\n" + rt::gbk::encode("成果") + "\r\nbad \xB3\x7F here\r\n");
    auto got = sys::read_text_lines(file);
    EXPECT_EQ(got.status.fault, sys::Fault::malformed);
    EXPECT_TRUE(got.lines.empty());
    EXPECT_NE(got.status.message.find(file.string()), std::string::npos);
    EXPECT_NE(got.status.message.find("第 3 行"), std::string::npos) << got.status.message;
    EXPECT_EQ(sys::read_text_lines(s / "missing.txt").status.fault, sys::Fault::not_found);
}

TEST(TextFile, WriterWritesGbkCrlfLinesAndReportsFailures) {
    Scratch s;
    auto file = s.write("report.txt", "old content that is longer than the new one\r\n");
    {
        sys::TextWriter w;
        ASSERT_TRUE(w.open(file).ok());
        // A second writer is kept out while the first is open; readers are not.
        sys::TextWriter other;
        EXPECT_EQ(other.open(file).fault, sys::Fault::io);
        EXPECT_TRUE(w.write_line("审核结果：").ok());
        EXPECT_TRUE(w.write_line("").ok());
        EXPECT_EQ(w.write_line("无法编码😀").fault, sys::Fault::refused);
        EXPECT_EQ(sys::read_text_lines(file).lines, (Lines{"审核结果：", ""}));
        EXPECT_TRUE(w.write_line("a\tb").ok());
        EXPECT_TRUE(w.close().ok());
        EXPECT_FALSE(w.is_open());
        EXPECT_EQ(w.write_line("late").fault, sys::Fault::io);
    }
    EXPECT_EQ(Scratch::read(file), rt::gbk::encode("审核结果：") + "\r\n\r\na\tb\r\n");
    sys::TextWriter again;
    EXPECT_TRUE(again.open(file).ok());  // the lock went with the close

    sys::TextWriter bad;
    EXPECT_EQ(bad.open(s / "no/such/file.txt").fault, sys::Fault::io);
    s.mkdir("folder");
    EXPECT_EQ(bad.open(s / "folder").fault, sys::Fault::io);
}
