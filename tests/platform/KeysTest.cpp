// The Mac key codes and modifier flags of Qt keys.
#include "platform/Keys.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

using platform::Keys;

TEST(Keys, QtKeysGiveTheMacCodesTheHandlersCompare)
{
    // Keys that look alike stay apart: Return is 36 but the keypad's Enter 76, and Backspace is 51
    // but forward Delete 117. Backtab is what Qt reports for Shift+Tab, so it shares Tab's 48.
    const std::pair<int, int> cases[] = {
        {Qt::Key_Space, 49},   {Qt::Key_S, 1},          {Qt::Key_E, 14},
        {Qt::Key_T, 17},       {Qt::Key_C, 8},          {Qt::Key_F, 3},
        {Qt::Key_Q, 12},       {Qt::Key_Left, 123},     {Qt::Key_Right, 124},
        {Qt::Key_Down, 125},   {Qt::Key_Up, 126},       {Qt::Key_Tab, 48},
        {Qt::Key_Backtab, 48}, {Qt::Key_Delete, 117},   {Qt::Key_Backspace, 51},
        {Qt::Key_PageUp, 116}, {Qt::Key_PageDown, 121}, {Qt::Key_Return, 36},
        {Qt::Key_Escape, 53},  {Qt::Key_Equal, 24},     {Qt::Key_Minus, 27},
        {Qt::Key_Enter, 76},   {Qt::Key_F2, 120},       {Qt::Key_F3, 99},
        {Qt::Key_F4, 118},     {Qt::Key_F5, 96},        {Qt::Key_F6, 97},
        {Qt::Key_F7, 98},
    };
    for (const auto& [qt, mac] : cases)
        EXPECT_EQ(Keys::macKeyCode(qt), mac) << qt;
    // An unmapped key gives no value instead of 0, because 0 is itself a Mac key code, that of the
    // A key.
    EXPECT_FALSE(Keys::macKeyCode(Qt::Key_F13).has_value());
}

TEST(Keys, KeypadPlusAndMinusKeepTheirCodes)
{
    // Qt uses the same key value for the keypad's and the main minus; only KeypadModifier tells
    // them apart. That is why these go through the overload taking the whole event.
    const QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier);
    const QKeyEvent minus(QEvent::KeyPress, Qt::Key_Minus, Qt::KeypadModifier);
    const QKeyEvent mainMinus(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier);
    EXPECT_EQ(Keys::macKeyCode(plus), Keys::kKeypadPlus);
    EXPECT_EQ(Keys::macKeyCode(minus), Keys::kKeypadMinus);
    EXPECT_EQ(Keys::macKeyCode(mainMinus), Keys::kMinus);
}

TEST(Keys, CtrlIsCommandMetaIsControlAltIsOption)
{
    EXPECT_EQ(Keys::macModifierFlags(Qt::ControlModifier), Keys::kCommandKeyMask);
    EXPECT_EQ(Keys::macModifierFlags(Qt::MetaModifier), Keys::kControlKeyMask);
    EXPECT_EQ(Keys::macModifierFlags(Qt::AltModifier), Keys::kAlternateKeyMask);
    // Flags combine by OR, so each modifier must keep its own bit whatever else is held down.
    EXPECT_EQ(Keys::macModifierFlags(Qt::ShiftModifier | Qt::ControlModifier),
              Keys::kShiftKeyMask | Keys::kCommandKeyMask);
    EXPECT_EQ(Keys::macModifierFlags(Qt::NoModifier), 0u);
}
