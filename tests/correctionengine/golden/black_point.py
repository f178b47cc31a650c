#!/usr/bin/python3
"""Black point on, automatic strength off with strength 0 (curve A all 1.0), no tint removal, on
the 20 x 20 picture the test builds: analysis of item 0 (black level, clip levels, white level),
levels gain, outputs. Prints the numbers that CorrectionGolden.BlackPointFromTheScript in
GoldenTest.cpp embeds."""
from f32engine import clamp_byte, cor5_curve_a, fnv1a, hand_over, idiv, levels_gain, tone


def picture():
    """Row-major (red, green, blue); the same formula as blackPointPicture in GoldenTest.cpp."""
    return [(12 + (x * 13 + y * 7) % 200, 15 + (x * 5 + y * 11) % 180, 14 + (x * 3 + y * 17) % 150)
            for y in range(20) for x in range(20)]


pixels = picture()
n = len(pixels)
black = min(min(p) for p in pixels)
shifted = [[s - black for s in p] for p in pixels]
channels = [0] * 256
value = [0] * 256
for p in shifted:
    for s in p:
        channels[s] += 1
    value[max(p)] += 1
step = (3 * n) // 1000
clip = []
for k in range(1, 51):
    total, level = 0, 0
    while True:
        total += channels[level]
        if total > k * step:
            break
        level += 1
    clip.append(level)
remaining, white = n, 0
for level in range(255, -1, -1):
    remaining -= value[level]
    if remaining < n - n // 1000:
        white = level
        break
curve = cor5_curve_a(0, 0)
print(f"black level {black}, white level {white}, clip levels {clip[9]} (index 9), {clip[49]} (index 49)")
for index in (9, 49):
    bp = clip[index]
    gain = levels_gain(white, bp)
    out = []
    for p in pixels:
        o = [clamp_byte(idiv(gain * (s - black - bp), 1000)) for s in p]
        out.append(hand_over(o, tone(max(o), curve)))
    flat = [s for p in out for s in p]
    print(f"index {index}: black point {bp}, gain {gain}, pixel 0 {out[0]}, pixel 21 {out[21]}, "
          f"pixel 399 {out[399]}, fnv1a 0x{fnv1a(flat):08X}")
