// Single-line and multi-line edits and the edit mask with spin. Every change the user makes
// (typing, pasting, deleting, text from the input method) is fed as the field's whole new
// text to the control, which cuts it to the GBK byte limit or refuses text without GBK form
// (with its message box); the widget then shows the control's text. A single-line field
// does not let the user go past the limit in the first place. Caret and selection are kept in
// step both ways: the user's (display-only edits included) reaches the control in GBK bytes,
// a script's is drawn in the widget.
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QValidator>

#include "qt/text_limit.h"
#include "qt/views/views.h"
#include "runtime/base/gbk.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/edit_mask.h"
#include "runtime/ui/edit_masks.h"

namespace qtfront::views {
namespace {

using rt::ui::Prop;

// Writes the control's text to a line edit, keeping the cursor where it was if it can;
// false when the widget already shows it.
bool set_line_text(QLineEdit* e, const std::string& text) {
    QString t = QString::fromStdString(text);
    // setText() would drop the undo history and the selection and send the caret to the end, so a
    // text that is already shown is left alone.
    if (e->text() == t) return false;
    // Read before setText(), which moves the caret. A caret at 8 goes to 5 when the new text has
    // only 5 units.
    int pos = e->cursorPosition();
    e->setText(t);
    e->setCursorPosition(std::min<int>(pos, static_cast<int>(t.size())));
    return true;
}

// The GBK byte position of character position `pos` (UTF-16 units) of `text`.
std::size_t gbk_position(const QString& text, int pos) {
    // Converts just the part before the caret and measures it: in "a中b" position 2 gives "a中", 1 +
    // 2 = 3 bytes.
    return rt::gbk::length(text.left(pos).toStdString());
}

// The character position (UTF-16 units) of GBK byte position `gbk_pos` of `utf8`.
int widget_position(const std::string& utf8, std::size_t gbk_pos) {
    // Walks two counts in parallel: `bytes` in GBK, compared with the target, and `at` in UTF-8,
    // which marks where to cut. A target past the end stops at the end of the text.
    std::size_t bytes = 0, at = 0;
    while (at < utf8.size()) {
        rt::gbk::Char ch = rt::gbk::char_at(utf8, at);
        // A target inside a two-byte character stops before it: for "a中b" and 2, "a" brings
        // `bytes` to 1, "中" would bring it to 3, so the result is position 1. A target of 3 gives
        // position 2.
        if (bytes + ch.gbk_size > gbk_pos) break;
        bytes += ch.gbk_size;
        at += ch.utf8_size;
    }
    return static_cast<int>(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(at)).size());
}

// Hands the widget's selection, from `anchor` to `caret`, to the control when it differs.
void take_selection(rt::ui::EditBase& edit, const QString& text, int anchor, int caret) {
    // The anchor lies after the caret when the user selects backwards. The control gets a start
    // and a length, so the direction is not passed on.
    std::size_t from = gbk_position(text, std::min(anchor, caret));
    std::size_t to = gbk_position(text, std::max(anchor, caret));
    // One user action can raise both the selection and the caret signal; the second finds nothing
    // changed here and is not reported again.
    if (from != edit.selected_start() || to - from != edit.selected_length())
        edit.user_select(from, to - from);
}

// Joins a QLineEdit to a single-line edit control. User edits and caret moves go out through
// feed(), and show() writes the control's state back under a Writing guard, which the signal
// handlers test so that the view's own writes are not fed back as the user's.
class SingleLineEditView : public ControlView {
  public:
    SingleLineEditView(WindowView& host, rt::ui::SingleLineEdit& c, QWidget* parent)
        : ControlView(host, c, new QLineEdit(parent)), edit_(c) {
        line()->setFocusPolicy(Qt::StrongFocus);
        // The validator gets getters instead of values, so a limit or text that changes later is
        // seen at the next call. They hold a reference to the control, so they must not be called
        // once it is gone; detached() sees to that.
        validator_ = new TextLimit(line(), {[&c] { return c.limit(); }, [&c] { return c.text(); },
                                            [&c] { return c.auto_hscroll(); }});
        line()->setValidator(validator_);
        // The text goes to the control before the selection, because the byte positions that
        // take() works out belong to the new text.
        QObject::connect(line(), &QLineEdit::textEdited, context(), [this](const QString& t) {
            if (!writing())
                feed([&] {
                    edit_.user_edit(t.toStdString());
                    take();
                });
        });
        // A caret moved by an edit not fed yet waits for it: feeding now would write the old
        // text back.
        auto moved = [this] {
            if (!writing() && line()->text().toStdString() == edit_.text()) feed([&] { take(); });
        };
        // Both signals are needed: a caret can move with no selection involved, and a selection
        // can change while the caret stays where it is.
        QObject::connect(line(), &QLineEdit::selectionChanged, context(), moved);
        QObject::connect(line(), &QLineEdit::cursorPositionChanged, context(), moved);
    }
    // The override has to be called here: once the base destructor runs, a virtual call no longer
    // reaches this class. detached() may therefore run twice, and must bear it.
    ~SingleLineEditView() override { detached(); }

