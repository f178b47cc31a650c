// Qt key to Mac key code table.
#include "platform/Keys.h"

#include <QKeyEvent>

#include <utility>

namespace platform {

// Looks the key up in a fixed table by linear search and knows nothing of modifiers; the event
// overload settles the keypad's signs first and then comes here. Code 0 is a real answer (the A
// key), so callers must test whether the optional holds a value, not whether the code is nonzero.
std::optional<int> Keys::macKeyCode(int qtKey)
{
    // Each Qt key has one row, so the order of rows does not affect the result. Mac codes may
    // repeat: Equal and Plus both give 24, Tab and Backtab both 48.
    static constexpr std::pair<int, int> kTable[] = {
        {Qt::Key_A, kA},
        {Qt::Key_S, kS},
        {Qt::Key_D, kD},
        {Qt::Key_F, kF},
        {Qt::Key_H, kH},
        {Qt::Key_G, kG},
        {Qt::Key_Z, kZ},
        {Qt::Key_X, kX},
        {Qt::Key_C, kC},
        {Qt::Key_V, kV},
        {Qt::Key_B, kB},
        {Qt::Key_Q, kQ},
        {Qt::Key_W, kW},
        {Qt::Key_E, kE},
        {Qt::Key_R, kR},
        {Qt::Key_Y, kY},
        {Qt::Key_T, kT},
        {Qt::Key_1, k1},
        {Qt::Key_2, k2},
        {Qt::Key_3, k3},
        {Qt::Key_4, k4},
        {Qt::Key_6, k6},
        {Qt::Key_5, k5},
        {Qt::Key_Equal, kEqual},
        {Qt::Key_Plus, kEqual},
        {Qt::Key_9, k9},
        {Qt::Key_7, k7},
        {Qt::Key_Minus, kMinus},
        {Qt::Key_Underscore, kMinus},
        {Qt::Key_8, k8},
        {Qt::Key_0, k0},
        {Qt::Key_O, kO},
        {Qt::Key_U, kU},
        {Qt::Key_I, kI},
        {Qt::Key_P, kP},
        {Qt::Key_L, kL},
        {Qt::Key_J, kJ},
        {Qt::Key_K, kK},
        {Qt::Key_N, kN},
        {Qt::Key_M, kM},
        {Qt::Key_Return, kReturn},
        {Qt::Key_Enter, kEnter},
        {Qt::Key_Tab, kTab},
        {Qt::Key_Backtab, kTab},
        {Qt::Key_Space, kSpace},
        {Qt::Key_Backspace, kDelete},
        {Qt::Key_Escape, kEscape},
        {Qt::Key_Home, kHome},
        // The function keys of the gallery's Command shortcuts.
        {Qt::Key_F2, 120},
        {Qt::Key_F3, 99},
        {Qt::Key_F4, 118},
        {Qt::Key_F5, 96},
        {Qt::Key_F6, 97},
        {Qt::Key_F7, 98},
        {Qt::Key_PageUp, kPageUp},
        {Qt::Key_Delete, kForwardDelete},
        {Qt::Key_End, kEnd},
        {Qt::Key_PageDown, kPageDown},
        {Qt::Key_Left, kLeftArrow},
        {Qt::Key_Right, kRightArrow},
        {Qt::Key_Down, kDownArrow},
        {Qt::Key_Up, kUpArrow},
        // The brush keys, by the character they type.
        {Qt::Key_BracketLeft, kLeftBracket},
        {Qt::Key_BracketRight, kRightBracket},
    };
    for (const auto& [qt, mac] : kTable) {
        if (qt == qtKey)
            return mac;
    }
    return std::nullopt;
}

std::optional<int> Keys::macKeyCode(const QKeyEvent& event)
{
    // This has to come before the table, which knows only the main keyboard's signs: a keypad plus
    // would come out as 24 instead of 69. Other keypad keys fall through, so a keypad 5 gives 23
    // like the one in the digit row.
    if (event.modifiers().testFlag(Qt::KeypadModifier)) {
        if (event.key() == Qt::Key_Plus)
            return kKeypadPlus;
        if (event.key() == Qt::Key_Minus)
            return kKeypadMinus;
    }
    return macKeyCode(event.key());
}

// Each modifier sets its own bit independently, so Ctrl with Shift gives 1u << 20 | 1u << 17, or
// 1179648. Modifiers not tested here, such as the keypad's, are dropped, and none gives 0.
unsigned Keys::macModifierFlags(Qt::KeyboardModifiers modifiers)
{
    unsigned flags = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        flags |= kShiftKeyMask;
    if (modifiers.testFlag(Qt::MetaModifier))
        flags |= kControlKeyMask;
    if (modifiers.testFlag(Qt::AltModifier))
        flags |= kAlternateKeyMask;
    if (modifiers.testFlag(Qt::ControlModifier))
        flags |= kCommandKeyMask;
    return flags;
}

} // namespace platform
