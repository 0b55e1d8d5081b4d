// Texts kept inside their frames: a text that stands on one line is left alone; one that does
// not wraps, its lines come closer, its font shrinks to the largest size at which it fits,
// never below the floor; what does not fit even then is the only thing left out.
#include <gtest/gtest.h>

#include <numeric>

#include "runtime/print/fitted_text.h"

using rt::print::Item;

namespace {

// A text item of `chars` Chinese characters in a frame of that size, at 10 points.
Item text_item(int chars, double width, double height, bool wrap = false) {
    Item it;
    it.kind = Item::Kind::Text;
    for (int i = 0; i < chars; ++i)
        it.text += "国";
    it.frame = {0, 0, width, height};
    it.font.size = 10;
    it.wrap = wrap;
    return it;
}

std::string joined(const Item& it) {
    return std::accumulate(it.lines.begin(), it.lines.end(), std::string());
}

TEST(FittedText, FromOneLineToTheFloor) {
    struct Case {
        const char* what;
        int chars;
        double width, height;
        bool wrap;
        double size;        // the font it prints in
        std::size_t lines;  // 0: left as one line
        double line_height;
    };
    // A frame 103 points wide holds 10 characters of 10 points (1.5 points kept at each side).
    const Case cases[] = {
        {"fits on one line", 10, 103, 14, false, 10, 0, 0},
        {"wraps where two lines fit", 20, 103, 30, false, 10, 2, 15},
        {"two lines come closer", 20, 103, 24, false, 10, 2, 12},
        {"a multi-line text keeps its lines from the top", 5, 103, 40, true, 10, 1, 15},
        {"shrinks to stay on one line", 12, 103, 14, false, 8.25, 1, 12.375},
        {"shrinks to the size at which its lines fit", 40, 103, 30, false, 7, 3, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Item it = text_item(c.chars, c.width, c.height, c.wrap);
        const std::string whole = it.text;
        rt::print::fit_text(it, 1);
        EXPECT_DOUBLE_EQ(it.font.size, c.size);
        EXPECT_EQ(it.lines.size(), c.lines);
        if (c.lines == 0) {
            EXPECT_EQ(it.text, whole);
            continue;
        }
        EXPECT_EQ(joined(it), whole);
        EXPECT_NEAR(it.line_height, c.line_height, 1e-9);
        EXPECT_LE(static_cast<double>(it.lines.size()) * it.font.size * rt::print::kTightLineHeight,
                  c.height + 1e-9);
    }
}

TEST(FittedText, BelowTheFloorOnlyTheLinesThatFitAreShown) {
    // 200 characters in 103 x 30 points: at 6 points 16 a line, 4 lines of 6.9 points.
    Item it = text_item(200, 103, 30);
    const std::string whole = it.text;
    rt::print::fit_text(it, 1);
    EXPECT_DOUBLE_EQ(it.font.size, rt::print::kFloorPoints);
    ASSERT_EQ(it.lines.size(), 4u);
    EXPECT_TRUE(whole.starts_with(joined(it)));
    EXPECT_LT(joined(it).size(), whole.size());
}

TEST(FittedText, TheFloorFollowsTheZoom) {
    // At half size the floor is 3 points: the 200 characters fit whole at 3.25.
    Item it = text_item(200, 103, 30);
    it.font.size = 5;
    const std::string whole = it.text;
    rt::print::fit_text(it, 0.5);
    EXPECT_DOUBLE_EQ(it.font.size, 3.25);
    EXPECT_EQ(joined(it), whole);
}

TEST(FittedText, OtherItemsAndEmptyTextsAreLeftAlone) {
    Item box = text_item(30, 10, 10);
    box.kind = Item::Kind::CheckBox;
    rt::print::fit_text(box, 1);
    EXPECT_TRUE(box.lines.empty());
    Item empty = text_item(0, 1, 1);
    rt::print::fit_text(empty, 1);
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_DOUBLE_EQ(empty.font.size, 10);
}

}  // namespace