  protected:
    QLineEdit* line() const { return static_cast<QLineEdit*>(widget()); }
    QPalette::ColorRole text_role() const override { return QPalette::Text; }
    QPalette::ColorRole fill_role() const override { return QPalette::Base; }
    bool fills_background() const override { return false; }
    std::vector<Prop> shown_props() const override {
        auto p = ControlView::shown_props();
        p.push_back(Prop::Style);
        p.push_back(Prop::Selection);
        return p;
    }
    void show(Prop prop, long item) override {
        switch (prop) {
            case Prop::Text: {
                // Held over the nested show() as well, since setText() moves the caret and its
                // signal would otherwise feed that position to the control. If the text was
                // already shown, as after plain typing, the caret is not touched.
                Writing w(*this);
                // A script's write also places the caret, where the control says.
                if (set_line_text(line(), edit_.text())) show(Prop::Selection, item);
                break;
            }
            case Prop::Selection: {
                Writing w(*this);
                const std::string& t = edit_.text();
                // Start and end are converted separately, because a length in bytes is not a
                // length in characters. In "a中b" start 1 and length 2 become positions 1 and 2:
                // one character selected.
                int from = widget_position(t, edit_.selected_start());
                int to = widget_position(t, edit_.selected_start() + edit_.selected_length());
                if (to > from)
                    line()->setSelection(from, to - from);
                else
                    line()->setCursorPosition(from);
                break;
            }
            case Prop::Style: {
                auto mode = edit_.password() ? QLineEdit::Password : QLineEdit::Normal;
                if (line()->echoMode() != mode) line()->setEchoMode(mode);
                if (line()->isReadOnly() != edit_.display_only())
                    line()->setReadOnly(edit_.display_only());
                break;
            }
            case Prop::Look:
                ControlView::show(prop, item);
                if (line()->hasFrame() != (edit_.border() != rt::ui::Border::None))
                    line()->setFrame(edit_.border() != rt::ui::Border::None);
                break;
            default:
                ControlView::show(prop, item);
        }
    }

    // The QPointer is null if the validator has already been deleted, so this works whether the
    // widget or the control goes first.
    void detached() override {
        if (validator_) validator_->forget();
    }

