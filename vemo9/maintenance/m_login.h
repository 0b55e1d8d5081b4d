#pragma once
// A one-item menu whose "退出" closes the login window. No window carries it.
#include "runtime/ui/menu.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class m_login : public rt::ui::Menu {
  public:
    explicit m_login(rt::ui::Window& window);

    rt::ui::MenuItem& m_2 =
        add({.name = "m_2", .caption = "退出", .toolbar_text = "退出", .toolbar_picture = "Exit!"});
};

}  // namespace vemo9
