// List box and drop-down list box. Items are shown as the control keeps them, padding blanks
// and "/code" suffixes included, in the control's order (a sorted list is sorted by the
// control); the drop-down list is no wider than the control, so what lies past its right
// edge stays out of sight. A list box shown by a script drops over its neighbours. A click or
// key that chooses an item is fed to the control, which selects and tells the view.
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "qt/layout_units.h"
#include "qt/views/views.h"
#include "qt/window_view.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/controls/list_box.h"

namespace qtfront::views {
namespace {

using rt::ui::Prop;

// Keeps the control's order, so text i here belongs to the control's item i + 1.
QStringList item_texts(const rt::ui::ListControl& list) {
    QStringList out;
    for (const auto& item : list.items())
        out << QString::fromStdString(item.text);
    return out;
}

// A list whose selection only the control changes: clicks and keys report the row meant.
class RunList : public QListWidget {
  public:
    using QListWidget::QListWidget;
    std::function<void(int)> on_choose;  // row from 0; -1: a click below the items
    std::function<void(int)> on_toggle;  // Space on the current row

  protected:
    // The base handler is not called, so Qt selects nothing itself; the row is only reported.
    // Buttons other than the left one do nothing.
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        QListWidgetItem* it = itemAt(e->position().toPoint());
        if (on_choose) on_choose(it ? row(it) : -1);
    }
    // Left empty so that dragging over the rows cannot select them behind the control's back.
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    // Qt sends this event in place of the second press, so without it the second of two quick
    // clicks would be lost.
    void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }
    // Works out the row a key leads to and reports it without moving there. With no current row
    // `at` is -1, so Down leads to row 0, and Up gives -2, which is clamped to 0.
    void keyPressEvent(QKeyEvent* e) override {
        int n = count();
        int at = currentRow();
        int to = at;
        switch (e->key()) {
            case Qt::Key_Up:
                to = at - 1;
                break;
            case Qt::Key_Down:
                to = at + 1;
                break;
            case Qt::Key_Home:
                to = 0;
                break;
            case Qt::Key_End:
                to = n - 1;
                break;
            case Qt::Key_Space:
                if (on_toggle && at >= 0) on_toggle(at);
                return;
            default:
                QListWidget::keyPressEvent(e);
                return;
        }
        // Must come before the clamp, whose upper bound would be -1 for an empty list.
        if (n == 0) return;
        to = std::clamp(to, 0, n - 1);
        // A key that leads nowhere is not reported: in a list of 5, Down on row 4 gives 5, is
        // clamped back to 4 and ends here.
        if (to != at && on_choose) on_choose(to);
    }
};

// Joins a RunList to a list box control. The list's two callbacks feed the row meant to the
// control, and show() then marks whatever the control has selected.
class ListBoxView : public ControlView {
  public:
    ListBoxView(WindowView& host, rt::ui::ListBox& c, QWidget* parent)
        : ControlView(host, c, new RunList(parent)), list_(c) {
        auto* w = list();
        w->setFocusPolicy(Qt::TabFocus);
        w->setTextElideMode(Qt::ElideNone);
        // Widget rows count from 0 and the control's items from 1, so row 2 is chosen as item 3. A
        // click below the items gives the control the focus without choosing.
        w->on_choose = [this](int row) {
            feed([&] {
                if (row < 0)
                    list_.user_focus();
                else
                    list_.user_choose(row + 1);
            });
        };
        w->on_toggle = [this](int row) {
            // Space matters only where several items can be selected, and then takes the same path
            // as a click.
            if (list_.multi_select()) feed([&] { list_.user_choose(row + 1); });
        };
    }

