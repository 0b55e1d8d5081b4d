#pragma once
// Names of disciplines (`xkfl`), ministries (`lsbw`) and provinces (`province`) for the Word
// export of the registration form. Registered by name for the other library, e.g.
//   rt::ui::function<rt::Value(rt::ui::Session&, const rt::Value&)>("findxkflmc")(s, code);
// None of them shows anything: a code the table lacks, a null code or a failed lookup gives
// the empty name.
#include <string>

#include "runtime/base/value.h"
#include "runtime/ui/session.h"

namespace vemo9_vuzo {

// The code, "-" and the discipline's name ("110-数学"); the stored code is compared with its
// blanks trimmed, the argument as passed. A code without a name gives the code and "-"; a
// null code gives a null text.
rt::Value findxkflmc(rt::ui::Session& session, const rt::Value& xkfldm);

// The ministry's name alone, the code compared exactly; "" when there is none.
std::string findlsbwmc(rt::ui::Session& session, const rt::Value& id);

// The province's name alone, the code compared exactly; "" when there is none.
std::string findprovincename(rt::ui::Session& session, const rt::Value& provinceid);

}  // namespace vemo9_vuzo
