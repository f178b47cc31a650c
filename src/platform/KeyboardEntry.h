// The text entry the user runs: the click that puts the keyboard into a field keeps it there
// until the user ends the entry (Return or Enter in the field, leaving the field, a press
// elsewhere). Meanwhile the program's own requests to make another of its windows key wait: a
// field left by that click commits its value and would hand the keyboard to the page, a pointer
// passing over a view would take it, and what the user types next would go there.
#pragma once

class QWidget;

namespace platform {

class KeyboardEntry {
public:
    // Watches the program's presses, keys and focus changes; once, after the application
    // object exists (WindowStacking::install installs it).
    static void install();
    // A widget that takes typed text, enabled, and given the keyboard by a click.
    static bool takesTypedText(const QWidget& widget);
    // Whether the program may make the window key now: no entry runs in a field of another
    // window. A null window may always be.
    static bool mayActivate(const QWidget* window);
    // The field of the running entry; null when none runs.
    static QWidget* field();
};

} // namespace platform
