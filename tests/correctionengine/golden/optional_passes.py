"""Numbers of the optional passes' golden tests (Sharpening, LocalContrast and SkinTone cases):
the sharpening operator and its sweeps over a uniform colour, a bilinear contrast lookup and the
skin-tone pull, in single precision as the engine computes them. Run with /usr/bin/python3."""
import math

import numpy as np

from f32engine import f32, trunc

HALF_PI = f32(1.5707964)


def operator(x):
    x = f32(x)
    k = [x * f32(-0.25), (f32(1.5) - f32(1)) * x + f32(1), x * f32(-0.25)]
    s = k[0] + k[1] + k[2]
    k = [v / s for v in k]
    return k, f32(1) / (k[0] + k[1])


def clamp(v, top):
    return top if v > top else (v if v > 0 else 0)


def channel_sweeps(line, x, top=255):
    """Both sweeps of the channel sharpener along one line of pixels (lists of three samples)."""
    k, n0 = operator(x)
    lum = lambda p: f32(max(p))
    for backward in (False, True):
        order = list(range(len(line)))[::-1] if backward else list(range(len(line)))
        old = [lum(line[i]) for i in range(len(line))]
        for pos, i in enumerate(order):
            l = old[i]
            if pos == 0:
                f = (k[2] * old[order[1]] / l + k[1]) * n0
            elif pos == len(order) - 1:
                f = (k[0] * old[order[pos - 1]] / l + k[1]) * n0
            else:
                f = k[0] * old[order[pos - 1]] / l + k[1] + k[2] * old[order[pos + 1]] / l
            line[i] = [clamp(trunc(f32(s) * f), top) for s in line[i]]
    return line


def sharpen_channels(picture, x):
    """Rows both ways, then columns both ways."""
    h, w = len(picture), len(picture[0])
    for y in range(h):
        picture[y] = channel_sweeps(picture[y], x)
    for c in range(w):
        column = channel_sweeps([picture[y][c] for y in range(h)], x)
        for y in range(h):
            picture[y][c] = column[y]
    return picture


def contrast_ratio(m, scale, mw, mh, ox, oy, x, y):
    fx = f32(ox + x) / f32(scale)
    fy = f32(oy + y) / f32(scale)
    cl = lambda v, n: min(max(v, 0), n - 1)
    x0, y0 = trunc(fx), trunc(fy)
    x0, x1, y0, y1 = cl(x0, mw), cl(x0 + 1, mw), cl(y0, mh), cl(y0 + 1, mh)
    m00, m01, m10, m11 = m[y0][x0], m[y1][x0], m[y0][x1], m[y1][x1]
    a, b = m00, m01
    if x0 != x1:
        tx = (fx - f32(x0)) / f32(x1 - x0)
        a, b = m00 + (m10 - m00) * tx, m01 + (m11 - m01) * tx
    if y0 == y1:
        return a
    ty = (fy - f32(y0)) / f32(y1 - y0)
    return a + (b - a) * ty


def cos2(a):
    c = f32(math.cos(float(a)))
    return c * c


def skin(r, g, b, level):
    red = [f32(0)] * 128 + [cos2(f32(191 - k) * HALF_PI / f32(64)) for k in range(128, 192)] + [f32(1)] * 64
    blue = [cos2(f32(i) * HALF_PI / f32(100)) for i in range(101)]
    green = []
    for k in range(101):
        # 35 to 60 and 60 to 85 both span 25
        green.append(f32(1) if k < 35 or k > 85 else f32(1) - cos2(f32(k - 60) * HALF_PI / f32(25)))
    if r <= 128:
        return r, g, b
    fr, fg, fb = f32(r), f32(g), f32(b)
    q = fg / fr
    if not (f32(0.35) < q < f32(0.85)):
        return r, g, b
    if not ((fg - fb) / (fr - fg) > f32(-0.2)):
        return r, g, b
    wb = blue[trunc((fb - fg) / (fr - fg) / f32(0.2) * f32(100))] if g < b else f32(1)
    wg = green[trunc(q * f32(100))]
    k = (f32(1) - (f32(0.35000002) * wg + f32(0.6499999762))) * (wb * red[r]) * f32(level)
    gt, bt = f32(trunc(f32(0.77) * fr)), f32(trunc(f32(0.6) * fr))
    return r, clamp(trunc(fg * (f32(1) - k) + gt * k), 255), clamp(trunc(fb * (f32(1) - k) + bt * k), 255)


if __name__ == "__main__":
    k, n0 = operator(1.0)
    print("operator 1:", [float(v) for v in k], "N0", float(n0))
    k, n0 = operator(0.2)
    print("operator 0.2:", [repr(float(v)) for v in k], "N0", repr(float(n0)))
    # Sharpening.UniformColourAndTheUnitLostAtStrengthTwoTenths
    pic = sharpen_channels([[[200, 120, 60] for _ in range(5)] for _ in range(4)], 0.2)
    for row in pic:
        print("uniform 0.2:", row)
    # LocalContrast.RatioLookup: the map 2 x 2 (1, 3 / 5, 11), scale 2
    m = [[f32(1), f32(3)], [f32(5), f32(11)]]
    for x, y in ((1, 1), (1, 0), (0, 1), (3, 3), (2, 1)):
        print("ratio at", (x, y), repr(float(contrast_ratio(m, 2, 2, 2, 0, 0, x, y))))
    # SkinTone.PulledPixels
    for px, level in (((200, 120, 90), 1), ((200, 120, 90), 0.5), ((255, 160, 120), 1),
                      ((180, 100, 110), 1), ((150, 100, 60), 2)):
        print("skin", px, level, skin(*px, level))
