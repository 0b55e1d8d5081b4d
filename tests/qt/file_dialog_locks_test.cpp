// Every file dialog of the program, shown on the application folder and cancelled, leaves the
// database engine's locks in place: the dialogs list by name and never open the database, its
// log or its index (a second descriptor closed would drop the locks for the whole process).
// And the loss this prevents: a dialog, a second copy of the program started in the folder, a
// store, kill -9; the store is kept.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <QAbstractButton>
#include <QCompleter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <filesystem>
#include <functional>

#include "tests/qt/qt_fixture.h"
#include "tests/support/app_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/engine_locks.h"
#include "vemo9/shell/app_setup.h"
#include "vemo9/shell/vemo9_application.h"

namespace {

namespace fs = std::filesystem;
using qttest::pump;

fs::path laid_out(const Scratch& scratch) {
    fs::path dir = scratch / "app";
    auto made = vemo9::lay_out_application_directory(
        dir, {vemo9test::admin_password, vemo9test::system_password});
    EXPECT_TRUE(made.ok) << made.error;
    return dir;
}

// Has `model` list `folder` as it was set up to, then every entry there (the database, its log
// and its index among them), and asks it for all it shows of each, icons and types included,
// as its views do.
void list_everything(QFileSystemModel& model, const QString& folder) {
    QModelIndex root = model.index(folder);
    model.fetchMore(root);
    pump(100);
    model.setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    model.setNameFilters({});
    QElapsedTimer clock;
    clock.start();
    while (model.rowCount(root) < 3 && clock.elapsed() < 5000)
        pump(10);
    EXPECT_GE(model.rowCount(root), 3) << folder.toStdString();
    for (int row = 0; row < model.rowCount(root); ++row)
        for (int column = 0; column < model.columnCount(root); ++column) {
            QModelIndex entry = model.index(row, column, root);
            model.data(entry, Qt::DecorationRole);
            model.data(entry, Qt::DisplayRole);
        }
}

// Lists the folder in every model of the dialog, in both views, then cancels it.
void list_and_cancel(QFileDialog& dialog, const QString& folder) {
    for (auto view : {QFileDialog::List, QFileDialog::Detail}) {
        dialog.setViewMode(view);
        for (auto* model : dialog.findChildren<QFileSystemModel*>())
            list_everything(*model, folder);
        pump(50);
    }
    dialog.reject();
}

void when_file_dialog(const QString& folder) {
    qttest::when_modal<QFileDialog>([folder](QFileDialog& d) { list_and_cancel(d, folder); });
}

// The program as main() puts it together, started on a fresh application directory.
class ProgramRun {
  public:
    explicit ProgramRun(const fs::path& dir) : ui(dir), app(session, dir) {
        session.open_application();
        EXPECT_TRUE(app.sqlca.connected()) << app.sqlca.sqlerrtext();
    }
    ~ProgramRun() { session.close_application(); }

