// The fill record the fill-effect dialog leaves for its caller, the codes it is told apart by, and
// the gradient type code a gradient of it is stored under.
#pragma once

#include "platform/Color.h"

#include <QString>

#include <cstdint>

// m_BrushType of the record.
enum FillBrushType : std::int32_t {
    kBrushSolid = 1,
    kBrushTexture = 2,
    // From the corners or the centre (m_bToCenter says which).
    kBrushRectGradient = 3,
    kBrushLinearGradient = 4
};

// m_nObjectType of the dialog: which caller's fill it chooses.
enum FillObjectKind : std::uint32_t {
    kFillBackground = 0,
    kFillText = 1,
    kFillShapes = 2,
    kFillSingleColor = 4
};

// iResult of the dialog.
enum FillDialogResult : std::int32_t { kResultClosed = 0, kResultApply = 1, kResultCancel = 2 };

struct ClrPicker {
    platform::Color m_StartColor = platform::Color::white();
    platform::Color m_EndColor{1.0f, 0.0f, 0.0f, 1.0f};
    // Linear direction 0 vertical, 1 horizontal, 2 forward, 3 backward diagonal.
    std::int32_t m_linearFillMode = 0;
    std::int32_t m_BrushType = kBrushSolid;
    QString m_fileName;
    // Brush type 3: 1 "From Corners", 0 "From Center".
    std::uint8_t m_bToCenter = 0;
    std::uint8_t m_nStretch = 0;
    std::int8_t m_blColorPallate = 0;

    bool isGradient() const
    {
        return m_BrushType == kBrushRectGradient || m_BrushType == kBrushLinearGradient;
    }
};

// 9001 horizontal, 9002 vertical, 9003 forward and 9004 backward diagonal (also any other linear
// index), 9005 from the centre, 9006 from the corners. Only meaningful for a gradient record.
int gradientTypeCode(const ClrPicker& fill);

// A colour channel as the profile store keeps it: 255 x the component, truncated toward zero.
int profileChannel(float component);
