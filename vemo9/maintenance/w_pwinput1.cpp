// The backup gate: the system administrator password in front of the database backup.
#include "runtime/ui/window_registry.h"
#include "vemo9/maintenance/password_gate.h"

namespace vemo9 {

class w_pwinput1 : public PasswordGate {
  public:
    explicit w_pwinput1(rt::ui::Session& s)
        : PasswordGate(s, {.title_bar = true,
                           .prompt = "请输入系统管理员口令:",
                           .next = "w_sjbf",
                           .wrong_text = "口令错！您不能进行数据备份......"}) {}
};

RT_WINDOW(w_pwinput1);

}  // namespace vemo9
