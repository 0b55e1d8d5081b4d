/*
 * Translates a Qt key code into the runtime's key in one stateless switch, where several Qt codes
 * may share a result.
 */
#include "qt/keys.h"

#include <Qt>

namespace qtfront {

std::optional<rt::ui::Key> to_key(int qt_key) {
    using rt::ui::Key;
    switch (qt_key) {
        // The lock keys and Qt::Key_unknown also yield no key, which callers must tell apart from
        // Key::Other.
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_unknown:
            return std::nullopt;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return Key::Enter;
        // Qt reports Shift+Tab as Key_Backtab; both become Tab here, so the direction has to come
        // from the shift state.
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return Key::Tab;
        case Qt::Key_Escape:
            return Key::Escape;
        case Qt::Key_Space:
            return Key::Space;
        case Qt::Key_Backspace:
            return Key::Backspace;
        case Qt::Key_Delete:
            return Key::Delete;
        case Qt::Key_Insert:
            return Key::Insert;
        case Qt::Key_Home:
            return Key::Home;
        case Qt::Key_End:
            return Key::End;
        case Qt::Key_PageUp:
            return Key::PageUp;
        case Qt::Key_PageDown:
            return Key::PageDown;
        case Qt::Key_Left:
            return Key::Left;
        case Qt::Key_Right:
            return Key::Right;
        case Qt::Key_Up:
            return Key::Up;
        case Qt::Key_Down:
            return Key::Down;
        case Qt::Key_F1:
            return Key::F1;
        // A key without a case of its own still counts as a key: Qt::Key_A gives Other, not
        // nullopt.
        default:
            return Key::Other;
    }
}

}  // namespace qtfront
