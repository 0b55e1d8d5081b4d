#pragma once
// The names the column save writes in place of the codes a result grid holds: the evaluation
// method by its two lists, single codes and multi-code values through the registered lookups
// `findxxmc` and `findname` (vemo9/shell/findxxmc.h), the province and the ministry by their
// tables. One object serves one save: each lookup is made once per column and distinct value,
// and the province and ministry tables are read once.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/base/value.h"
#include "runtime/ui/session.h"

namespace vemo9_vuzo {

class SaveAsNames {
  public:
    explicit SaveAsNames(rt::ui::Session& session) : session_(session) {}

    // How a column's values are written.
    enum class Rule { Unchanged, Evaluation, Code, Codes, Province, Ministry };
    static Rule rule_of(std::string_view column);

    // The value written for the character value `v` of `column` under `rule`; null when the
    // value is written as read.
    rt::Value convert(Rule rule, const std::string& column, const rt::Value& v);

  private:
    std::string lookup(const char* function, const std::string& list, const rt::Value& v);
    // The names of the province (ministry) table by code, read at the first use.
    const std::unordered_map<std::string, rt::Value>& table_names(bool province);

    rt::ui::Session& session_;
    // By column, then by stored value: the name written.
    std::unordered_map<std::string, std::unordered_map<std::string, rt::Value>> cache_;
    std::optional<std::unordered_map<std::string, rt::Value>> provinces_, ministries_;
};

}  // namespace vemo9_vuzo
