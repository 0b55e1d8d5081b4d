#pragma once
// The file and folder dialogs of the front end, and the rule every listing of files in the
// program keeps: icons and types come from an entry's kind (drive, folder, file) and its name,
// never from its content. A listing that looked at content would open each file it shows, the
// database and its log among them, and closing such a descriptor drops every lock the database
// engine holds on that file, for the whole process. Qt's own dialogs that list files (the
// printer set-up's file chooser and the completion of a file name typed there) get the same
// icons before they show anything.
#include <QString>
#include <optional>
#include <string>

#include "runtime/ui/file_dialog.h"

class QObject;
class QWidget;

namespace qtfront {

// The open (`save` false) or save dialog, starting in `start`; nullopt when cancelled.
std::optional<rt::ui::FileChoice> run_file_dialog(QWidget* parent, const rt::ui::FileDialog& dialog,
                                                  const QString& start, bool save);

// The folder dialog, starting in `start`; the chosen folder, nullopt when cancelled.
std::optional<std::string> run_folder_dialog(QWidget* parent, const QString& title,
                                             const QString& start);

// From now on the file dialogs and file name completions that Qt makes by itself list by name
// (an event filter on the application, a child of `owner`), and Qt uses no dialog of the
// desktop's, which the rule could not reach.
void keep_listings_by_name(QObject* owner);

}  // namespace qtfront
