#pragma once
// Shared by the window-model tests: a run with the scripted driver, an application object
// that keeps a log which the test windows' handlers write, and a fixture that fails the test
// on any driver failure it did not collect itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ui/session.h"
#include "runtime/ui/test_driver.h"
#include "runtime/ui/window.h"

namespace uitest {

// The application object of the test runs: a log of what the handlers did.
struct LogApp : rt::ui::AppObject {
    std::vector<std::string> lines;
};

// A window whose handlers write the run's log.
class LoggingWindow : public rt::ui::Window {
  public:
    using rt::ui::Window::Window;

  protected:
    void note(std::string line) const { session().app<LogApp>().lines.push_back(std::move(line)); }
};

class UiTest : public testing::Test {
  protected:
    UiTest() { s.set_app(&app); }
    void TearDown() override {
        d.finish();
        for (const auto& f : failures)
            ADD_FAILURE() << f;
    }
    std::vector<std::string>& log() { return app.lines; }

    LogApp app;
    std::vector<std::string> failures;  // a test that expects failures checks and clears them
    rt::ui::TestDriver d{[this](const std::string& m) { failures.push_back(m); }};
    rt::ui::Session s{d};
};

}  // namespace uitest