  protected:
    RunList* list() const { return static_cast<RunList*>(widget()); }
    QPalette::ColorRole text_role() const override { return QPalette::Text; }
    QPalette::ColorRole fill_role() const override { return QPalette::Base; }
    bool fills_background() const override { return false; }
    std::vector<Prop> shown_props() const override {
        auto p = ControlView::shown_props();
        p.insert(p.end(), {Prop::Style, Prop::Items, Prop::Selection});
        return p;
    }
    void show(Prop prop, long item) override {
        auto* w = list();
        switch (prop) {
            case Prop::Text:
                break;
            case Prop::Style: {
                // The Selection case depends on this mode: under SingleSelection Qt drops the old
                // row when another is selected, which would undo a multiple selection.
                auto mode = list_.multi_select() ? QAbstractItemView::MultiSelection
                                                 : QAbstractItemView::SingleSelection;
                if (w->selectionMode() != mode) w->setSelectionMode(mode);
                break;
            }
            case Prop::Items: {
                QStringList want = item_texts(list_);
                QStringList have;
                for (int i = 0; i < w->count(); ++i)
                    have << w->item(i)->text();
                // Refilled only when the texts differ, so an unchanged list is not cleared and
                // rebuilt. The selection is drawn in either case, because clear() removes the
                // marks and the control's choice may have changed too.
                if (have != want) {
                    Writing guard(*this);
                    w->clear();
                    w->addItems(want);
                }
                show(Prop::Selection, item);
                break;
            }
            case Prop::Selection: {
                Writing guard(*this);
                const auto& items = list_.items();
                int current = -1;
                // Bounded by both counts, since the widget may still hold the old rows when the
                // control's items have already changed. `current` ends up as the first selected
                // row.
                for (int i = 0; i < w->count() && i < static_cast<int>(items.size()); ++i) {
                    bool sel = items[static_cast<std::size_t>(i)].selected;
                    if (w->item(i)->isSelected() != sel) w->item(i)->setSelected(sel);
                    if (sel && current < 0) current = i;
                }
                // keyPressEvent() counts from the current row, so it must follow the control's
                // choice. NoUpdate moves it without touching the marks just set. In a multi-select
                // list it stays where it is.
                if (current >= 0 && w->currentRow() != current && !list_.multi_select())
                    w->setCurrentRow(current, QItemSelectionModel::NoUpdate);
                break;
            }
            case Prop::Visible: {
                // A list that a script shows while the window is on screen drops over its
                // neighbours (a drive list over the buttons below it) and takes their clicks.
                bool dropping =
                    list_.visible() && w->isHidden() && host().top() && host().top()->isVisible();
                // `dropping` has to be worked out before this call, which shows the widget and so
                // ends its hidden state. Lists that appear together with their window are not
                // raised.
                ControlView::show(prop, item);
                if (dropping) w->raise();
                break;
            }
            case Prop::Look: {
                ControlView::show(prop, item);
                int style = frame_style(list_.border());
                if (w->frameStyle() != style) w->setFrameStyle(style);
                break;
            }
            default:
                ControlView::show(prop, item);
        }
    }

  private:
    rt::ui::ListBox& list_;
};

// A drop-down list that shows its field clipped (no ellipsis) and drops down no wider than
// itself.
class ClippedCombo : public QComboBox {
  public:
    using QComboBox::QComboBox;

    void showPopup() override {
        // The base call comes first because it sizes the popup itself; a width set earlier would
        // be overwritten.
        QComboBox::showPopup();
        // Only the width changes: a 120 pixel field whose popup opened 300 wide gets one of 120,
        // at the same height. The comparison with window() keeps the form itself from being
        // resized.
        if (QWidget* popup = view()->window(); popup && popup != window())
            popup->resize(width(), popup->height());
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        // The text is taken out of the option before the style draws the frame and arrow, then
        // painted below by hand, clipped instead of shortened.
        QString text = opt.currentText;
        opt.currentText.clear();
        painter.drawComplexControl(QStyle::CC_ComboBox, opt);
        // An editable combo has a line edit over the field that paints its own text; drawing here
        // too would double it.
        if (isEditable()) return;
        QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
        // Insets the text by 2 pixels on the left and 1 on the right, so a field 100 wide leaves
        // 97 for the text.
        field.adjust(2, 0, -1, 0);
        painter.setClipRect(field);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::ButtonText));
        painter.drawText(field, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
};

// Joins a ClippedCombo to a drop-down list control, which may also let the user type. Entry and
// field text are drawn together, from the control's index and text.
class DropDownListBoxView : public ControlView {
  public:
    DropDownListBoxView(WindowView& host, rt::ui::DropDownListBox& c, QWidget* parent)
        : ControlView(host, c, new ClippedCombo(parent)), list_(c) {
        auto* w = combo();
        w->setFocusPolicy(Qt::TabFocus);
        // Enter in an editable field would otherwise add the typed text as a new entry that the
        // control does not have.
        w->setInsertPolicy(QComboBox::NoInsert);
        // The entries are drawn as a list clipped at its edge: the style's menu-like entries
        // would elide the padded middle of "成果名称      /item_3".
        w->setItemDelegate(new QStyledItemDelegate(w));
        w->view()->setTextElideMode(Qt::ElideNone);
        w->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QObject::connect(w, &QComboBox::activated, context(), [this](int index) {
            if (writing()) return;
            {
                // By the time `activated` is raised the combo already shows the new entry. It is
                // first set back to the control's selection, and only then is the choice fed, so a
                // choice the control does not accept leaves no trace in the field.
                Writing guard(*this);  // the control decides what the field shows
                show(Prop::Selection, 0);
            }
            // Entries count from 0 here and from 1 in the control: entry 0 is item 1.
            feed([&] { list_.user_choose(index + 1); });
        });
    }

