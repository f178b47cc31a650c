// The Mac virtual key codes that the designer's key handling compares, mapped once from Qt keys.
#pragma once

#include <optional>

class QKeyEvent;

namespace platform {

// Mac virtual key codes (kVK_*) under the names the handlers compare.
struct Keys {
    static constexpr int kReturn = 36;
    static constexpr int kTab = 48;
    static constexpr int kSpace = 49;
    static constexpr int kDelete = 51;        // backspace
    static constexpr int kEscape = 53;
    static constexpr int kEnter = 76;         // keypad enter
    static constexpr int kHome = 115;
    static constexpr int kPageUp = 116;
    static constexpr int kForwardDelete = 117;
    static constexpr int kEnd = 119;
    static constexpr int kPageDown = 121;
    static constexpr int kLeftArrow = 123;
    static constexpr int kRightArrow = 124;
    static constexpr int kDownArrow = 125;
    static constexpr int kUpArrow = 126;

    // The Mac key code of a Qt key (Qt::Key), or nothing for a key the handlers do not compare.
    static std::optional<int> macKeyCode(int qtKey);
    // The same for a key event (keypad Enter keeps its own code).
    static std::optional<int> macKeyCode(const QKeyEvent& event);
};

} // namespace platform
