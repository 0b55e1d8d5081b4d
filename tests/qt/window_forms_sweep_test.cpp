// Every DataWindow of every window the system opens, on screen at its control's size: each
// field a user can reach is scrolled into view when it takes the focus, and each drop-down list
// with rows opens (by F4 and by a click) on at least three of them, or all when fewer, each
// showing its name whole.
//
// The windows are opened first without a screen (a Ui that answers every box with its last
// button, cancels every dialog and closes every response window at once), which records each
// DataWindow control with the objects its scripts give it; the editors that take their form from
// their parameter are opened once per form, and the detail view shows each of its sections.
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScrollBar>
#include <map>
#include <set>

#include "dataobjects/vemo9_vuzo/str_parm.h"
#include "qt/datawindow/dddw_popup.h"
#include "qt/datawindow/dw_painter.h"
#include "qt/datawindow/dw_view.h"
#include "runtime/db/transaction.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/radio_button.h"
#include "runtime/ui/parm.h"
#include "runtime/ui/window_registry.h"
#include "tests/qt/qt_fixture.h"
#include "vemo9/shell/vemo9_application.h"

using qttest::pump;

namespace {

// A DataWindow control as a window holds it, with every object it showed.
struct SeenControl {
    rt::ui::Rect geometry;
    rt::ui::Border border = rt::ui::Border::None;
    bool vscroll = true, hscroll = true;
    std::set<std::string> objects;
};

// The Ui of the recording run.
class Recorder : public rt::ui::Ui {
  public:
    std::map<std::string, SeenControl> controls;  // "w_x.dw_1"

    int message_box(const rt::ui::MessageBox& box) override {
        return rt::ui::button_count(box.buttons);
    }
    void pointer_changed(rt::ui::Pointer) override {}
    void repaint() override {}
    void poll_cancel(rt::ui::Window&) override {}
    std::optional<rt::ui::FileChoice> open_file(const rt::ui::FileDialog&) override {
        return std::nullopt;
    }
    std::optional<rt::ui::FileChoice> save_file(const rt::ui::FileDialog&) override {
        return std::nullopt;
    }
    std::optional<std::string> choose_folder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    bool open_document(const std::string&) override { return false; }
    void run_modal(rt::ui::Window& w) override {
        record(w);
        if (w.class_name() != "w_query_detail") return;
        // Each section of the detail view puts its own form up.
        for (rt::ui::Control* c : all_controls(w))
            if (auto* rb = dynamic_cast<rt::ui::RadioButton*>(c); rb && rb->visible()) {
                rb->user_click();
                record(w);
            }
    }
    void window_opened(rt::ui::Window& w) override { record(w); }
    void window_closed(rt::ui::Window& w) override { record(w); }
    void window_activated(rt::ui::Window&) override {}
    void script_error(const rt::ui::ScriptErrorReport&) override {}

