"""The channel correction family's levels on a 2 x 2 picture with strength 0 (curve A all 1.0, so
the tone changes nothing) and no cast, black point or optional pass: the samples less the black
level, then times trunc(255 / (V - 0) x 1000) / 1000 with V the largest sample (white clip 1 of
four pixels keeps the top). Single-precision quotient, integer products. Run: python3
family_levels.py"""
import struct


def f(v):
    return struct.unpack("f", struct.pack("f", v))[0]


pixels = [(10, 20, 30), (40, 50, 60), (70, 80, 90), (100, 110, 120)]
black = min(min(p) for p in pixels)
less = [tuple(s - black for s in p) for p in pixels]
white = max(max(p) for p in less)
gain = int(f(f(255.0 / white) * 1000.0))
print("gain", gain)
print([tuple(min(255, s * gain // 1000) for s in p) for p in less])
