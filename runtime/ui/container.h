#pragma once
// Something that holds controls: a window, a tab control (its pages) or a tab page. Controls
// join their container when they are constructed, in creation order; they are members of the
// window class and live as long as the window.
#include <string_view>
#include <vector>

namespace rt::ui {

class Control;
class Window;

class Container {
  public:
    explicit Container(Window& window) : container_window_(window) {}
    virtual ~Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // The controls directly inside, in creation order.
    const std::vector<Control*>& children() const { return children_; }
    // The control of that name here or in any container inside, or nullptr.
    Control* find(std::string_view name) const;
    // The window the container belongs to.
    Window& container_window() const { return container_window_; }

    // Whether the controls inside can be seen when they are visible themselves (a tab page
    // shows them only while it is the selected page).
    virtual bool shows_children() const { return true; }
    // Whether the controls inside can be used when they are enabled themselves.
    virtual bool enables_children() const { return true; }

  protected:
    // Called when a control joins (a tab control takes its pages).
    virtual void added(Control& child) { (void)child; }

  private:
    friend class Control;
    Window& container_window_;
    std::vector<Control*> children_;
};

}  // namespace rt::ui
