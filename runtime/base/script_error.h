#pragma once
// A failing call inside an event script: a row or column out of range, a missing object or
// window, a bad Describe target, a missing bookmark. The runtime throws it; the event
// dispatcher catches it at the event boundary, reports it through the Ui service as an error
// box naming the failure, and the program goes on. Nothing is rolled back by the catch.
#include <stdexcept>
#include <string>

namespace rt {

class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace rt
