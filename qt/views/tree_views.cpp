// Tree view. Items mirror the control's items by handle; an item with the children flag shows
// an expand button until the control has populated it and found it has none. Expanding,
// collapsing and choosing an item are fed to the control, which runs itempopulate on the
// first expansion and selectionchanged on a choice, and tells the view what changed.
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>
#include <map>

#include "qt/qt_ui.h"
#include "qt/views/views.h"
#include "runtime/ui/controls/tree_view.h"

namespace qtfront::views {
namespace {

using rt::ui::Prop;

// A tree that tells whether its current item changes by the user's hand (a click or a key)
// or on its own (it picks a current item when it gets the focus).
class RunTree : public QTreeWidget {
  public:
    using QTreeWidget::QTreeWidget;
    // True while one of the three handlers below is still on the stack, so a signal the base class
    // emits from inside it counts as the user's.
    bool by_user() const { return by_user_ > 0; }

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        as_user([&] { QTreeWidget::mousePressEvent(e); });
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        as_user([&] { QTreeWidget::mouseDoubleClickEvent(e); });
    }
    void keyPressEvent(QKeyEvent* e) override {
        as_user([&] { QTreeWidget::keyPressEvent(e); });
    }

  private:
    // A count rather than a flag keeps by_user() true when a second event arrives while the first
    // is still being handled: it goes 1, 2, 1, 0, and the inner return does not end the outer one.
    template <class F>
    void as_user(F&& f) {
        ++by_user_;
        f();
        --by_user_;
    }
    int by_user_ = 0;
};

// Keeps the widget and the control in step both ways: Qt signals go out through feed(), and the
// control's changes come back through show(). Writes that touch items run under a Writing guard,
// and the signal handlers return at once while writing(), so the view's own writes are not fed
// back as user input.
class TreeViewView : public ControlView {
  public:
    TreeViewView(WindowView& host, rt::ui::TreeView& c, QWidget* parent)
        : ControlView(host, c, new RunTree(parent)), tree_(c) {
        auto* w = tree();
        w->setHeaderHidden(true);
        w->setColumnCount(1);
        w->setFocusPolicy(Qt::TabFocus);
        w->setTextElideMode(Qt::ElideNone);
        // An item view gets its mouse events on the viewport, not on the tree widget itself.
        watch(w->viewport());
        QObject::connect(w, &QTreeWidget::itemExpanded, context(), [this](QTreeWidgetItem* it) {
            if (writing()) return;
            long h = handle_of(it);
            feed([&] { tree_.user_expand(h); });
            // The feed may have run a script that closed the window, so control() is tested first.
            // show_item() then sets button and expansion to what the control now holds.
            if (control()) show_item(h);
        });
        QObject::connect(w, &QTreeWidget::itemCollapsed, context(), [this](QTreeWidgetItem* it) {
            if (writing()) return;
            long h = handle_of(it);
            feed([&] { tree_.user_collapse(h); });
            if (control()) show_item(h);
        });
        QObject::connect(w, &QTreeWidget::currentItemChanged, context(),
                         [this](QTreeWidgetItem* it, QTreeWidgetItem*) {
                             // Qt has already moved its current item. The handler puts the
                             // control's own choice back before it feeds the new one: with item 3
                             // chosen and a click on 5, the widget goes to 5, back to 3, and to 5
                             // again once the control reports it.
                             if (writing() || !it) return;
                             long h = handle_of(it);
                             {
                                 Writing guard(*this);  // the control decides
                                 show(Prop::Selection, 0);
                             }
                             if (tree()->by_user()) feed([&] { tree_.user_select(h); });
                         });
        // Handle 0 is the root, so this mirrors the items the control already has; later ones
        // arrive as Prop::TreeInserted.
        build(0, nullptr);
    }

