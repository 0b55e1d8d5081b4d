// The restore gate: the system administrator password in front of the database restore. It
// has no title bar.
#include "runtime/ui/window_registry.h"
#include "vemo9/maintenance/password_gate.h"

namespace vemo9 {

class w_pwinput : public PasswordGate {
  public:
    explicit w_pwinput(rt::ui::Session& s)
        : PasswordGate(s, {.title_bar = false,
                           .prompt = "请输入系统管理员口令：",
                           .next = "w_sjhf",
                           .wrong_text = "口令错！您不能进行系统恢复......"}) {}
};

RT_WINDOW(w_pwinput);

}  // namespace vemo9
