#include "vemo9_vuzo/units/w_unit_filltxt.h"

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window_registry.h"

namespace vemo9_vuzo {

RT_WINDOW(w_unit_filltxt);

namespace {

struct Key {
    const char* key;
    const char* opener;
    const char* column;
    const char* prompt;
};

constexpr Key keys[] = {
    {"unitintroduce1", "w_unit_detail", "unitintroduce", "请输入单位简介"},
    {"studydirection1", "w_unit_detail", "studydirection", "请输入研究方向简介"},
    {"advantage1", "w_unit_detail", "advantage", "请输入研发优势简介"},
    {"unitintroduce2", "w_unit_detail_2", "unitintroduce", "请输入单位简介"},
    {"advantage2", "w_unit_detail_2", "advantage", "请输入研发优势简介"},
};

const Key* key_of(std::string_view passval) {
    for (const Key& k : keys)
        if (passval == k.key) return &k;
    return nullptr;
}

constexpr rt::ui::Colour rgb(int r, int g, int b) {
    return {r + g * 256 + b * 65536};
}

// Row 1 of the opener's form, which shows its one row; nullptr when it shows none.
rt::dw::DataWindowControl* form_of(rt::ui::Session& session, const Key& key) {
    auto& dw = session.get(key.opener).control<rt::dw::DataWindowControl>("dw_1");
    return dw.row_count() >= 1 ? &dw : nullptr;
}

}  // namespace

w_unit_filltxt::w_unit_filltxt(rt::ui::Session& session) : Window(session) {
    kind(rt::ui::WindowKind::Response);
    title_bar(false);
    geometry({5, 288, 3438, 2144});
    background_colour(rgb(192, 192, 192));
    const rt::ui::Font song{.face = "宋体", .size = 12};
    st_1.geometry({165, 52, 1568, 96});
    st_1.font(song);
    // The prompt is blue, so it stays enabled: a disabled text is drawn grey, and a static text
    // takes no input either way.
    st_1.text_colour(rgb(0, 0, 255));
    st_1.background_colour(rgb(192, 192, 192));
    mle_1.geometry({155, 268, 2848, 1456});
    mle_1.font(song);
    mle_1.background_colour(rgb(255, 251, 240));
    mle_1.vscroll(true);
    mle_1.auto_vscroll(true);
    mle_1.border(rt::ui::Border::Lowered);
    mle_1.tab_order(10);
    cb_1.text("确定");
    cb_1.geometry({1445, 1820, 279, 116});
    cb_1.tab_order(20);
    cb_2.text("放弃");
    cb_2.geometry({2048, 1812, 279, 116});
    cb_2.tab_order(3);

    open = [this] {
        passval = parm().text();
        st_1.text("");
        const Key* key = key_of(passval);
        if (!key) return;
        st_1.text(key->prompt);
        if (auto* dw = form_of(this->session(), *key))
            mle_1.text(dw->get_item_string(1, key->column).to_text());
    };
    cb_1.clicked = [this] { confirm(); };
    cb_2.clicked = [this] { close(); };
}

void w_unit_filltxt::confirm() {
    if (const Key* key = key_of(passval)) {
        if (auto* dw = form_of(session(), *key)) {
            const std::string text = mle_1.text();
            if (dw->get_item_string(1, key->column).to_text() != text) {
                dw->set_item(1, key->column, rt::Value(text));
                session().get(key->opener).set_var("l_tag", rt::Value(1));
            }
        }
    }
    close();
}

}  // namespace vemo9_vuzo
