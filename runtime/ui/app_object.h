#pragma once
// The base of the system's application object, which owns the globals and the database
// connection for the whole run. Windows reach it as session().app<vemo9::Application>().
#include <string>

namespace rt::ui {

class AppObject {
  public:
    virtual ~AppObject() = default;
    // The application's open event: connects and opens the first window.
    virtual void open() {}
    // The application's close event: runs when the run ends.
    virtual void close() {}
    // The run's current directory, where file and folder dialogs start when a script names
    // no folder; empty when the application keeps none.
    virtual std::string current_directory() const { return {}; }
};

}  // namespace rt::ui
