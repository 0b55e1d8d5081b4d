// The progress box of a file being written: what is going on and the file's name. It has no
// behaviour: its opener writes st_prompt and st_filename, lets the screen repaint and closes
// it before showing its result.
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/window.h"
#include "runtime/ui/window_registry.h"
#include "vemo9_vuzo/statistics/progress_box.h"

namespace vemo9_vuzo {

class w_save_prompt : public rt::ui::Window {
  public:
    explicit w_save_prompt(rt::ui::Session& session) : Window(session) {
        lay_out_progress_box(*this, "存贮", {764, 705, 1390, 501});
        lay_out_prompt(st_prompt, "正在存贮", {229, 29, 901, 89});
        st_1.text("文件名：");
        st_1.geometry({74, 181, 330, 73});
        st_1.font({.face = "Arial", .size = 12, .weight = 700});
        st_1.enabled(false);
        lay_out_content(st_filename, {375, 181, 906, 73});
    }

    rt::ui::StaticText st_prompt{*this, "st_prompt"};
    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::StaticText st_filename{*this, "st_filename"};
};

RT_WINDOW(w_save_prompt);

}  // namespace vemo9_vuzo
