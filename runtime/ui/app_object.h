#pragma once
// The base of the system's application object, which owns the globals and the database
// connection for the whole run. Windows reach it as session().app<vemo9::Application>().
namespace rt::ui {

class AppObject {
  public:
    virtual ~AppObject() = default;
    // The application's open event: connects and opens the first window.
    virtual void open() {}
    // The application's close event: runs when the run ends.
    virtual void close() {}
};

}  // namespace rt::ui
