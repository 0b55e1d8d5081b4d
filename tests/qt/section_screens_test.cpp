// Pictures of the record section forms as a person sees them, saved when VEMO_SCREENSHOTS
// names a folder (tools/screenshot.sh --windows runs this under Xvfb): the two project and
// evaluation forms, the intellectual-property form under application status "3" and under
// transfer method "7", and the two first-unit forms with "企业" ticked and not.
#include <QGuiApplication>
#include <QScreen>

#include "runtime/db/transaction.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/window_registry.h"
#include "tests/qt/qt_fixture.h"
#include "vemo9/shell/app_setup.h"

using qttest::pump;
using rt::Value;

namespace {

class w_q_section : public qttest::LoggingWindow {
  public:
    explicit w_q_section(rt::ui::Session& s) : LoggingWindow(s) {
        kind(rt::ui::WindowKind::Popup);
        title("成果子表");
        geometry({0, 0, 4100, 3200});
        dw_1.geometry({20, 20, 4040, 3100});
        dw_1.tab_order(10);
    }
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
};
RT_WINDOW(w_q_section);

class SectionFormScreens : public qttest::QtUiTest {};

TEST_F(SectionFormScreens, Shoot) {
    QString folder = qEnvironmentVariable("VEMO_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "VEMO_SCREENSHOTS is not set";
    std::filesystem::path appdir = dir.path() / "app";
    auto made = vemo9::lay_out_application_directory(appdir, {"Adm-s-2024", "Sys-s-2024"});
    ASSERT_TRUE(made.ok) << made.error;
    // The front end finds pictures in its own directory, as the program does in its own.
    std::filesystem::copy_file(appdir / "butxjt.bmp", dir.path() / "butxjt.bmp");
    rt::db::Transaction sqlca;
    sqlca.dbms = "SQLite";
    sqlca.database = "vemo9.db";
    ASSERT_EQ(sqlca.connect(appdir), 0) << sqlca.sqlerrtext();
    auto sql = [&](const std::string& statement) {
        EXPECT_EQ(sqlca.execute(statement, {}), 0) << sqlca.sqlerrtext();
    };
    sql("insert into dfjhzdxx (item_126, item_41_1, xxmc) values ('02', '0201', "
        "'部门重点研发计划')");
    sql("insert into vemo (item_4, item_dqdm, item_126, item_41_1, ktlydw, item_127, item_127_1, "
        "item_141, item_148, item_142, item_142_1, item_149, item_21, item_130, item_34, item_22, "
        "item_9, item_420, item_37, item_38, item_60, item_40, item_41, item_41_2, item_61, "
        "item_64, item_41_3, item_33, zhxqyx, ncqzhfs, tlinkman, tlinkmantel, item_32, item_161, "
        "item_51, item_51_2, item_51_3, item_52, item_53, item_153, item_160, tyyyfl2) values "
        "('2005000001', '110', '02;', '0201', '北京市科学技术委员会', 'Z05-001', "
        "'高性能复合材料制备技术研究', 120, 30, 20, 20, 170, '1', '北京市科学技术委员会', "
        "'2005.03.07', '京科鉴字[2005]第017号', '北京某某研究院', '40000123-4', "
        "'北京市海淀区学院路37号', '100083', 'www.example.cn', '010-62550001', '李华', "
        "'010-62550000', 'kjc@example.cn', '110', '05', '4', '1', '1', '王明', '010-62550002', "
        "'3', '6', '1;3;', 2, 1, '复合材料工艺设计软件', '2005SR01234', 35, '12', '31')");
    auto shoot = [&](const QString& name) {
        pump(300);
        QPixmap shot = QGuiApplication::platformName() == "offscreen"
                           ? top("w_q_section")->window()->grab()
                           : QGuiApplication::primaryScreen()->grabWindow(0);
        EXPECT_TRUE(shot.save(folder + "/" + name)) << name.toStdString();
    };
    auto& w = static_cast<w_q_section&>(open("w_q_section"));
    auto show = [&](const char* form) {
        w.dw_1.set_data_object(form);
        w.dw_1.set_trans_object(sqlca);
        EXPECT_EQ(w.dw_1.retrieve("2005000001", "110"), 1) << form;
    };
    // The project forms with the ministry plan ticked, as the row-read rules leave it.
    for (const char* form : {"d_vemo_lxpjjl", "d_vemo_pjjl_jcll"}) {
        show(form);
        w.dw_1.set_item(1, "ktly2", Value("1"));
        w.dw_1.set_item(1, "dfjhbs", Value("部门计划"));
        w.dw_1.set_item(1, "dfjhxs", Value("0201"));
        shoot(QString(form).mid(7) + ".png");
    }
    show("d_vemo_zscqcgyy");
    w.dw_1.set_item(1, "zscqxz1", Value("1"));
    w.dw_1.set_item(1, "zscqxz2", Value("1"));
    w.dw_1.set_item(1, "nouse3", Value("1"));
    shoot("zscqcgyy_status3.png");
    w.dw_1.set_item(1, "item_32", Value("1"));
    w.dw_1.set_item(1, "item_161", Value("7"));
    w.dw_1.set_item(1, "hzzhfs2", Value("1"));
    shoot("zscqcgyy_method7.png");
    for (const char* form : {"d_vemo_dywcdw", "d_vemo_dywcdw_jcll"}) {
        show(form);
        w.dw_1.set_item(1, "dwsx3", Value("1"));
        w.dw_1.set_item(1, "kyzzqy2", Value("1"));
        shoot(QString(form).mid(7) + "_qy.png");
        w.dw_1.set_item(1, "dwsx3", Value("0"));
        w.dw_1.set_item(1, "dwsx5", Value("1"));
        shoot(QString(form).mid(7) + ".png");
    }
    s.get("w_q_section").close();
}

}  // namespace
