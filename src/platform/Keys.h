// The keyboard as the programs' key handlers see it: the Mac virtual key codes they compare and
// the Mac modifier flags, mapped once from Qt (Command -> Ctrl, Control -> Meta, Option -> Alt).
#pragma once

#include <Qt>

#include <optional>

class QKeyEvent;

namespace platform {

// Mac virtual key codes (kVK_*, ANSI layout) under the names the handlers compare.
struct Keys {
    static constexpr int kA = 0;
    static constexpr int kS = 1;
    static constexpr int kD = 2;
    static constexpr int kF = 3;
    static constexpr int kH = 4;
    static constexpr int kG = 5;
    static constexpr int kZ = 6;
    static constexpr int kX = 7;
    static constexpr int kC = 8;
    static constexpr int kV = 9;
    static constexpr int kB = 11;
    static constexpr int kQ = 12;
    static constexpr int kW = 13;
    static constexpr int kE = 14;
    static constexpr int kR = 15;
    static constexpr int kY = 16;
    static constexpr int kT = 17;
    static constexpr int k1 = 18;
    static constexpr int k2 = 19;
    static constexpr int k3 = 20;
    static constexpr int k4 = 21;
    static constexpr int k6 = 22;
    static constexpr int k5 = 23;
    static constexpr int kEqual = 24;
    static constexpr int k9 = 25;
    static constexpr int k7 = 26;
    static constexpr int kMinus = 27;
    static constexpr int k8 = 28;
    static constexpr int k0 = 29;
    static constexpr int kO = 31;
    static constexpr int kU = 32;
    static constexpr int kLeftBracket = 33;
    static constexpr int kRightBracket = 30;
    static constexpr int kI = 34;
    static constexpr int kP = 35;
    static constexpr int kReturn = 36;
    static constexpr int kL = 37;
    static constexpr int kJ = 38;
    static constexpr int kK = 40;
    static constexpr int kN = 45;
    static constexpr int kM = 46;
    static constexpr int kTab = 48;
    static constexpr int kSpace = 49;
    static constexpr int kDelete = 51; // backspace
    static constexpr int kEscape = 53;
    static constexpr int kKeypadPlus = 69;
    static constexpr int kEnter = 76; // keypad enter
    static constexpr int kKeypadMinus = 78;
    static constexpr int kHome = 115;
    static constexpr int kPageUp = 116;
    static constexpr int kForwardDelete = 117;
    static constexpr int kEnd = 119;
    static constexpr int kPageDown = 121;
    static constexpr int kLeftArrow = 123;
    static constexpr int kRightArrow = 124;
    static constexpr int kDownArrow = 125;
    static constexpr int kUpArrow = 126;

    // The Mac's modifier flags (NSEventModifierFlags) of the keys the handlers test.
    static constexpr unsigned kShiftKeyMask = 1u << 17;
    static constexpr unsigned kControlKeyMask = 1u << 18;
    static constexpr unsigned kAlternateKeyMask = 1u << 19;
    static constexpr unsigned kCommandKeyMask = 1u << 20;

    // The Mac key code of a Qt key (Qt::Key), or nothing for a key the handlers do not compare.
    // Shift-Tab (Qt's Backtab) is Tab; a sign typed with Shift is the key it is printed on.
    static std::optional<int> macKeyCode(int qtKey);
    // The same for a key event; the keypad's plus and minus keep their own codes, as does keypad
    // Enter.
    static std::optional<int> macKeyCode(const QKeyEvent& event);
    // The Mac modifier flags of Qt's modifiers: Ctrl is Command, Meta is Control, Alt is Option.
    static unsigned macModifierFlags(Qt::KeyboardModifiers modifiers);
};

} // namespace platform