  private:
    static std::vector<rt::ui::Control*> all_controls(const rt::ui::Container& c) {
        std::vector<rt::ui::Control*> out;
        for (rt::ui::Control* child : c.children()) {
            out.push_back(child);
            if (auto* inner = dynamic_cast<rt::ui::Container*>(child))
                for (rt::ui::Control* more : all_controls(*inner))
                    out.push_back(more);
        }
        return out;
    }
    void record(rt::ui::Window& w) {
        for (rt::ui::Control* c : all_controls(w)) {
            auto* dw = dynamic_cast<rt::dw::DataWindowControl*>(c);
            if (!dw || !dw->visible()) continue;
            SeenControl& seen = controls[w.class_name() + "." + dw->name()];
            seen.geometry = dw->geometry();
            seen.border = dw->border();
            seen.vscroll = dw->vscroll_bar();
            seen.hscroll = dw->hscroll_bar();
            if (dw->has_object()) seen.objects.insert(dw->data_object());
        }
    }
};

// A management organisation with one unit below it.
std::filesystem::path sweep_directory(const Scratch& scratch) {
    return qttest::application_directory(
        scratch,
        {"insert into userid (unit_code, unit_name, unit_level) values ('110', '管理处', '1')",
         "insert into userlist (unit_code, unit_name, unit_lrbz, unit_no) "
         "values ('201', '下属甲', '1', 1)"});
}

// Opens every window class (the test's own excepted), and the editors once per form.
std::map<std::string, SeenControl> record_every_window(const std::filesystem::path& dir) {
    Recorder recorder;
    auto run = [&](const std::function<void(rt::ui::Session&)>& open) {
        rt::ui::Session session(recorder);
        vemo9::Application app(session, dir);
        session.set_app(&app);
        app.sqlca.dbms = "SQLite";
        app.sqlca.database = "vemo9.db";
        EXPECT_EQ(app.sqlca.connect(dir), 0) << app.sqlca.sqlerrtext();
        app.gs_usertype = "1";
        session.user_action([&] { open(session); });
    };
    for (std::string_view cls : rt::ui::window_classes())
        if (!cls.starts_with("w_q_")) run([cls](rt::ui::Session& s) { s.open(cls); });
    const std::pair<const char*, std::vector<const char*>> by_form[] = {
        {"w_single_input_cgkg", {"d_vemo_cggk", "d_vemo_cggk_jcll"}},
        {"w_single_input",
         {"d_vemo_lxpjjl", "d_vemo_pjjl_jcll", "d_vemo_zscqcgyy", "d_vemo_dywcdw",
          "d_vemo_dywcdw_jcll"}},
        {"w_multi_input", {"d_vemo_zyyzry", "d_vemo_jdwyhmd", "d_vemo_hzwcdw", "d_vemo_zlqk"}},
        {"w_single_input_jdzs", {"d_vemo_jdzsnr"}}};
    for (const auto& [cls, forms] : by_form)
        for (const char* form : forms) {
            vemo9_vuzo::str_parm parm{"成果", "2024000001", "110", form, "成果", "0"};
            run([&](rt::ui::Session& s) { s.open_with_parm(cls, rt::ui::Parm::structure(parm)); });
        }
    for (const char* category : {"1", "2"}) {
        vemo9_vuzo::str_parm parm{category, "2024000001", "110", "", "成果", "0"};
        run([&](rt::ui::Session& s) {
            s.open_with_parm("w_query_detail", rt::ui::Parm::structure(parm));
        });
    }
    return std::move(recorder.controls);
}

// The window that shows one recorded control with one of its objects at a time.
class w_q_form_host : public qttest::LoggingWindow {
  public:
    explicit w_q_form_host(rt::ui::Session& s) : LoggingWindow(s) {
        kind(rt::ui::WindowKind::Popup);
        title("表单");
        geometry({0, 0, 5000, 3400});
        dw_1.tab_order(10);
    }
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
};
RT_WINDOW(w_q_form_host);

class WindowFormsSweep : public qttest::QtUiTest {
  protected:
    WindowFormsSweep() : appdir(sweep_directory(dir)) {
        sqlca.dbms = "SQLite";
        sqlca.database = "vemo9.db";
        EXPECT_EQ(sqlca.connect(appdir), 0) << sqlca.sqlerrtext();
    }

