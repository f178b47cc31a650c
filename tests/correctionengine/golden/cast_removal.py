#!/usr/bin/python3
"""Cast removal through ApplyImageBlobParamOrig with a hand-filled record: tint type 1 found with
gains (1.2, 1.0, 0.8), tint strength 0.5, black level 10, black point on (index 3: clip levels 5
for item 0 and 15 for item 2), white levels 200 and 240, strength 0 (curve A all 1.0). Prints the
blended factors, black point, white level, gain and the output of each pixel of the test's 2 x 3
picture (CorrectionGolden.CastRemovalWithAHandFilledRecord in GoldenTest.cpp)."""
from f32engine import clamp_byte, cor5_curve_a, f32, hand_over, idiv, levels_gain, pull_together, tone, trunc

gains = [f32(1.2), f32(1.0), f32(0.8)]
g = f32(0.5)
black_level = 10
x = [(gain - f32(1)) * g + f32(1) for gain in gains]
mid = (max(x) + min(x)) * f32(0.5)
factors = [trunc(v / mid * f32(1000)) for v in x]
bp = trunc(f32(5) + (f32(15) - f32(5)) * g)
white = trunc(f32(200) + (f32(240) - f32(200)) * g)
gain = levels_gain(white, bp)
curve = cor5_curve_a(0, 0)
print(f"factors {factors}, black point {bp}, white level {white}, gain {gain}")
pixels = [(250, 200, 100), (40, 60, 80), (10, 10, 10), (255, 255, 255), (130, 128, 126), (255, 90, 20)]
for p in pixels:
    v = [idiv(f * (s - black_level), 1000) for f, s in zip(factors, p)]
    v = [min(s, 255) for s in pull_together(v)]
    o = [clamp_byte(idiv(gain * (s - bp), 1000)) for s in v]
    print(f"{p} -> {hand_over(o, tone(max(o), curve))}")
