// Tab control and tab pages. Captions are shown exactly as the page's text (trailing blanks
// included) in the page's caption colour; hidden pages keep their place. The selected page
// follows the control: a script's SelectTab shows the page and raises nothing, a user's
// choice of a tab is fed to the control, which selects it and runs selectionchanged.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

#include "qt/look.h"
#include "qt/views/views.h"
#include "runtime/ui/controls/tab.h"

namespace qtfront::views {
namespace {

using rt::ui::Prop;

class TabView : public ControlView {
  public:
    TabView(WindowView& host, rt::ui::Tab& c, QWidget* parent)
        : ControlView(host, c, new QTabWidget(parent)), tab_(c) {
        tabs()->setFocusPolicy(Qt::TabFocus);
        tabs()->tabBar()->setFocusPolicy(Qt::TabFocus);
        watch(tabs()->tabBar());
        // Clicks and keys on the tab bar are fed to the control (widget_event); a page the
        // widget selects on its own (as pages are added) gives way to the control's choice.
        QObject::connect(tabs(), &QTabWidget::currentChanged, context(), [this](int) {
            if (writing() || !control()) return;
            Writing guard(*this);
            show(Prop::Selection, 0);
        });
    }
    QWidget* container_widget() const override { return widget(); }

  protected:
    QTabWidget* tabs() const { return static_cast<QTabWidget*>(widget()); }
    bool fills_background() const override { return false; }
    std::vector<Prop> shown_props() const override {
        auto p = ControlView::shown_props();
        p.push_back(Prop::Selection);
        return p;
    }
    void show(Prop prop, long item) override {
        if (prop == Prop::Selection) {
            int index = tab_.selected_tab() - 1;
            if (index >= 0 && tabs()->currentIndex() != index) {
                Writing guard(*this);
                tabs()->setCurrentIndex(index);
            }
            return;
        }
        if (prop != Prop::Text) ControlView::show(prop, item);
    }
    bool widget_event(QObject* watched, QEvent* event) override {
        if (watched == tabs()->tabBar() && event->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(event);
            int index = tabs()->tabBar()->tabAt(me->position().toPoint());
            if (me->button() == Qt::LeftButton && index >= 0)
                feed([&] { tab_.user_select(index + 1); });
            return true;
        }
        if (watched == tabs()->tabBar() && event->type() == QEvent::Wheel) return true;
        if (watched == tabs()->tabBar() && event->type() == QEvent::KeyPress) {
            int key = static_cast<QKeyEvent*>(event)->key();
            int step = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
            if (step == 0) return false;
            // The next page in that direction that is shown.
            for (int i = tab_.selected_tab() + step; i >= 1 && i <= tabs()->count(); i += step)
                if (tabs()->isTabVisible(i - 1) && tabs()->isTabEnabled(i - 1)) {
                    feed([&] { tab_.user_select(i); });
                    break;
                }
            return true;
        }
        return ControlView::widget_event(watched, event);
    }

  private:
    rt::ui::Tab& tab_;
};

class TabPageView : public ControlView {
  public:
    TabPageView(WindowView& host, rt::ui::TabPage& c, QWidget* parent)
        : ControlView(host, c, new QWidget()), page_(c), tabs_(qobject_cast<QTabWidget*>(parent)) {
        if (tabs_) tabs_->addTab(widget(), QString::fromStdString(c.text()));
    }
    QWidget* container_widget() const override { return widget(); }

  protected:
    int index() const { return tabs_ ? tabs_->indexOf(widget()) : -1; }
    void show(Prop prop, long item) override {
        int i = index();
        if (i < 0) return;
        switch (prop) {
            case Prop::Text: {
                QString t = QString::fromStdString(page_.text());
                if (tabs_->tabText(i) != t) tabs_->setTabText(i, t);
                break;
            }
            case Prop::Visible:
                if (tabs_->isTabVisible(i) != page_.visible())
                    tabs_->setTabVisible(i, page_.visible());
                break;
            case Prop::Enabled:
                if (tabs_->isTabEnabled(i) != page_.enabled())
                    tabs_->setTabEnabled(i, page_.enabled());
                break;
            case Prop::Look: {
                ControlView::show(prop, item);
                QColor ink = ink_colour(page_.tab_text_colour())
                                 .value_or(tabs_->palette().color(QPalette::WindowText));
                if (tabs_->tabBar()->tabTextColor(i) != ink)
                    tabs_->tabBar()->setTabTextColor(i, ink);
                break;
            }
            default:
                break;  // the page fills the tab control
        }
    }

  private:
    rt::ui::TabPage& page_;
    QPointer<QTabWidget> tabs_;
};

}  // namespace

std::unique_ptr<ControlView> make_tab(WindowView& h, rt::ui::Control& c, QWidget* p) {
    return std::make_unique<TabView>(h, static_cast<rt::ui::Tab&>(c), p);
}
std::unique_ptr<ControlView> make_tab_page(WindowView& h, rt::ui::Control& c, QWidget* p) {
    return std::make_unique<TabPageView>(h, static_cast<rt::ui::TabPage&>(c), p);
}

}  // namespace qtfront::views
