#include "vemo9/maintenance/m_login.h"

#include "runtime/ui/session.h"

namespace vemo9 {

m_login::m_login(rt::ui::Window& window) : Menu(window, "m_login") {
    m_2.clicked = [this] {
        if (auto* login = session().window("w_login")) login->close();
    };
}

}  // namespace vemo9
