// The progress boxes on screen: a modeless box whose texts an opener rewrites while it works.
#include <QLabel>
#include <string>

#include "runtime/ui/controls/static_text.h"
#include "tests/qt/qt_fixture.h"
#include "vemo9_vuzo/library.h"

namespace {

using qttest::QtUiTest;

TEST_F(QtUiTest, AProgressBoxShowsTheLastTextItsOpenerWrote) {
    vemo9_vuzo::load();
    rt::ui::Window& box = open("w_prompt");
    auto* content = widget<QLabel>("w_prompt", "st_content");
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(top("w_prompt")->isVisible());
    EXPECT_EQ(widget<QLabel>("w_prompt", "st_prompt")->text().toStdString(), "正在提取数据");
    auto& st_content = box.control<rt::ui::StaticText>("st_content");
    for (int n = 1; n <= 1000; ++n) {
        st_content.text("已统计记录：" + std::to_string(n));
        s.repaint();
    }
    EXPECT_EQ(content->text().toStdString(), "已统计记录：1000");
    box.close();
}

}  // namespace
