// The progress box of data being extracted: what is going on and a running count. It has no
// behaviour: its opener writes st_prompt and st_content, lets the screen repaint and closes it
// before showing its result.
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/window.h"
#include "runtime/ui/window_registry.h"
#include "vemo9_vuzo/statistics/progress_box.h"

namespace vemo9_vuzo {

class w_prompt : public rt::ui::Window {
  public:
    explicit w_prompt(rt::ui::Session& session) : Window(session) {
        lay_out_progress_box(*this, "提示", {1111, 653, 1075, 501});
        lay_out_prompt(st_prompt, "正在提取数据", {78, 45, 901, 89});
        lay_out_content(st_content, {147, 221, 737, 85});
    }

    rt::ui::StaticText st_prompt{*this, "st_prompt"};
    rt::ui::StaticText st_content{*this, "st_content"};
};

RT_WINDOW(w_prompt);

}  // namespace vemo9_vuzo
