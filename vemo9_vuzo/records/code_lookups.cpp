#include "vemo9_vuzo/records/code_lookups.h"

#include <string_view>

#include "runtime/ui/function_registry.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9_vuzo {

namespace {

// The one name a select of one column gives for `code`; "" when it finds none, the name is
// null or the select fails.
std::string name_of(rt::ui::Session& session, std::string_view select, const rt::Value& code) {
    std::string name;
    session.app<vemo9::Application>().sqlca.select_into(select, {code}, name);
    return name;
}

}  // namespace

rt::Value findxkflmc(rt::ui::Session& session, const rt::Value& xkfldm) {
    if (xkfldm.is_null()) return rt::Value::null(rt::Type::Text);
    return xkfldm.to_text() + "-" +
           name_of(session, "select xxmc from xkfl where trim(xxdm) = ?", xkfldm);
}
RT_FUNCTION(findxkflmc);

std::string findlsbwmc(rt::ui::Session& session, const rt::Value& id) {
    return name_of(session, "select bwmc from lsbw where bwdm = ?", id);
}
RT_FUNCTION(findlsbwmc);

std::string findprovincename(rt::ui::Session& session, const rt::Value& provinceid) {
    return name_of(session, "select province_name from province where province_id = ?", provinceid);
}
RT_FUNCTION(findprovincename);

}  // namespace vemo9_vuzo
