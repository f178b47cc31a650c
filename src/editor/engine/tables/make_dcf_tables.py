#!/usr/bin/env python3
"""Writes DcfTables.cpp: the three colour-transform tables (standard, vivid, light diffusion).

Each table is made from output levels at the 9 x 9 x 9 node levels: inside a cell every output
is the trilinear blend of its eight corners, whose polynomial coefficients are stored as 22-bit
fixed point (round half up). The node levels come from a smooth model per table:
  standard  a grey-keeping colour matrix (rows sum to 1) that tempers saturated colours;
  vivid     an S-shaped grey curve on the luma plus a saturation boost of 1.25;
  diffusion a grey curve that lifts shadows and compresses highlights, applied less the more
            saturated a node is (pure primaries keep their levels).
The corners of the darkest and the brightest cell are fixed for every table and output (the red
output as given, green and blue the same with the axes turned cyclically), and the eight corners
of the cell of a characteristic colour are shifted together until that colour maps exactly where
it should. The script checks every fixed row and characteristic point before it writes.
Run: python3 make_dcf_tables.py > ../DcfTables.cpp"""
import math

NODES = [0, 32, 64, 96, 128, 160, 192, 224, 255]
ONE = 1 << 22


def lut(v):
    return min(v // 32, 7)


def curve(points, v):
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if v <= x1:
            return y0 + (y1 - y0) * (v - x0) / (x1 - x0)
    return points[-1][1]


def luma(r, g, b):
    return 0.299 * r + 0.587 * g + 0.114 * b


STANDARD_MATRIX = [(0.65, 38 / 150, 1 - 0.65 - 38 / 150),
                   (0.05, 139 / 150, 1 - 0.05 - 139 / 150),
                   (0.05, -2 / 150, 1 - 0.05 + 2 / 150)]
VIVID_GREY = [(0, 0), (32, 26), (64, 55), (96, 90), (128, 127), (160, 164), (192, 200),
              (224, 230), (255, 255)]
DIFFUSION_GREY = [(0, 0), (32, 36), (64, 69), (96, 99), (128, 127), (160, 157), (192, 186),
                  (224, 220), (255, 255)]


def standard(rgb, c):
    return sum(m * v for m, v in zip(STANDARD_MATRIX[c], rgb))


def vivid(rgb, c):
    y = luma(*rgb)
    return curve(VIVID_GREY, y) + 1.25 * (rgb[c] - y)


def diffusion(rgb, c):
    top = max(rgb)
    saturation = (top - min(rgb)) / top if top else 0.0
    v = rgb[c]
    return v + (1 - saturation) * (curve(DIFFUSION_GREY, v) - v)


# Red output at the corners of a cell, offsets (dr, dg, db) in {0, 1}.
DARK = {
    "standard": {(0, 0, 0): 0, (1, 0, 0): 29, (0, 1, 0): 11, (0, 0, 1): 5, (1, 1, 0): 34,
                 (1, 0, 1): 28, (0, 1, 1): 0, (1, 1, 1): 32},
    "diffusion": {(0, 0, 0): 0, (1, 0, 0): 37, (0, 1, 0): 0, (0, 0, 1): 0, (1, 1, 0): 37,
                  (1, 0, 1): 37, (0, 1, 1): 0, (1, 1, 1): 36},
}


def bright(base, own, side):
    """Top-cell corners: base at the low corner, `own` when the own axis is up, `side` when one
    other axis is up alone, base when both others are up (the standard and vivid shape)."""
    return {(0, 0, 0): base, (1, 0, 0): 255, (0, 1, 0): side, (0, 0, 1): side, (1, 1, 0): own,
            (1, 0, 1): own, (0, 1, 1): base, (1, 1, 1): 255}


BRIGHT = {
    "standard": bright(224, 255, 225),
    "vivid": bright(230, 255, 231),
    "diffusion": {(0, 0, 0): 220, (1, 0, 0): 255, (0, 1, 0): 219, (0, 0, 1): 219, (1, 1, 0): 255,
                  (1, 0, 1): 255, (0, 1, 1): 219, (1, 1, 1): 255},
}

# Colours that must map exactly: table -> [(input, output)].
POINTS = {
    "standard": [((50, 200, 50), (88, 189, 48))],
    "vivid": [],
    "diffusion": [((200, 50, 50), (200, 50, 50)), ((50, 200, 50), (50, 200, 50)),
                  ((50, 50, 200), (50, 50, 200))],
}


def turned(offsets, c):
    """Offsets of the red output's corner for output c (axes turned cyclically)."""
    return offsets[c:] + offsets[:c] if c else offsets


def make_grid(model, name):
    grid = [[[[0] * 9 for _ in range(9)] for _ in range(9)] for _ in range(3)]
    for c in range(3):
        for i in range(9):
            for j in range(9):
                for k in range(9):
                    v = model((NODES[i], NODES[j], NODES[k]), c)
                    grid[c][i][j][k] = max(0, min(255, math.floor(v + 0.5)))
    for fixed, low in ((DARK.get(name), 0), (BRIGHT[name], 7)):
        if not fixed:
            continue
        for c in range(3):
            for offsets, v in fixed.items():
                o = turned(offsets, (3 - c) % 3)
                grid[c][low + o[0]][low + o[1]][low + o[2]] = v
    return grid


def fixed_point(v):
    return math.floor(v * ONE + 0.5)


def coefficients(grid):
    """coeffs[c][cell][0..7] from the corner levels."""
    out = [[None] * 512 for _ in range(3)]
    for c in range(3):
        g = grid[c]
        for i in range(8):
            for j in range(8):
                for k in range(8):
                    wx, wy, wz = (NODES[i + 1] - NODES[i], NODES[j + 1] - NODES[j],
                                  NODES[k + 1] - NODES[k])
                    v = {(a, b, d): g[i + a][j + b][k + d] for a in (0, 1) for b in (0, 1)
                         for d in (0, 1)}
                    c7 = v[0, 0, 0]
                    c3 = (v[1, 0, 0] - c7) / wx
                    c5 = (v[0, 1, 0] - c7) / wy
                    c6 = (v[0, 0, 1] - c7) / wz
                    c1 = (v[1, 1, 0] - v[1, 0, 0] - v[0, 1, 0] + c7) / (wx * wy)
                    c2 = (v[1, 0, 1] - v[1, 0, 0] - v[0, 0, 1] + c7) / (wx * wz)
                    c4 = (v[0, 1, 1] - v[0, 1, 0] - v[0, 0, 1] + c7) / (wy * wz)
                    c0 = (v[1, 1, 1] - v[1, 1, 0] - v[1, 0, 1] - v[0, 1, 1] + v[1, 0, 0]
                          + v[0, 1, 0] + v[0, 0, 1] - c7) / (wx * wy * wz)
                    out[c][(i * 8 + j) * 8 + k] = [fixed_point(x)
                                                   for x in (c0, c1, c2, c3, c4, c5, c6, c7)]
    return out


def transform(coeffs, rgb):
    r, g, b = rgb
    i, j, k = lut(r), lut(g), lut(b)
    x, y, z = r - NODES[i], g - NODES[j], b - NODES[k]
    cell = (i * 8 + j) * 8 + k
    out = []
    for c in range(3):
        c0, c1, c2, c3, c4, c5, c6, c7 = coeffs[c][cell]
        s = c0 * x * y * z + c1 * x * y + c2 * x * z + c3 * x + c4 * y * z + c5 * y + c6 * z + c7
        out.append(max(0, min(255, s >> 22)))
    return tuple(out)


def build(model, name):
    grid = make_grid(model, name)
    for rgb, want in POINTS[name]:
        for _ in range(8):
            got = transform(coefficients(grid), rgb)
            if got == want:
                break
            i, j, k = (lut(v) for v in rgb)
            for c in range(3):
                delta = want[c] - got[c]
                for a in (0, 1):
                    for b in (0, 1):
                        for d in (0, 1):
                            grid[c][i + a][j + b][k + d] += delta
    return coefficients(grid)


TABLES = {"standard": build(standard, "standard"), "vivid": build(vivid, "vivid"),
          "diffusion": build(diffusion, "diffusion")}

TELLING = [
    ("standard", 0, [1920, -24576, -24576, 3801088, -65536, 1441792, 655360, 0]),
    ("standard", 511, [282, -4365, -4365, 4194304, -8729, 135300, 135300, 939524096]),
    ("vivid", 511, [282, -4365, -4365, 3382503, -8729, 135300, 135300, 964689920]),
    ("diffusion", 0, [-128, 0, 0, 4849664, 0, 0, 0, 0]),
    ("diffusion", 511, [-141, 4365, 4365, 4735505, 4365, -135300, -135300, 922746880]),
]
for name, cell, row in TELLING:
    assert TABLES[name][0][cell] == row, (name, cell, TABLES[name][0][cell])
GREYS = {"standard": {128: 128}, "vivid": {64: 55, 192: 200, 128: 127},
         "diffusion": {64: 69, 192: 186, 255: 254, 128: 127}}
for name, coeffs in TABLES.items():
    for c in range(3):
        assert coeffs[c][0][7] == 0
    for v, w in GREYS[name].items():
        assert transform(coeffs, (v, v, v)) == (w, w, w), (name, v, transform(coeffs, (v, v, v)))
    for rgb, want in POINTS[name]:
        assert transform(coeffs, rgb) == want, (name, rgb)
for v in range(256):
    assert all(abs(o - v) <= 3 for o in transform(TABLES["standard"], (v, v, v))), v


def emit(name, coeffs):
    nodes = ", ".join(str(n) for n in NODES)
    print(f"const s_VozuzadCoeffs {name} = {{")
    print(f"    1, 8, 8, 8, {{{nodes}}}, {{{nodes}}}, {{{nodes}}},")
    print("    {")
    for c in range(3):
        print("        {")
        for cell in range(512):
            print("            {" + ", ".join(str(x) for x in coeffs[c][cell]) + "},")
        print("        },")
    print("    },")
    print("};")


print("// Generated by tables/make_dcf_tables.py, which explains the values; do not edit.")
print("// clang-format off")
print('#include "editor/engine/DcfCorrection.h"')
print()
emit("coeffs_full", TABLES["standard"])
emit("coeffs_vivid", TABLES["vivid"])
emit("coeffs_diffusion", TABLES["diffusion"])
print("// clang-format on")