  private:
    void take() {
        // selectionStart() is -1 without a selection, so the caret position serves as an empty
        // range. With a selection, the range always runs from its left end to its right end.
        int from = line()->hasSelectedText() ? line()->selectionStart() : line()->cursorPosition();
        int to = from + static_cast<int>(line()->selectedText().size());
        take_selection(edit_, line()->text(), from, to);
    }
    rt::ui::SingleLineEdit& edit_;
    QPointer<TextLimit> validator_;
};

// The multi-line counterpart of SingleLineEditView. It has no validator, so an overlong text does
// reach the widget and is replaced when the control's own text is shown.
class MultiLineEditView : public ControlView {
  public:
    MultiLineEditView(WindowView& host, rt::ui::MultiLineEdit& c, QWidget* parent)
        : ControlView(host, c, new QPlainTextEdit(parent)), edit_(c) {
        area()->setFocusPolicy(Qt::StrongFocus);
        // Tab moves on to the next control instead of typing a tab character.
        area()->setTabChangesFocus(true);
        // Qt delivers a scroll area's mouse events to its viewport, so watching the outer widget
        // would miss them.
        watch(area()->viewport());
        // Unlike QLineEdit::textEdited, textChanged is also raised by setPlainText(), so without
        // the writing() test a script's text would come back as a user edit.
        QObject::connect(area(), &QPlainTextEdit::textChanged, context(), [this] {
            if (!writing())
                feed([&] {
                    edit_.user_edit(area()->toPlainText().toStdString());
                    take();
                });
        });
        auto moved = [this] {
            if (!writing() && area()->toPlainText().toStdString() == edit_.text())
                feed([&] { take(); });
        };
        QObject::connect(area(), &QPlainTextEdit::selectionChanged, context(), moved);
        QObject::connect(area(), &QPlainTextEdit::cursorPositionChanged, context(), moved);
    }

  protected:
    QPlainTextEdit* area() const { return static_cast<QPlainTextEdit*>(widget()); }
    QPalette::ColorRole text_role() const override { return QPalette::Text; }
    QPalette::ColorRole fill_role() const override { return QPalette::Base; }
    bool fills_background() const override { return false; }
    std::vector<Prop> shown_props() const override {
        auto p = ControlView::shown_props();
        p.push_back(Prop::Style);
        p.push_back(Prop::Selection);
        return p;
    }
    void show(Prop prop, long item) override {
        switch (prop) {
            case Prop::Selection: {
                Writing w(*this);
                const std::string& t = edit_.text();
                // textCursor() returns a copy, so nothing moves until setTextCursor(). The first
                // setPosition() places anchor and caret together and the second drags only the
                // caret, so a length of 0 needs no case of its own.
                QTextCursor c = area()->textCursor();
                c.setPosition(widget_position(t, edit_.selected_start()));
                c.setPosition(widget_position(t, edit_.selected_start() + edit_.selected_length()),
                              QTextCursor::KeepAnchor);
                area()->setTextCursor(c);
                break;
            }
            case Prop::Text: {
                QString t = QString::fromStdString(edit_.text());
                if (area()->toPlainText() == t) break;
                Writing w(*this);
                area()->setPlainText(t);
                // setPlainText() puts the caret at the start, so the control's selection has to be
                // drawn again after it.
                show(Prop::Selection, item);
                break;
            }
            case Prop::Style: {
                if (area()->isReadOnly() != edit_.display_only())
                    area()->setReadOnly(edit_.display_only());
                auto policy = edit_.vscroll() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
                if (area()->verticalScrollBarPolicy() != policy)
                    area()->setVerticalScrollBarPolicy(policy);
                break;
            }
            case Prop::Look: {
                ControlView::show(prop, item);
                int style = frame_style(edit_.border());
                if (area()->frameStyle() != style) area()->setFrameStyle(style);
                break;
            }
            default:
                ControlView::show(prop, item);
        }
    }

  private:
    void take() {
        // A line break counts as one position in the document and one character in toPlainText(),
        // so the cursor's positions index that text directly.
        QTextCursor c = area()->textCursor();
        take_selection(edit_, area()->toPlainText(), c.anchor(), c.position());
    }
    rt::ui::MultiLineEdit& edit_;
};

// The edit mask's field with spin buttons that step the control's number.
class MaskBox : public QAbstractSpinBox {
  public:
    MaskBox(QWidget* parent, const rt::ui::EditMask& mask)
        : QAbstractSpinBox(parent), mask_(&mask) {}
    std::function<void(int)> on_step;
    void forget() { mask_ = nullptr; }
    QLineEdit* edit() const { return lineEdit(); }

