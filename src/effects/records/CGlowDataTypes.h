// The settings of one glow (inner or outer) as the glow record and its renderers pass them.
#pragma once

#include "platform/Color.h"

#include <cstdint>

// Opacity and spread are percentages (0..100; larger values are clamped when rendering), Size
// is the glow panel's 0..250 (0: the glow is off). The colour is held by value.
struct tagINNERGLOWPARAMETERS {
    std::uint8_t Opacity = 100;
    std::uint8_t Spread = 100;
    std::int32_t Size = 0;
    platform::Color GlowColor;

    friend bool operator==(const tagINNERGLOWPARAMETERS&, const tagINNERGLOWPARAMETERS&) = default;
};

// The outer glow has the same fields.
using tagOUTERGLOWPARAMETERS = tagINNERGLOWPARAMETERS;
