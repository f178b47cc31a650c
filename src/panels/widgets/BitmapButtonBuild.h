// What differs between the programs' bitmap buttons: the designer's radio buttons refuse key
// equivalents while on; the enhancement tool's buttons ignore mouse and keys while its capture
// flag is set. One policy per program, chosen once at start.
#pragma once

#include <functional>

struct BitmapButtonBuild {
    // A radio button that is on answers no key equivalent.
    bool radioRefusesKeyEquivalentWhenOn = true;
    // The capture flag of the current document's window (non-zero: ignore events); none when
    // null.
    std::function<int()> captureFlag;

    bool capturing() const { return captureFlag && captureFlag() != 0; }

    static BitmapButtonBuild designer() { return {}; }
    static BitmapButtonBuild editorAndViewer() { return {}; }
    static BitmapButtonBuild enhancementTool(std::function<int()> captureFlag)
    {
        return {false, std::move(captureFlag)};
    }
};
