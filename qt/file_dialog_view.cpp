#include "qt/file_dialog_view.h"

#include <QApplication>
#include <QCompleter>
#include <QEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>

namespace qtfront {
namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// Icons and types by kind and name alone: nothing here opens the file it describes.
class NameOnlyIcons : public QFileIconProvider {
  public:
    NameOnlyIcons() { setOptions(DontUseCustomDirectoryIcons); }
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override {
        if (info.isRoot()) return icon(Drive);
        return icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& info) const override {
        if (info.isRoot()) return QStringLiteral("驱动器");
        if (info.isDir()) return QStringLiteral("文件夹");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("文件")
                                : suffix.toUpper() + QStringLiteral(" 文件");
    }
};

NameOnlyIcons& name_only_icons() {
    static NameOnlyIcons icons;
    return icons;
}

void list_by_name(QFileSystemModel& model) {
    if (model.iconProvider() != &name_only_icons()) model.setIconProvider(&name_only_icons());
}

void list_by_name(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons);
    if (dialog.iconProvider() != &name_only_icons()) dialog.setIconProvider(&name_only_icons());
}

// A dialog of ours: Qt's own widgets (never the desktop's), listing by name, in `start`.
void prepare(QFileDialog& dialog, const QString& start) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    list_by_name(dialog);
    dialog.setDirectory(start);
}

// A pattern that matches without regard to letter case: "*.ZIP" -> "*.[zZ][iI][pP]".
QString any_case(const std::string& pattern) {
    if (pattern == "*.*") return QStringLiteral("*");
    QString out;
    for (QChar c : qs(pattern)) {
        if (c.isLetter() && c.unicode() < 128)
            out += QStringLiteral("[%1%2]").arg(c.toLower(), c.toUpper());
        else
            out += c;
    }
    return out;
}

// The platform's "desc,pattern,..." filter as Qt's name filters; the patterns stay hidden
// (HideNameFilterDetails), so the user reads the descriptions as the system wrote them.
QStringList name_filters(const std::string& filter) {
    QStringList out;
    for (const auto& f : rt::ui::parse_filter(filter)) {
        QStringList patterns;
        for (const auto& p : f.patterns)
            patterns << any_case(p);
        out << qs(f.description) + QStringLiteral(" (") + patterns.join(' ') + QStringLiteral(")");
    }
    return out;
}

// Gives the file dialogs and completers Qt makes itself the name-only icons when they are
// first polished, before they show or complete anything.
class ListingsByName : public QObject {
  public:
    explicit ListingsByName(QObject* owner) : QObject(owner) { qApp->installEventFilter(this); }
    ~ListingsByName() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Polish) return false;
        if (auto* dialog = qobject_cast<QFileDialog*>(watched)) list_by_name(*dialog);
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && edit->completer())
            if (auto* model = qobject_cast<QFileSystemModel*>(edit->completer()->model()))
                list_by_name(*model);
        return false;
    }
};

}  // namespace

std::optional<rt::ui::FileChoice> run_file_dialog(QWidget* parent, const rt::ui::FileDialog& dialog,
                                                  const QString& start, bool save) {
    QFileDialog fd(parent, qs(dialog.title));
    prepare(fd, start);
    fd.setOption(QFileDialog::HideNameFilterDetails);
    fd.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    fd.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!dialog.default_extension.empty()) fd.setDefaultSuffix(qs(dialog.default_extension));
    QStringList filters = name_filters(dialog.filter);
    if (!filters.isEmpty()) fd.setNameFilters(filters);
    if (fd.exec() != QDialog::Accepted || fd.selectedFiles().isEmpty()) return std::nullopt;
    return rt::ui::make_choice(fd.selectedFiles().first().toStdString(), dialog.default_extension);
}

std::optional<std::string> run_folder_dialog(QWidget* parent, const QString& title,
                                             const QString& start) {
    QFileDialog fd(parent, title);
    prepare(fd, start);
    fd.setOption(QFileDialog::ShowDirsOnly);
    fd.setFileMode(QFileDialog::Directory);
    if (fd.exec() != QDialog::Accepted || fd.selectedFiles().isEmpty()) return std::nullopt;
    return fd.selectedFiles().first().toStdString();
}

void keep_listings_by_name(QObject* owner) {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    new ListingsByName(owner);
}

}  // namespace qtfront
