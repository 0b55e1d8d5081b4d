// The packing-finished note makes the application directory current again when it opens, and
// holds its opener until "确定".
#include <gtest/gtest.h>

#include "tests/support/app_fixture.h"

namespace {

using vemo9test::AppRun;

TEST(PackingNote, MakesTheApplicationDirectoryCurrent) {
    AppRun r;
    r.register_as("1");
    r.start_and_log_in();
    const auto target = r.scratch.mkdir("target");
    ASSERT_TRUE(r.app.dirs.set_current_dir(target.string()).ok());

    bool shown = false;
    r.d.expect_window("w_delay", [&](rt::ui::Window& w) {
        shown = true;
        EXPECT_EQ(w.kind(), rt::ui::WindowKind::Response);
        EXPECT_FALSE(w.title_bar());
        EXPECT_FALSE(w.control_menu());
        EXPECT_EQ(r.d.at("w_delay").text("st_1"), "打包完成!");
        EXPECT_EQ(r.app.dirs.current_dir(), r.app.dirs.app_dir());
        r.d.at("w_delay").click("cb_1");
    });
    r.s.user_action([&] { r.s.open("w_delay"); });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(r.s.is_valid("w_delay"));
    // A bare file name is found in the application directory again.
    EXPECT_EQ(r.app.dirs.resolve("jgb.zip"), r.app.dirs.app_dir() / "jgb.zip");
}

}  // namespace
