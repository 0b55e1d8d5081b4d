#include "runtime/ui/controls/edit.h"

#include "runtime/base/gbk.h"
#include "runtime/ui/session.h"

#include <utility>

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

// The UTF-8 offset of the character boundary at or before GBK byte `gbk_pos`, and that
// boundary's GBK position.
std::pair<std::size_t, std::size_t> boundary(const std::string& text, std::size_t gbk_pos) {
    std::size_t bytes = 0, pos = 0;
    while (pos < text.size()) {
        gbk::Char ch = gbk::char_at(text, pos);
        if (bytes + ch.gbk_size > gbk_pos) break;
        bytes += ch.gbk_size;
        pos += ch.utf8_size;
    }
    return {pos, bytes};
}

}  // namespace

void EditBase::text_changed() {
    baseline_ = text();
    sel_start_ = gbk::length(text());
    sel_length_ = 0;
}

std::string EditBase::selected_text() const {
    std::size_t from = boundary(text(), sel_start_).first;
    std::size_t to = boundary(text(), sel_start_ + sel_length_).first;
    return text().substr(from, to - from);
}

void EditBase::select_text(std::size_t start, std::size_t length) {
    std::size_t from = boundary(text(), start).second;
    sel_start_ = from;
    sel_length_ = boundary(text(), from + length).second - from;
    notify(Prop::Selection);
}

void EditBase::replace_text(std::string_view inserted) {
    auto [from, from_gbk] = boundary(text(), sel_start_);
    std::size_t to = boundary(text(), sel_start_ + sel_length_).first;
    std::string next = text().substr(0, from);
    next += inserted;
    next += text().substr(to);
    text(next);
    sel_start_ = from_gbk + gbk::length(inserted);
    sel_length_ = 0;
    notify(Prop::Selection);
}

void EditBase::user_select(std::size_t start, std::size_t length) {
    session().user_action([&] { select_text(start, length); });
}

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
