"""Bias curves 1 and 5 at strength 1 on a few pixels through Bias8 (no luminance plane), every
step rounded to single precision as the engine rounds it. Independent of the C++ code; prints the
numbers BiasCurveTest embeds. Run: python3 bias_curves.py"""
import math
import struct


def f(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def y3v1_gain(m, strength=1.0):
    if m == 0:
        return 1.0
    x = f(m / 255)
    arg = f(f(f(x * f(3.1415925)) * 0.5) - f(0.7853981))
    s = f(0.5 * math.tan(arg) + 0.5)
    y = f(x - f(2 * f(s - x)))
    y = min(max(y, 0.0), 1.0)
    return f(f(f(f(f(255.0 * y) / m) - 1.0) * f(strength)) + 1.0)


def red_weight(red, m):
    ratio = f(red / m) if m else 1.0
    return 0.0 if ratio < f(0.8) else f(f(ratio - f(0.8)) / f(0.2))


def ramp(red):
    return 0.0 if red < 64 else 1.0 if red > 192 else f((red - 64) / 128)


def clamp(v):
    return max(0, min(255, int(v)))


def curve1(px):
    m = max(px)
    w = f(red_weight(px[0], m) * ramp(px[0]))
    g = y3v1_gain(m)
    out = []
    for c in px:
        cu = f(c)
        a = f(f(f(1.0 - w) * g) * cu)
        b = f(w * f(cu + f(255.0 * f(g - 1.0))))
        out.append(clamp(f(a + b)))
    return out


ROLL = [0.2] * 116 + [0.1999837, 0.1999346, 0.1998529, 0.1997386, 0.1995915, 0.1994118,
                      0.1991993, 0.1989542, 0.1986765, 0.1983660, 0.1980229, 0.1976471,
                      0.1972549, 0.1968464, 0.1964052, 0.1959314, 0.1954248, 0.1948856,
                      0.1943137, 0.1937092, 0.1930719, 0.1924020, 0.1916993, 0.1909641]
ROLL += [0.1 + (255 - i) / 1275 for i in range(140, 256)]


def cur2(i):
    # levels 25 to 230: the linear stretch about mid-grey
    return f(f(i / 255) + f((i - 127.5) / 2295))


def curve5(px):
    m = max(px)
    a = red_weight(px[0], m)
    g1 = f(1.0 - f(ROLL[m]))
    t = int(f(f(1.0 - g1) * m))
    px2 = []
    for c in px:
        n = (t + int(f(c * g1))) & 0xFF
        px2.append(int(f(f(f(1.0 - a) * c) + f(a * n))) & 0xFF)
    m2 = max(px2)
    y = cur2(m2)
    level = f(m2 / 255)
    offset = f(f(y - level) * 255)
    gain = f(y / level)
    a2 = red_weight(px2[0], m2)
    return [clamp(f(f(f(f(1.0 - a2) * gain) * c) + f(a2 * f(c + offset)))) for c in px2]


for px in [(200, 100, 50), (128, 128, 128), (230, 200, 190), (40, 30, 20)]:
    print("curve 1", px, curve1(px))
for px in [(220, 180, 160), (100, 150, 200), (128, 128, 128)]:
    print("curve 5", px, curve5(px))
