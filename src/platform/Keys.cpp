// Qt key to Mac key code table.
#include "platform/Keys.h"

#include <QKeyEvent>

#include <array>
#include <utility>

namespace platform {

std::optional<int> Keys::macKeyCode(int qtKey)
{
    static constexpr std::array<std::pair<int, int>, 15> kTable{{
        {Qt::Key_Return, kReturn},
        {Qt::Key_Enter, kEnter},
        {Qt::Key_Tab, kTab},
        {Qt::Key_Space, kSpace},
        {Qt::Key_Backspace, kDelete},
        {Qt::Key_Escape, kEscape},
        {Qt::Key_Home, kHome},
        {Qt::Key_PageUp, kPageUp},
        {Qt::Key_Delete, kForwardDelete},
        {Qt::Key_End, kEnd},
        {Qt::Key_PageDown, kPageDown},
        {Qt::Key_Left, kLeftArrow},
        {Qt::Key_Right, kRightArrow},
        {Qt::Key_Down, kDownArrow},
        {Qt::Key_Up, kUpArrow},
    }};
    for (const auto& [qt, mac] : kTable) {
        if (qt == qtKey)
            return mac;
    }
    return std::nullopt;
}

std::optional<int> Keys::macKeyCode(const QKeyEvent& event)
{
    return macKeyCode(event.key());
}

} // namespace platform
