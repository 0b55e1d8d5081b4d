#pragma once
// A report that cannot be printed as its settings ask, with the reason in the user's words
// ("页范围“3-1”无效").
#include <stdexcept>

namespace rt::print {

class PrintError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace rt::print