  protected:
    RunTree* tree() const { return static_cast<RunTree*>(widget()); }
    QPalette::ColorRole text_role() const override { return QPalette::Text; }
    QPalette::ColorRole fill_role() const override { return QPalette::Base; }
    bool fills_background() const override { return false; }
    std::vector<Prop> shown_props() const override {
        auto p = ControlView::shown_props();
        p.insert(p.end(), {Prop::Style, Prop::Selection});
        return p;
    }
    void show(Prop prop, long item) override {
        switch (prop) {
            case Prop::TreeInserted: {
                long parent = tree_.find_item(rt::ui::TreeRelation::Parent, item);
                QTreeWidgetItem* p = parent > 0 ? item_of(parent) : nullptr;
                insert(item, p);
                // The parent's button depends on its child count, which has just changed.
                if (p) show_item(parent);
                break;
            }
            case Prop::TreeDeleted:
                if (QTreeWidgetItem* it = item_of(item)) {
                    Writing guard(*this);
                    // Deleting a QTreeWidgetItem deletes its children too, so the whole branch
                    // leaves items_ first; otherwise the map would keep dangling pointers.
                    forget(it);
                    delete it;
                }
                break;
            case Prop::TreeItem:
                show_item(item);
                break;
            case Prop::Picture:
                for (auto& [h, it] : items_)
                    show_item(h);
                break;
            case Prop::Selection: {
                long current = tree_.find_item(rt::ui::TreeRelation::Current, 0);
                QTreeWidgetItem* it = current > 0 ? item_of(current) : nullptr;
                if (tree()->currentItem() != it) {
                    Writing guard(*this);
                    tree()->setCurrentItem(it);
                }
                break;
            }
            case Prop::Style:
                if (tree()->rootIsDecorated() != tree_.lines_at_root())
                    tree()->setRootIsDecorated(tree_.lines_at_root());
                break;
            case Prop::Text:
                break;
            default:
                ControlView::show(prop, item);
        }
    }

  private:
    // An item is made before its children so they have something to hang on. insert() shows it
    // while it is still childless; the second show_item() sees the final child count and can
    // settle the button.
    void build(long parent, QTreeWidgetItem* into) {
        for (long h : tree_.children_of(parent)) {
            insert(h, into);
            build(h, item_of(h));
            show_item(h);
        }
    }
    void insert(long handle, QTreeWidgetItem* parent) {
        Writing guard(*this);
        auto* it = new QTreeWidgetItem();
        // The handle is kept on the item so that signal handlers can get from item to control;
        // items_ serves the other direction.
        it->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(handle));
        if (parent)
            parent->addChild(it);
        else
            tree()->addTopLevelItem(it);
        items_[handle] = it;
        show_item(handle);
    }
    void forget(QTreeWidgetItem* it) {
        for (int i = 0; i < it->childCount(); ++i)
            forget(it->child(i));
        items_.erase(handle_of(it));
    }
    static long handle_of(QTreeWidgetItem* it) {
        return static_cast<long>(it->data(0, Qt::UserRole).toLongLong());
    }
    QTreeWidgetItem* item_of(long handle) const {
        auto it = items_.find(handle);
        return it == items_.end() ? nullptr : it->second;
    }
    // Indexes count from 1: with three pictures, 1 gives list[0] and 3 gives list[2], while 0 or 4
    // gives a null pixmap, which show_item() leaves out of the icon.
    QPixmap picture(int index) {
        const auto& list = tree_.pictures();
        if (index < 1 || index > static_cast<int>(list.size())) return {};
        return ui().pictures().masked(list[static_cast<std::size_t>(index - 1)],
                                      tree_.picture_mask_colour());
    }
    void show_item(long handle) {
        QTreeWidgetItem* it = item_of(handle);
        rt::ui::TreeItem data;
        if (!it || tree_.get_item(handle, data) != 1) return;
        Writing guard(*this);
        QString label = QString::fromStdString(data.label);
        if (it->text(0) != label) it->setText(0, label);
        QIcon icon;
        QPixmap normal = picture(data.picture_index);
        QPixmap selected = picture(data.selected_picture_index);
        if (!normal.isNull()) icon.addPixmap(normal, QIcon::Normal);
        if (!selected.isNull()) icon.addPixmap(selected, QIcon::Selected);
        it->setIcon(0, icon);
        // The expand button stays until the first expansion has found no children.
        bool button = it->childCount() > 0 || (data.children && !data.populated);
        // With children set, populated false and no child items this is ShowIndicator; once
        // populated is true and there are still none, the other policy hides the button.
        auto policy = button ? QTreeWidgetItem::ShowIndicator
                             : QTreeWidgetItem::DontShowIndicatorWhenChildless;
        if (it->childIndicatorPolicy() != policy) it->setChildIndicatorPolicy(policy);
        if (it->isExpanded() != data.expanded) it->setExpanded(data.expanded);
    }

    rt::ui::TreeView& tree_;
    // The tree owns the items. These are plain pointers, so an entry must go before its item is
    // deleted.
    std::map<long, QTreeWidgetItem*> items_;
};

}  // namespace

// The cast is unchecked: the control must really be a TreeView.
std::unique_ptr<ControlView> make_tree_view(WindowView& h, rt::ui::Control& c, QWidget* p) {
    return std::make_unique<TreeViewView>(h, static_cast<rt::ui::TreeView&>(c), p);
}

}  // namespace qtfront::views
