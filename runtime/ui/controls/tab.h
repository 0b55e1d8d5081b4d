#pragma once
// Tab control and its pages. Each page is a container of controls, declared as members of
// the window after the tab control:
//   rt::ui::Tab tab_1{*this, "tab_1"};
//   rt::ui::TabPage tabpage_1{tab_1, "tabpage_1"};
//   rt::ui::CommandButton cb_save1{tabpage_1, "cb_save1"};
// The first page is selected from the start, without an event. SelectTab from a script
// raises nothing; a user's choice of a page raises selectionchanged(new index).
#include <vector>

#include "runtime/ui/container.h"
#include "runtime/ui/control.h"

namespace rt::ui {

class TabPage;

class Tab : public Control, public Container {
  public:
    // Joins `parent`; its pages join it in turn.
    Tab(Container& parent, std::string name);
    ControlKind kind() const override { return ControlKind::Tab; }

    // The pages in creation order; page(i) counts from 1 (nullptr when out of range).
    std::vector<TabPage*> pages() const;
    TabPage* page(int index) const;
    // The selected page's position (0 when no page is visible) and the page itself.
    int selected_tab() const { return selected_; }
    TabPage* selected_page() const { return page(selected_); }
    // SelectTab: 1, or -1 for a position out of range or a hidden page. Raises no event.
    int select_tab(int index);
    int select_tab(const TabPage& page);

    bool takes_focus() const override { return true; }
    bool shows_children() const override { return shown(); }
    bool enables_children() const override { return usable(); }
    Event<void(int)> selectionchanged{*this, "selectionchanged"};

    // The user chooses page i: the tab control takes the focus, then selectionchanged(i).
    void user_select(int index);

  protected:
    void added(Control& child) override;

  private:
    friend class TabPage;
    int index_of(const TabPage& page) const;
    void page_visibility_changed();
    int selected_ = 0;
};

class TabPage : public Control, public Container {
  public:
    // Joins `tab` as its last page.
    TabPage(Tab& tab, std::string name);
    ControlKind kind() const override { return ControlKind::TabPage; }

    // Its tab control and its position there, from 1.
    Tab& tab() const { return tab_; }
    int index() const { return tab_.index_of(*this); }

    // The caption is text(), kept exactly, trailing blanks included.
    Colour tab_text_colour() const { return tab_text_colour_; }
    void tab_text_colour(Colour c) {
        tab_text_colour_ = c;
        notify(Prop::Look);
    }
    Colour tab_background_colour() const { return tab_background_colour_; }
    void tab_background_colour(Colour c) {
        tab_background_colour_ = c;
        notify(Prop::Look);
    }

    // The page's controls show only while it is the selected page.
    bool shows_children() const override { return shown() && tab_.selected_page() == this; }
    bool enables_children() const override { return usable(); }

  protected:
    void visible_changed() override { tab_.page_visibility_changed(); }

  private:
    Tab& tab_;
    Colour tab_text_colour_ = Colour::WindowText;
    Colour tab_background_colour_ = Colour::ButtonFace;
};

}  // namespace rt::ui
