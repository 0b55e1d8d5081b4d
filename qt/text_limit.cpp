/*
 * Compares a line edit's new text with the text its control still holds to find the insertion,
 * then shortens that from its end until byte count and pixel width both pass. The control must
 * therefore take over the new text only after validation.
 */
#include "qt/text_limit.h"

#include <QLineEdit>

#include "runtime/base/gbk.h"

namespace qtfront {
namespace {

std::size_t gbk_bytes(const QString& s) {
    return rt::gbk::length(s.toStdString());
}

}  // namespace

TextLimit::TextLimit(QLineEdit* edit, Source source)
    : QValidator(edit), edit_(edit), source_(std::move(source)) {}

bool TextLimit::fits_width(const QString& s) const {
    if (!source_.scrolls || source_.scrolls()) return true;
    int room = edit_->contentsRect().width() - 6;
    return edit_->fontMetrics().horizontalAdvance(s) <= room;
}

QValidator::State TextLimit::validate(QString& input, int& pos) const {
    if (!source_.limit || !rt::gbk::encodable(input.toStdString())) return Acceptable;
    std::size_t limit = source_.limit();
    bool too_long = limit > 0 && gbk_bytes(input) > limit;
    if (!too_long && fits_width(input)) return Acceptable;
    // The inserted part lies between the part kept from the old text's start and end (the
    // old text is the control's: the widget holds the new one already).
    const QString old = QString::fromStdString(source_.text());
    qsizetype head = 0;
    while (head < old.size() && head < input.size() && old[head] == input[head])
        ++head;
    // Stopping at head keeps the two kept parts from overlapping: "aa" grown to "aaa" gives head
    // 2, tail 0.
    qsizetype tail = 0;
    while (tail < old.size() - head && tail < input.size() - head &&
           old[old.size() - 1 - tail] == input[input.size() - 1 - tail])
        ++tail;
    QString inserted = input.mid(head, input.size() - head - tail);
    auto fits = [&](const QString& s) {
        return (limit == 0 || gbk_bytes(s) <= limit) && fits_width(s);
    };
    QString candidate = input;
    // With limit 5, "abc" turned into "ab中dc" has 6 bytes; dropping "d" leaves "ab中c" with 5, and
    // the cursor goes to 3.
    while (!inserted.isEmpty()) {
        candidate = input.left(head) + inserted + input.right(tail);
        if (fits(candidate)) break;
        // A surrogate pair goes as a whole, since half of one is no character.
        inserted.chop(inserted.size() >= 2 && inserted.back().isLowSurrogate() ? 2 : 1);
        candidate = input.left(head) + inserted + input.right(tail);
    }
    // Reached when the text is too long even without the insertion; Invalid makes the line edit
    // refuse the change.
    if (!fits(candidate)) return Invalid;
    input = candidate;
    pos = static_cast<int>(head + inserted.size());
    return Acceptable;
}

}  // namespace qtfront
