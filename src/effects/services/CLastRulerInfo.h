// The ruler and grid settings the view commands read and change (not archived).
#pragma once

#include "platform/Color.h"

class CLastRulerInfo {
public:
    // Ruler units of nMode.
    enum Unit : unsigned { Inches = 0, Centimetres = 1, Millimetres = 2 };

    unsigned nMode = Millimetres;
    platform::Color lBgColor = platform::Color(0.549f, 0.549f, 0.549f, 1.0f);
    platform::Color lTextColor = platform::Color::fromWhite(0.2f, 1.0f);
    platform::Color lLineColor = platform::Color::black();
    char blVisible = 1;
    char bl0FromCenter = 0;
    // Show the current cursor position; set from the profile at start.
    char m_bCutCurrentPos = 0;
    // Grid on; set from the profile at start.
    char blGridOnOff = 0;
};
