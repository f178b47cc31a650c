#!/usr/bin/python3
"""Strength 100 (automatic strength off), knee 0, contrast mode 0, on a grey ramp of 256 x 2
pixels (column x holds grey x in both rows): black level 0, white level 255, gain 1000, so the
levels pass changes nothing and the output is the contrast curve handed back to the channels.
Prints the 256 outputs CorrectionGolden.StrengthHundredOnAGreyRamp in GoldenTest.cpp embeds."""
from f32engine import cor5_curve_a, hand_over, tone

curve = cor5_curve_a(0, 100)
out = [hand_over([g, g, g], tone(g, curve))[0] for g in range(256)]
for row in range(0, 256, 16):
    print(", ".join(str(v) for v in out[row:row + 16]) + ",")
