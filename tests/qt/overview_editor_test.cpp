// The overview section editor on screen: the classification pickers open from a click on
// their button, which lies over the picker field.
#include <QAbstractScrollArea>
#include <QPushButton>
#include <QTimer>

#include "dataobjects/vemo9_vuzo/str_parm.h"
#include "qt/datawindow/dw_layout.h"
#include "runtime/dw/control/datawindow_control.h"
#include "tests/qt/qt_fixture.h"
#include "vemo9/shell/app_setup.h"
#include "vemo9/shell/vemo9_application.h"

using qttest::click;
using qttest::pump;

namespace {

TEST(OverviewEditorQt, AClickOnAPickerButtonOpensThePicker) {
    Scratch scratch;
    std::filesystem::path dir = scratch / "app";
    ASSERT_TRUE(vemo9::lay_out_application_directory(dir, {"Adm-q-2024", "Sys-q-2024"}).ok);
    qtfront::QtUi ui(dir);
    rt::ui::Session session(ui);
    vemo9::Application app(session, dir);
    app.sqlca.dbms = "SQLite";
    app.sqlca.database = "vemo9.db";
    ASSERT_EQ(app.sqlca.connect(dir), 0) << app.sqlca.sqlerrtext();
    ASSERT_EQ(app.sqlca.execute("insert into vemo (item_4, item_dqdm, item_3, item_cglb) values "
                                "('2010000001', '110', '成果A', '1')"),
              0);
    std::string picked_at;
    std::string after;
    qttest::when_modal<QWidget>(
        [&](QWidget& editor) {
            auto& dw =
                session.get("w_single_input_cgkg").control<rt::dw::DataWindowControl>("dw_1");
            auto* canvas = qobject_cast<QAbstractScrollArea*>(ui.widget(dw));
            ASSERT_NE(canvas, nullptr);
            qttest::when_modal<QWidget>(
                [&](QWidget& picker) {
                    picked_at = dw.get_column_name();
                    click(picker.findChild<QPushButton*>("cb_2"));  // 放弃
                },
                "w_selectfl");
            qtfront::dwview::Layout l(dw, canvas->viewport()->size(), 0);
            const auto& d = dw.definition();
            const auto& button = d.objects[static_cast<std::size_t>(d.object_index("p_xkfl1"))];
            click(canvas->viewport(), l.object_rect(button, *l.detail_of(1)).center());
            pump(300);
            after = dw.get_column_name();
            click(editor.findChild<QPushButton*>("cb_close"));
        },
        "w_single_input_cgkg");
    vemo9_vuzo::str_parm parm{"成果概况", "2010000001", "110", "d_vemo_cggk", "成果A", "0"};
    QTimer::singleShot(0, [&] {
        session.user_action(
            [&] { session.open_with_parm("w_single_input_cgkg", rt::ui::Parm::structure(parm)); });
    });
    pump(3000);
    EXPECT_EQ(picked_at, "xkfl1");
    EXPECT_EQ(after, "item_12");
    EXPECT_FALSE(session.is_valid("w_single_input_cgkg"));
}

}  // namespace