    // The box does not change its own text: the step goes to the control, and the new number comes
    // back through show().
    void stepBy(int steps) override {
        if (on_step) on_step(steps);
    }
    // Besides the arrows this stops the stepping keys, which would still work with the buttons
    // hidden. After forget() no step is offered.
    StepEnabled stepEnabled() const override {
        return mask_ && mask_->spin() && !mask_->display_only() ? StepUpEnabled | StepDownEnabled
                                                                : StepNone;
    }
    // There is no Intermediate answer, so a keystroke that breaks the mask is refused at once.
    // After forget() there is no mask to ask and any input passes.
    QValidator::State validate(QString& input, int&) const override {
        if (!mask_ || rt::ui::fits_number_mask(mask_->mask(), input.toStdString()))
            return QValidator::Acceptable;
        return QValidator::Invalid;
    }
    void fixup(QString&) const override {}

  private:
    // Not owned. It is cleared by forget(), because Qt may still call the box after the control
    // has gone.
    const rt::ui::EditMask* mask_;
};

// Joins a MaskBox to an edit mask control. Unlike the other two edits it neither reports nor draws
// a selection; only text and steps pass between them.
class EditMaskView : public ControlView {
  public:
    EditMaskView(WindowView& host, rt::ui::EditMask& c, QWidget* parent)
        : ControlView(host, c, new MaskBox(parent, c)), mask_(c) {
        box()->setFocusPolicy(Qt::StrongFocus);
        box()->setKeyboardTracking(true);
        watch(box()->edit());
        box()->on_step = [this](int steps) {
            feed([&] {
                // A spin counts as entering the field, so focus comes first. It is asked for again
                // afterwards because the control may not have got it, and then the number stays as
                // it is.
                if (!mask_.has_focus()) mask_.user_focus();
                if (mask_.has_focus()) mask_.user_spin(steps);
            });
        };
        // Connected to the inner line edit because QAbstractSpinBox itself has no signal for typed
        // text.
        QObject::connect(box()->edit(), &QLineEdit::textEdited, context(),
                         [this](const QString& t) {
                             if (!writing()) feed([&] { mask_.user_edit(t.toStdString()); });
                         });
    }
    ~EditMaskView() override { detached(); }

  protected:
    MaskBox* box() const { return static_cast<MaskBox*>(widget()); }
    QPalette::ColorRole text_role() const override { return QPalette::Text; }
    QPalette::ColorRole fill_role() const override { return QPalette::Base; }
    bool fills_background() const override { return false; }
    std::vector<Prop> shown_props() const override {
        auto p = ControlView::shown_props();
        p.push_back(Prop::Style);
        return p;
    }
    void show(Prop prop, long item) override {
        switch (prop) {
            case Prop::Text: {
                Writing w(*this);
                set_line_text(box()->edit(), mask_.text());
                break;
            }
            case Prop::Style: {
                auto buttons =
                    mask_.spin() ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons;
                if (box()->buttonSymbols() != buttons) box()->setButtonSymbols(buttons);
                if (box()->isReadOnly() != mask_.display_only())
                    box()->setReadOnly(mask_.display_only());
                break;
            }
            default:
                ControlView::show(prop, item);
        }
    }

    void detached() override {
        // box() is only a cast of widget(), so a widget already gone must be ruled out before
        // forget() is called.
        if (widget()) box()->forget();
    }

  private:
    rt::ui::EditMask& mask_;
};

}  // namespace

// In these three functions the cast is unchecked: the caller must pass a control of the matching
// type.
std::unique_ptr<ControlView> make_single_line_edit(WindowView& h, rt::ui::Control& c, QWidget* p) {
    return std::make_unique<SingleLineEditView>(h, static_cast<rt::ui::SingleLineEdit&>(c), p);
}
std::unique_ptr<ControlView> make_multi_line_edit(WindowView& h, rt::ui::Control& c, QWidget* p) {
    return std::make_unique<MultiLineEditView>(h, static_cast<rt::ui::MultiLineEdit&>(c), p);
}
std::unique_ptr<ControlView> make_edit_mask(WindowView& h, rt::ui::Control& c, QWidget* p) {
    return std::make_unique<EditMaskView>(h, static_cast<rt::ui::EditMask&>(c), p);
}

}  // namespace qtfront::views
