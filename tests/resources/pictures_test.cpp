// The picture files the windows name and the icons behind the stock picture names: each group
// holds exactly the files the system uses, and each file is a real image of its format and of
// the size its window is laid out for.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "runtime/sys/resources.h"

namespace pictures_test {
namespace {

enum class Format { Gif, Bmp, Ico, Png };

struct Picture {
    std::string_view group;
    std::string_view name;
    Format format;
    unsigned width;
    unsigned height;
};

constexpr Picture kPictures[] = {
    {"pictures", "登陆口.gif", Format::Gif, 480, 320},
    {"pictures", "wcdw.gif", Format::Gif, 120, 24},
    {"pictures", "cggl.gif", Format::Gif, 120, 24},
    {"pictures", "mima.gif", Format::Gif, 60, 24},
    {"pictures", "queren.gif", Format::Gif, 88, 30},
    {"pictures", "tuichu.gif", Format::Gif, 88, 30},
    {"pictures", "gg.gif", Format::Gif, 88, 30},
    {"pictures", "封面.gif", Format::Gif, 800, 500},
    {"pictures", "butxjt.bmp", Format::Bmp, 16, 16},
    {"pictures", "foldmark.bmp", Format::Bmp, 16, 16},
    {"pictures", "EXCL.BMP", Format::Bmp, 32, 32},
    {"pictures", "row.ico", Format::Ico, 32, 32},
    {"pictures", "rows.ico", Format::Ico, 32, 32},
    {"stock", "Globals.png", Format::Png, 16, 16},
    {"stock", "Custom039.png", Format::Png, 16, 16},
    {"stock", "Custom046.png", Format::Png, 16, 16},
    {"stock", "Custom047.png", Format::Png, 16, 16},
    {"stock", "Custom050.png", Format::Png, 16, 16},
    {"stock", "Exit.png", Format::Png, 24, 24},
    {"stock", "AppIcon.png", Format::Png, 24, 24},
    {"stock", "Question.png", Format::Png, 24, 24},
};

unsigned byte(std::string_view d, size_t i) {
    return static_cast<unsigned char>(d[i]);
}
unsigned le16(std::string_view d, size_t i) {
    return byte(d, i) | byte(d, i + 1) << 8;
}
uint32_t le32(std::string_view d, size_t i) {
    return le16(d, i) | le16(d, i + 2) << 16;
}
uint32_t be32(std::string_view d, size_t i) {
    return byte(d, i) << 24 | byte(d, i + 1) << 16 | byte(d, i + 2) << 8 | byte(d, i + 3);
}

struct Header {
    bool magic = false;
    unsigned width = 0;
    unsigned height = 0;
};

// Reads the signature and the image size from the file's header (for an icon, its first image).
Header read_header(Format format, std::string_view d) {
    Header h;
    switch (format) {
        case Format::Gif:
            if (d.size() < 10) return h;
            h.magic = d.starts_with("GIF87a") || d.starts_with("GIF89a");
            h.width = le16(d, 6);
            h.height = le16(d, 8);
            break;
        case Format::Bmp:
            if (d.size() < 26) return h;
            h.magic = d.starts_with("BM") && le32(d, 2) == d.size();
            h.width = le32(d, 18);
            h.height = static_cast<unsigned>(std::abs(static_cast<int32_t>(le32(d, 22))));
            break;
        case Format::Ico:
            if (d.size() < 22) return h;
            h.magic = d.starts_with(std::string_view("\0\0\1\0", 4)) && le16(d, 4) >= 1;
            h.width = byte(d, 6) == 0 ? 256 : byte(d, 6);
            h.height = byte(d, 7) == 0 ? 256 : byte(d, 7);
            break;
        case Format::Png:
            if (d.size() < 24) return h;
            h.magic = d.starts_with("\x89PNG\r\n\x1a\n") && d.substr(12, 4) == "IHDR";
            h.width = be32(d, 16);
            h.height = be32(d, 20);
            break;
    }
    return h;
}

TEST(Pictures, EachIsARealImageOfItsFormatAndSize) {
    for (const auto& p : kPictures) {
        SCOPED_TRACE(std::string(p.group) + "/" + std::string(p.name));
        const auto data = rt::sys::find_resource(p.group, p.name);
        ASSERT_TRUE(data.has_value());
        ASSERT_FALSE(data->empty());
        const Header h = read_header(p.format, *data);
        EXPECT_TRUE(h.magic);
        EXPECT_EQ(h.width, p.width);
        EXPECT_EQ(h.height, p.height);
    }
}

// Every file of the pictures group is copied into each new application directory, so a stray
// file, or a second spelling of one name, would land there too.
TEST(Pictures, GroupsHoldExactlyTheFilesTheSystemUses) {
    for (std::string_view group : {"pictures", "stock"}) {
        SCOPED_TRACE(std::string(group));
        std::set<std::string_view> expected, embedded;
        for (const auto& p : kPictures)
            if (p.group == group) expected.insert(p.name);
        for (const auto& r : rt::sys::resources(group))
            embedded.insert(r.name);
        EXPECT_EQ(embedded, expected);
    }
}

}  // namespace
}  // namespace pictures_test
