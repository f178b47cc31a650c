// The engine's pairs of tone curves. Each generator writes curve A and curve B, n floats each, as
// per-level multipliers: the corrected level of input level i is i * table[i]; entry 0 is 1.0.
// They keep no state and allocate nothing. Arguments outside the callers' contract (n below 2
// for cor5 and cor11, knees outside 0 to n, a step below 1) give defined tables and never an
// index outside them.
#pragma once

// A logarithmic brightening curve A above the knee c (strength s in percent; above 100 the upper
// segment is built at half the strength and applied twice); below the knee the identity (switch
// nonzero) or an exponential segment. B follows the identity plus one period of a sine wave of
// amplitude (A - identity a quarter into the upper segment) x wave factor x.
void s_vfsp_dual_cor5_univ_1a(float* curveA, float* curveB, int knee, int identity, int strength,
                              float waveFactor, int n);

// Curve A as cor5's; B is blend * A + (1 - blend) * a line that runs along the identity up to
// knee + (n - knee - 1) / step and then rises with the slope (1 - slope) * blend + slope.
void s_vfsp_dual_cor11_univ_1a(float* curveA, float* curveB, int knee, int identity, int strength,
                               float blend, int step, float slope, int n);

// An amplified logarithmic curve A (1.25 * min(s, 150) / 150 of its lift) and a B that slides from
// A at the dark end to an exponential curve, moved from the identity by 1 - mix, at the bright
// end. Levels are scaled by n, so a level left alone carries the multiplier n / (n - 1).
void s_vfsp_dual_cor20_univ_1a(float* curveA, float* curveB, int knee, int strength, float mix,
                               int n);
