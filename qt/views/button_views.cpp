// Command and picture buttons, radio buttons and check boxes. The widgets never change their
// own check mark: a click is fed to the control, which checks or unchecks (a radio button's
// whole group) and tells the view.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "qt/qt_ui.h"
#include "qt/views/views.h"
#include "runtime/ui/controls/check_box.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/radio_button.h"

namespace qtfront::views {
namespace {

using rt::ui::Prop;

class CommandButtonView : public ControlView {
  public:
    CommandButtonView(WindowView& host, rt::ui::CommandButton& c, QWidget* parent)
        : ControlView(host, c, new QPushButton(parent)), button_(c) {
        auto* b = push();
        b->setAutoDefault(false);
        // The run moves the focus when the button is clicked, so a press alone does not.
        b->setFocusPolicy(Qt::TabFocus);
        QObject::connect(b, &QPushButton::clicked, context(), [this] {
            if (!writing()) feed([&] { button_.user_click(); });
        });
    }

  protected:
    QPushButton* push() const { return static_cast<QPushButton*>(widget()); }
    QPalette::ColorRole text_role() const override { return QPalette::ButtonText; }
    QPalette::ColorRole fill_role() const override { return QPalette::Button; }
    bool fills_background() const override { return false; }
    std::vector<Prop> shown_props() const override {
        auto p = ControlView::shown_props();
        p.push_back(Prop::Style);
        p.push_back(Prop::Picture);
        return p;
    }
    void show(Prop prop, long item) override {
        switch (prop) {
            case Prop::Text:
                // "&O确定": the access key is O, as in Qt.
                if (push()->text().toStdString() != button_.text())
                    push()->setText(QString::fromStdString(button_.text()));
                break;
            case Prop::Style:
                // The default button is drawn as such; Enter and Esc are the run's business.
                if (push()->isDefault() != button_.default_button())
                    push()->setDefault(button_.default_button());
                break;
            case Prop::Picture:
                if (auto* pb = dynamic_cast<rt::ui::PictureButton*>(&button_)) {
                    QPixmap p = ui().pictures().pixmap(pb->picture_name());
                    push()->setIcon(p.isNull() ? QIcon() : QIcon(p));
                    if (!p.isNull()) push()->setIconSize(p.size());
                }
                break;
            default:
                ControlView::show(prop, item);
        }
    }

  private:
    rt::ui::CommandButton& button_;
};

// A radio button or check box whose mark only the run sets.
template <class Base>
class RunMarked : public Base {
  public:
    using Base::Base;

  protected:
    void nextCheckState() override {}
};

template <class Control, class Widget>
class MarkView : public ControlView {
  public:
    MarkView(WindowView& host, Control& c, QWidget* parent)
        : ControlView(host, c, new RunMarked<Widget>(parent)), mark_(c) {
        auto* w = button();
        w->setCheckable(true);
        w->setAutoExclusive(false);
        w->setFocusPolicy(Qt::TabFocus);
        QObject::connect(w, &QAbstractButton::clicked, context(), [this] {
            if (!writing()) feed([&] { mark_.user_click(); });
        });
    }

  protected:
    Widget* button() const { return static_cast<Widget*>(widget()); }
    std::vector<Prop> shown_props() const override {
        auto p = ControlView::shown_props();
        p.push_back(Prop::Checked);
        return p;
    }
    void show(Prop prop, long item) override {
        switch (prop) {
            case Prop::Text:
                if (button()->text().toStdString() != mark_.text())
                    button()->setText(QString::fromStdString(mark_.text()));
                break;
            case Prop::Checked:
                if (button()->isChecked() != mark_.checked()) {
                    Writing w(*this);
                    button()->setChecked(mark_.checked());
                }
                break;
            default:
                ControlView::show(prop, item);
        }
    }

  private:
    Control& mark_;
};

}  // namespace

std::unique_ptr<ControlView> make_command_button(WindowView& h, rt::ui::Control& c, QWidget* p) {
    return std::make_unique<CommandButtonView>(h, static_cast<rt::ui::CommandButton&>(c), p);
}
std::unique_ptr<ControlView> make_radio_button(WindowView& h, rt::ui::Control& c, QWidget* p) {
    return std::make_unique<MarkView<rt::ui::RadioButton, QRadioButton>>(
        h, static_cast<rt::ui::RadioButton&>(c), p);
}
std::unique_ptr<ControlView> make_check_box(WindowView& h, rt::ui::Control& c, QWidget* p) {
    return std::make_unique<MarkView<rt::ui::CheckBox, QCheckBox>>(
        h, static_cast<rt::ui::CheckBox&>(c), p);
}

}  // namespace qtfront::views
