#pragma once
// A fresh application directory holding two records of the section forms: one filled
// (2005000001) and one of nulls (2005000002), both of unit "110", and a form of one of them
// retrieved through its own connection, its reports collected.
#include <memory>
#include <string>
#include <vector>

#include "runtime/db/transaction.h"
#include "runtime/dw/datawindow.h"
#include "tests/support/app_fixture.h"

namespace sectiontest {

inline constexpr const char* filled = "2005000001";
inline constexpr const char* empty = "2005000002";

class SectionForms {
  public:
    SectionForms();
    // The form retrieved with the record's key; its one row is current.
    rt::dw::DataWindow& open(const std::string& form, const char* record = filled);
    // Types `text` into `column` of row 1 and accepts it: 1 accepted, -1 refused.
    int type(const std::string& column, const std::string& text);
    // The messages reported since the last call, which empties the list.
    std::vector<std::string> messages();

    vemo9test::AppRun r;
    rt::db::Transaction sqlca;

  private:
    std::unique_ptr<rt::dw::DataWindow> dw_;
    std::vector<std::string> messages_;
};

}  // namespace sectiontest
