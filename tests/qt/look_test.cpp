// The faces the system names reach installed faces that draw Chinese, Kai as Kai.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include "qt/look.h"

namespace {

TEST(Look, TheSystemsFontFacesDrawChinese) {
    for (const char* face : {"宋体", "新宋体", "黑体", "楷体_GB2312", "Arial", "MS Sans Serif",
                             "MS Serif"}) {
        SCOPED_TRACE(face);
        QFont f = qtfront::to_qfont({.face = face, .size = 9});
        EXPECT_TRUE(QFontDatabase::families().contains(f.families().front()))
            << f.families().front().toStdString() << " is not installed";
        EXPECT_TRUE(QFontMetrics(f).inFontUcs4(U'登'));
    }
    QFont kai = qtfront::to_qfont({.face = "楷体_GB2312", .size = 22});
    EXPECT_EQ(QFontInfo(kai).family(), "AR PL UKai CN");
    EXPECT_EQ(QFontInfo(kai).pixelSize(), 29);  // 22 pt at 96 dpi
}

}  // namespace