    // Lets the view show what a script did to the DataWindow.
    void settle() {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &release);
        pump(1);
    }
    // Shows `object` as the control `seen` would, with one row.
    void show(const SeenControl& seen, const std::string& object) {
        auto& dw = host->dw_1;
        dw.geometry({20, 20, seen.geometry.width, seen.geometry.height});
        dw.border(seen.border);
        dw.vscroll_bar(seen.vscroll);
        dw.hscroll_bar(seen.hscroll);
        dw.set_data_object(object);
        dw.set_trans_object(sqlca);
        if (dw.row_count() == 0) dw.insert_row(0);
        dw.set_focus();
        settle();
    }
    // Whether column `c` of row 1 is a field a user reaches: in the tab order and shown.
    bool reachable(int c) const {
        const auto& dw = host->dw_1;
        int o = dw.definition().object_index(dw.column(c).name);
        return dw.column(c).tab > 0 && o >= 0 && dw.object_visible(o, 1);
    }
    // The field of the current item lies wholly in the viewport (as far as it fits).
    void expect_current_in_view(const std::string& where) {
        auto& dw = host->dw_1;
        auto layout = qtfront::dwview::shown_layout(canvas);
        ASSERT_TRUE(layout) << where;
        const auto* band = layout->detail_of(dw.get_row());
        ASSERT_NE(band, nullptr) << where << ": the row is not shown";
        const auto& d = dw.definition();
        QRect r = layout->object_rect(
            d.objects[static_cast<std::size_t>(d.object_index(dw.get_column_name()))], *band);
        QRect view = canvas->viewport()->rect();
        EXPECT_EQ((r & view).size(), r.size().boundedTo(view.size()))
            << where << ": the field lies at " << r.x() << "," << r.y() << " " << r.width() << "x"
            << r.height() << " in a view of " << view.width() << "x" << view.height();
    }
    // The open list shows at least three rows, or all, each with its name whole.
    void expect_rows_shown(const qtfront::dwview::ChildList* list, const rt::dw::DataWindow& child,
                           const rt::dw::EditStyle& style, const std::string& where) {
        ASSERT_NE(list, nullptr) << where;
        ASSERT_TRUE(list->isVisible()) << where;
        QSize size = list->viewport()->size();
        long first = list->verticalScrollBar()->value() + 1;
        qtfront::dwview::Layout l(child, size, 0, first);
        const auto& d = child.definition();
        int o = d.object_index(style.display_column);
        ASSERT_GE(o, 0) << where << ": the list does not show " << style.display_column;
        QFontMetrics metrics(
            qtfront::dwview::object_font(d.objects[static_cast<std::size_t>(o)].font));
        long want = std::min(3L, child.row_count());
        for (long r = first; r < first + want; ++r) {
            const auto* band = l.detail_of(r);
            ASSERT_NE(band, nullptr) << where << ": row " << r << " is not shown";
            EXPECT_GE(band->top, 0) << where;
            EXPECT_LE(band->top + band->height, size.height()) << where << ": row " << r;
            QString name = QString::fromStdString(child.display_text(r, style.display_column));
            EXPECT_FALSE(name.trimmed().isEmpty()) << where << ": row " << r;
            QRect cell = l.object_rect(d.objects[static_cast<std::size_t>(o)], *band);
            int ends = cell.left() + metrics.horizontalAdvance(name);
            EXPECT_TRUE(cell.left() >= 0 && ends <= std::min(cell.right() + 1, size.width()))
                << where << ": \"" << name.toStdString() << "\" is cut";
        }
    }

    std::filesystem::path appdir;
    rt::db::Transaction sqlca;
    w_q_form_host* host = nullptr;
    QAbstractScrollArea* canvas = nullptr;
};

TEST_F(WindowFormsSweep, EveryFieldComesIntoViewAndEveryListShowsItsNames) {
    std::map<std::string, SeenControl> seen = record_every_window(appdir);
    ASSERT_GT(seen.size(), 40u);
    ASSERT_TRUE(seen.count("w_single_input.dw_1"));
    host = &static_cast<w_q_form_host&>(open("w_q_form_host"));
    canvas = widget<QAbstractScrollArea>("w_q_form_host", "dw_1");
    ASSERT_NE(canvas, nullptr);
    auto& dw = host->dw_1;
    int fields = 0, lists = 0;
    for (const auto& [control, s] : seen) {
        if (s.geometry.width < 40 || s.geometry.height < 40) continue;
        for (const std::string& object : s.objects) {
            show(s, object);
            for (int c = 0; c < dw.column_count(); ++c) {
                if (!reachable(c)) continue;
                std::string where = control + " " + object + "." + dw.column(c).name;
                dw.set_column(dw.column(c).name);
                settle();
                expect_current_in_view(where);
                ++fields;
                const rt::dw::EditStyle& style = dw.column(c).edit;
                const rt::dw::DataWindow* child = dw.drop_down(dw.column(c).name);
                if (style.kind != rt::dw::EditStyle::Kind::DropDownDW || !child ||
                    child->row_count() == 0 || style.display_only || dw.column_protected(c, 1))
                    continue;
                auto* combo = canvas->viewport()->findChild<QComboBox*>(
                    QString::fromStdString(dw.column(c).name));
                if (!combo) {
                    ADD_FAILURE() << where << ": the field has no editor";
                    continue;
                }
                qttest::key(combo, Qt::Key_F4);
                auto* list = combo->findChild<qtfront::dwview::ChildList*>("dddw_list");
                expect_rows_shown(list, *child, style, where + " (F4)");
                if (list) qttest::key(list, Qt::Key_Escape);
                qttest::click(combo, QPoint(combo->width() - 6, combo->height() / 2));
                expect_rows_shown(list, *child, style, where + " (click)");
                if (list) list->hide();
                ++lists;
            }
        }
    }
    // The sweep reached the forms' fields and their lists.
    EXPECT_GT(fields, 500);
    EXPECT_GT(lists, 40);
}

}  // namespace