    qtfront::QtUi ui;
    rt::ui::Session session{ui};
    vemo9::Application app;
};

class FileDialogLocks : public testing::Test {
  protected:
    Scratch scratch;
    const fs::path dir = laid_out(scratch);
    const fs::path db = dir / "vemo9.db";
    const QString folder = QString::fromStdString(dir.string());
};

// The printer set-up, with its chooser of a file to print to and its completion of a typed
// name, both on the folder.
void set_up_printing_into(qtfront::QtUi& ui, const QString& folder) {
    bool browsed = false;
    qttest::when_modal<QPrintDialog>([&](QPrintDialog& printing) {
        for (auto* name : printing.findChildren<QLineEdit*>()) {
            if (!name->completer()) continue;
            name->setText(folder + "/打印.pdf");
            if (auto* model = qobject_cast<QFileSystemModel*>(name->completer()->model()))
                list_everything(*model, folder);
        }
        for (auto* button : printing.findChildren<QAbstractButton*>())
            if (button->text() == "..." && button->isVisible()) {
                when_file_dialog(folder);
                button->click();
                browsed = true;
            }
        printing.reject();
    });
    ui.print_setup();
    EXPECT_TRUE(browsed);
}

TEST_F(FileDialogLocks, NoDialogOnTheApplicationFolderDropsThem) {
    const std::string at = dir.string();
    struct Case {
        const char* what;
        std::function<void(qtfront::QtUi&)> show;
        bool own_handler = false;  // it works its dialogs itself
    };
    const Case cases[] = {
        {"a package to import",
         [&](qtfront::QtUi& ui) {
             ui.open_file({.title = "导入文件选择:",
                           .default_extension = "ZIP",
                           .filter = "files(*.ZIP),*.ZIP,files(*.ARJ),*.ARJ",
                           .folder = at});
         }},
        {"a code-table package",
         [&](qtfront::QtUi& ui) {
             ui.open_file({.title = "导入文件选择:",
                           .default_extension = "ZIP",
                           .filter = "ZIP files(*.ZIP),*.ZIP",
                           .folder = at});
         }},
        {"a backup to restore",
         [&](qtfront::QtUi& ui) {
             ui.open_file({.title = "导入文件选择:",
                           .default_extension = "DB",
                           .filter = "DB files(*.DB),*.DB",
                           .folder = at});
         }},
        {"a file to save",
         [&](qtfront::QtUi& ui) {
             ui.save_file({.title = "另存为", .filter = "所有文件(*.*),*.*", .folder = at});
         }},
        {"a folder", [&](qtfront::QtUi& ui) { ui.choose_folder("请选择备份文件目录:", at); }},
        {"the printer set-up", [&](qtfront::QtUi& ui) { set_up_printing_into(ui, folder); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun run(dir);
        ASSERT_EQ(enginelocks::lost_locks(db), 0);
        if (!c.own_handler) when_file_dialog(folder);
        c.show(run.ui);
        EXPECT_EQ(enginelocks::lost_locks(db), 0);
    }
}

// The first copy of the program for the loss scenario: this test program run again, by the
// scenario below, with the folder and its signals in the environment.
TEST(FirstCopy, DISABLED_ShowsADialogStoresWhenToldAndWaitsToBeKilled) {
    const char* where = getenv("VEMO9_FIRST_COPY_DIR");
    ASSERT_NE(where, nullptr);
    const fs::path dir = where;
    FILE* to_scenario = fdopen(std::atoi(getenv("VEMO9_FIRST_COPY_OUT")), "w");
    FILE* from_scenario = fdopen(std::atoi(getenv("VEMO9_FIRST_COPY_IN")), "r");
    ProgramRun run(dir);
    when_file_dialog(QString::fromStdString(dir.string()));
    run.ui.open_file({.title = "导入文件选择:",
                      .filter = "files(*.ZIP),*.ZIP,files(*.ARJ),*.ARJ",
                      .folder = dir.string()});
    fputs("shown\n", to_scenario);
    fflush(to_scenario);
    char line[16] = {};
    ASSERT_NE(fgets(line, sizeof line, from_scenario), nullptr);
    ASSERT_EQ(run.app.sqlca.execute("insert into vemo (item_4, item_dqdm, item_3) values "
                                    "('2021000001', '110', '存储的成果')"),
              0);
    fputs("stored\n", to_scenario);
    fflush(to_scenario);
    for (;;)
        ::pause();
}

TEST_F(FileDialogLocks, ASecondCopyAfterADialogLeavesTheFirstOnesStore) {
    int out[2], in[2];
    ASSERT_EQ(::pipe(out), 0);
    ASSERT_EQ(::pipe(in), 0);
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VEMO9_FIRST_COPY_DIR", folder);
    env.insert("VEMO9_FIRST_COPY_OUT", QString::number(out[1]));
    env.insert("VEMO9_FIRST_COPY_IN", QString::number(in[0]));
    first.setProcessEnvironment(env);
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.setStandardOutputFile(QProcess::nullDevice());
    first.start(QString::fromStdString(fs::read_symlink("/proc/self/exe").string()),
                {"--gtest_also_run_disabled_tests",
                 "--gtest_filter=FirstCopy.DISABLED_ShowsADialogStoresWhenToldAndWaitsToBeKilled"});
    ASSERT_TRUE(first.waitForStarted());
    ::close(out[1]);
    ::close(in[0]);
    FILE* from_first = fdopen(out[0], "r");
    char line[16] = {};
    ASSERT_NE(fgets(line, sizeof line, from_first), nullptr);
    EXPECT_STREQ(line, "shown\n");

    // The second copy, here, closed at once: refused, the database not opened.
    {
        vemo9test::AppRun second(vemo9test::AppRun::Existing{dir});
        second.d.expect_box({"系统提示信息", "系统已在运行!"});
        second.start();
        EXPECT_FALSE(second.app.sqlca.connected());
        second.s.close_application();
    }

    ASSERT_EQ(::write(in[1], "store\n", 6), 6);
    ASSERT_NE(fgets(line, sizeof line, from_first), nullptr);
    EXPECT_STREQ(line, "stored\n");
    ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
    first.waitForFinished();
    fclose(from_first);
    ::close(in[1]);

    vemo9test::AppRun next(vemo9test::AppRun::Existing{dir});
    next.start();
    ASSERT_TRUE(next.app.sqlca.connected());
    std::string name;
    EXPECT_EQ(
        next.app.sqlca.select_into("select item_3 from vemo where item_4 = '2021000001'", {}, name),
        0);
    EXPECT_EQ(name, "存储的成果");
}

}  // namespace
