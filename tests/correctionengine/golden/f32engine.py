"""The few steps of the correction engine the golden cases need, written again in single
precision (numpy float32 scalars, every operation rounded to float32 as the engine rounds it;
logarithms in double precision, narrowed, as the engine takes them). Independent of the C++ code:
the golden scripts beside it print the numbers the tests embed."""
import math

import numpy as np

f32 = np.float32
LN10F = f32(2.30258509299404568)


def idiv(a, b):
    """Integer division truncating toward zero, as C++ divides."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


def trunc(x):
    return int(x)


def clamp_byte(v):
    return 0 if v < 0 else 255 if v > 255 else v


def cor5_curve_a(knee, strength, n=256):
    """Curve A of the cor5 pair with the identity below the knee, as multipliers."""
    M = f32(n - 1)
    k = f32(knee) / M
    m = f32(1) - k
    q = m / LN10F
    sU = f32(strength) / f32(100) if strength <= 100 else f32(strength >> 1) / f32(100)
    K = min(max(knee, 1), n - 2)
    a = [f32(i) for i in range(K)]
    top = f32(n) - f32(1)
    for i in range(K, n):
        e = f32(i) / top
        arg = 10.0 - 9.0 * (1.0 - float(e)) / float(m)
        lg = f32(math.log(arg))
        w = e + sU * (q * lg + k - e)
        a.append((w if w > 0 else f32(0)) * M)
    if strength > 100:
        for j in range(n - K):
            at = min(max(trunc(a[K + j]), 0), n - 1)
            a[K + j] = a[at]
    return [f32(1)] + [a[i] / f32(i) for i in range(1, n)]


def levels_gain(white, black_point):
    if white - black_point <= 0:
        return 1000
    return trunc(f32(255) / f32(white - black_point) * f32(1000))


def tone(o, curve_a):
    lum = f32(o) * curve_a[o]
    return f32(0) if not lum > 0 else min(lum, f32(255))


def hand_over(samples, lum):
    largest = max(samples)
    if lum == 0 or largest == 0:
        return [0, 0, 0]
    f = lum / f32(largest)
    return [clamp_byte(trunc(f32(c) * f)) for c in samples]


def pull_together(v):
    largest, smallest = max(v), min(v)
    if largest <= 255:
        return v
    m = f32(largest + smallest) * f32(0.5)
    e = trunc(f32(largest) - m)
    p = f32(0) if e < 1 else f32(255 - trunc(m)) / f32(e)
    return [trunc((f32(x) - m) * p + m) for x in v]


def fnv1a(data):
    """FNV-1a, 32 bits, over a sequence of bytes (the tests compute the same)."""
    h = 0x811C9DC5
    for b in data:
        h = ((h ^ b) * 0x01000193) & 0xFFFFFFFF
    return h