  protected:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
    QPalette::ColorRole text_role() const override { return QPalette::ButtonText; }
    QPalette::ColorRole fill_role() const override { return QPalette::Button; }
    bool fills_background() const override { return false; }
    std::vector<Prop> shown_props() const override {
        auto p = ControlView::shown_props();
        p.insert(p.end(), {Prop::Style, Prop::Items, Prop::Selection});
        return p;
    }
    void show(Prop prop, long item) override {
        auto* w = combo();
        switch (prop) {
            case Prop::Style:
                if (w->isEditable() != list_.allow_edit()) {
                    Writing guard(*this);
                    w->setEditable(list_.allow_edit());
                    // Qt creates a new line edit whenever the combo becomes editable and deletes
                    // it when that ends, so the watch and the connection are made afresh for every
                    // one.
                    if (QLineEdit* e = w->lineEdit()) {
                        watch(e);
                        e->setFocusPolicy(Qt::StrongFocus);
                        QObject::connect(e, &QLineEdit::textEdited, context(),
                                         [this](const QString& t) {
                                             if (!writing())
                                                 feed([&] { list_.user_edit(t.toStdString()); });
                                         });
                    }
                    // The control's text need not match an entry, so the new field is filled from
                    // the control.
                    show(Prop::Selection, item);
                }
                break;
            case Prop::Items: {
                QStringList want = item_texts(list_);
                QStringList have;
                for (int i = 0; i < w->count(); ++i)
                    have << w->itemText(i);
                if (have != want) {
                    // Filling an empty combo makes Qt pick the first entry on its own. The guard
                    // hides that from the handlers, and the Selection step below sets the
                    // control's index again.
                    Writing guard(*this);
                    w->clear();
                    w->addItems(want);
                }
                show(Prop::Selection, item);
                break;
            }
            case Prop::Text:
            case Prop::Selection: {
                Writing guard(*this);
                // A selected_index() of 3 becomes entry 2, and 0 becomes -1, Qt's value for no
                // current entry.
                int index = list_.selected_index() - 1;
                if (w->currentIndex() != index) w->setCurrentIndex(index);
                // Comes after setCurrentIndex(), which puts the entry's text in the field. While
                // the user types the two texts agree, so the caret is not thrown back to the
                // start.
                if (QLineEdit* e = w->lineEdit()) {
                    QString t = QString::fromStdString(list_.text());
                    if (e->text() != t) {
                        e->setText(t);
                        e->setCursorPosition(0);  // the label, not the padding, is in view
                    }
                }
                break;
            }
            case Prop::Geometry: {
                // The height is that of the dropped-down list; the field is one line high.
                QRect r = units::to_px(list_.geometry());
                // A control 200 pixels high with a size hint of 24 gets a field of 24; one lower
                // than the hint keeps its own height.
                r.setHeight(std::min(r.height(), w->sizeHint().height()));
                if (w->geometry() != r) w->setGeometry(r);
                break;
            }
            default:
                ControlView::show(prop, item);
        }
    }

  private:
    rt::ui::DropDownListBox& list_;
};

}  // namespace

// As the cast is unchecked, the caller must pass a list box here and a drop-down list box below.
std::unique_ptr<ControlView> make_list_box(WindowView& h, rt::ui::Control& c, QWidget* p) {
    return std::make_unique<ListBoxView>(h, static_cast<rt::ui::ListBox&>(c), p);
}
std::unique_ptr<ControlView> make_drop_down_list_box(WindowView& h, rt::ui::Control& c,
                                                     QWidget* p) {
    return std::make_unique<DropDownListBoxView>(h, static_cast<rt::ui::DropDownListBox&>(c), p);
}

}  // namespace qtfront::views
