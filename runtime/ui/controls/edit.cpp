#include "runtime/ui/controls/edit.h"

#include "runtime/base/gbk.h"
#include "runtime/ui/session.h"

namespace rt::ui {
namespace {

// The longest beginning of `text` whose GBK form has at most `limit` bytes.
std::string cut_to(const std::string& text, std::size_t limit) {
    std::size_t bytes = 0, pos = 0;
    while (pos < text.size()) {
        gbk::Char ch = gbk::char_at(text, pos);
        if (bytes + ch.gbk_size > limit) break;
        bytes += ch.gbk_size;
        pos += ch.utf8_size;
    }
    return text.substr(0, pos);
}

}  // namespace

void EditBase::limit(std::size_t gbk_bytes) {
    limit_ = gbk_bytes;
    notify(Prop::Style);
}

void EditBase::display_only(bool b) {
    display_only_ = b;
    notify(Prop::Style);
}

bool EditBase::user_edit(std::string typed) {
    bool accepted = false;
    session().user_action([&] {
        if (display_only_) {
            notify(Prop::Text);
            return;
        }
        if (auto why = gbk::refusal(typed)) {
            notify(Prop::Text);
            session().message_box(refusal_title, *why, Icon::Exclamation);
            return;
        }
        if (limit_ > 0) typed = cut_to(typed, limit_);
        if (!accepts(typed)) {
            notify(Prop::Text);
            return;
        }
        set_text_by_user(std::move(typed));
        accepted = true;
    });
    return accepted;
}

void EditBase::raise_modified_if_changed() {
    if (text() == baseline_) return;
    baseline_ = text();
    modified.trigger();
}

void EditBase::leave() {
    raise_modified_if_changed();
    losefocus.trigger();
}

bool EditBase::enter_pressed() {
    raise_modified_if_changed();
    return false;
}

}  // namespace rt::ui
