// The steps the colour-cast surveys share: the clipping test of a channel, chroma coordinates,
// the smoothing, the sort of the chromaticity grid and the three ways of reading gains from the
// sorted cells. Single precision throughout.
#include "editor/engine/TintAnalysis.h"

#include "editor/engine/EngineMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using correctionengine::kGridCells;
using correctionengine::kGridSide;
using correctionengine::detail::truncToInt;

// ln 2 turns a half distance into a decay constant, since exp(-ln 2) is one half.
constexpr float kLn2 = 0.693147180559945309f;
constexpr int kNeutral = 50;

// The gain that moves a coordinate v (as x = v / 50) onto the neutral line.
float gainFromCoordinate(float x)
{
    // Undoes the first branch of f_hist_valu_i, where x is other / red, so 1 / x is the factor
    // that lifts the other channel to red: x = 0.5 gives 2.
    if (x < 1.0f)
        return 1.0f / x;
    // Undoes the second branch, where x is 2 - red / other, so 2 - x is red / other: x = 1.5 gives
    // 0.5.
    if (x > 1.0f)
        return 2.0f - x;
    return 1.0f;
}

float gainFromCell(int coordinate)
{
    return gainFromCoordinate(float(coordinate) / 50.0f);
}

// The number of cells a share in percent of the grid covers, within the grid.
int cellsFor(float share)
{
    return std::clamp(truncToInt(share * float(kGridCells) / 100.0f), 0, kGridCells);
}

// The ranges of rows and columns over the first `count` cells.
struct Ranges {
    // The bounds start inverted so that the first cell sets both. With no cells they stay 100 and
    // 0, which sideOf takes for Below.
    int minRow = 100, maxRow = 0, minColumn = 100, maxColumn = 0;
};

Ranges rangesOf(const int* rows, const int* columns, int count)
{
    Ranges r;
    for (int i = 0; i < count; ++i) {
        r.minRow = std::min(r.minRow, rows[i]);
        r.maxRow = std::max(r.maxRow, rows[i]);
        r.minColumn = std::min(r.minColumn, columns[i]);
        r.maxColumn = std::max(r.maxColumn, columns[i]);
    }
    return r;
}

enum class Side { Below, Across, Above };

// Below and Above need the whole range clear of 50, so 30 to 49 is Below and 51 to 70 is Above. A
// range that merely touches 50 counts as Across and asks for no gain.
Side sideOf(int minimum, int maximum)
{
    if (maximum <= kNeutral - 1)
        return Side::Below;
    if (minimum >= kNeutral + 1)
        return Side::Above;
    return Side::Across;
}

} // namespace

// Returns 0 for a channel that is empty or piled up at either end of its occupied range, 1
// otherwise. An end counts as piled up only when its bin towers over the interior peak and its
// zone also holds enough of the total.
int f_chan_univ_f(const float* histogram, float spike, float zone, float mass, int n)
{
    int first = -1, last = -1;
    for (int i = 0; i < n; ++i) {
        // A bin is occupied above half a count, so small fractions left by earlier arithmetic do
        // not stretch the range.
        if (histogram[i] > 0.5f) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return 0;
    float peak = 0.0f;
    // Both end bins are left out, as they are what the peak is compared with. A range of one or
    // two bins has no interior and keeps a peak of 0.
    for (int i = first + 1; i < last; ++i)
        peak = std::max(peak, histogram[i]);
    // For bins 10 to 209 and a zone of 5, k is 200 * 5 / 100 = 10, so the zones are 10 to 20 and
    // 199 to 209, eleven bins each.
    const int k = truncToInt(float(last - first + 1) * zone / 100.0f);
    // The zones stay inside the occupied range (a zone above 100 % would reach past it).
    const int lowEnd = std::clamp(first + k, first, last);
    const int highStart = std::clamp(last - k, first, last);
    float low = 0.0f, high = 0.0f, middle = 0.0f;
    for (int i = first; i <= lowEnd; ++i)
        low += histogram[i];
    for (int i = highStart; i <= last; ++i)
        high += histogram[i];
    for (int i = lowEnd + 1; i < highStart; ++i)
        middle += histogram[i];
    // With a mass of 10 and 5000 counts in the three sums, a zone has to hold at least 500. Zones
    // that overlap count their shared bins twice here.
    const float threshold = (middle + high + low) * mass / 100.0f;
    const bool topSpike = histogram[last] > spike * peak && high >= threshold;
    const bool bottomSpike = histogram[first] > spike * peak && low >= threshold;
    return topSpike || bottomSpike ? 0 : 1;
}

// Maps the ratio of a channel to red onto one axis where 50 means equal. Red 200 with other 100
// gives 25, red 100 with other 200 gives 75, so the same ratio either way lies equally far from
// 50.
int f_hist_valu_i(int red, int other)
{
    const float r = float(red), b = float(other);
    if (other <= red)
        return truncToInt(50.0f * b / r);
    return truncToInt(50.0f * (2.0f - r / b));
}

float f_calc_dcay_cnst_1(float halfDistance)
{
    return kLn2 / halfDistance;
}

// Spreads each cell over its row, then the result over the columns, all in place. The weights are
// not normalised and their sum grows, so later steps may rely on ratios or on order but not on
// absolute size.
void s_filt_hist_ha(float* grid, float halfDistance)
{
    // The factor for one cell of distance, which compounds to one half after halfDistance cells:
    // 0.5 for a distance of 1, about 0.707 for 2.
    const float d = std::exp(-f_calc_dcay_cnst_1(halfDistance));
    const int last = kGridSide - 1;
    for (int r = 0; r < kGridSide; ++r) {
        float* row = grid + r * kGridSide;
        for (int c = 0; c < last; ++c)
            row[c + 1] += d * row[c];
        // The way back runs over the results of the way out, so the order of the two loops
        // matters. With d = 0.5 a row 0, 1, 0 becomes 0, 1, 0.5 and then 0.625, 1.25, 0.5.
        for (int c = last - 1; c >= 0; --c)
            row[c] += d * row[c + 1];
    }
    for (int c = 0; c < kGridSide; ++c) {
        for (int r = 0; r < last; ++r)
            grid[(r + 1) * kGridSide + c] += d * grid[r * kGridSide + c];
        for (int r = last - 1; r >= 0; --r)
            grid[r * kGridSide + c] += d * grid[(r + 1) * kGridSide + c];
    }
}

// Gives a fraction from 0 to 1, not a percentage. Row 50 and column 50 belong to the quadrant, so
// neutral cells count towards it.
float f_pcnt_1st__quad_1(const float* grid)
{
    float quadrant = 0.0f, all = 0.0f;
    for (int r = 0; r < kGridSide; ++r) {
        for (int c = 0; c < kGridSide; ++c) {
            const float v = grid[r * kGridSide + c];
            if (r <= kNeutral && c <= kNeutral)
                quadrant += v;
            all += v;
        }
    }
    return quadrant / all;
}

// Exchange passes over ever smaller gaps. The three arrays move together, so index i keeps naming
// one cell with its weight, row and column.
void ShellSort(float* values, int* rows, int* columns, int count)
{
    for (int gap = count / 2; gap >= 1; gap /= 2) {
        int limit = count - gap;
        bool exchanged = true;
        while (exchanged && limit >= 1) {
            exchanged = false;
            int last = 0;
            for (int i = 0; i < limit; ++i) {
                // Strictly greater: exchanging equal values would keep the passes running without
                // end.
                if (values[i] > values[i + gap]) {
                    std::swap(values[i], values[i + gap]);
                    std::swap(rows[i], rows[i + gap]);
                    std::swap(columns[i], columns[i + gap]);
                    last = i + 1;
                    exchanged = true;
                }
            }
            // Pairs beyond the last exchange are already in order, so the next pass stops short of
            // them. A pass without exchanges ends the gap.
            limit = last - gap;
        }
    }
}

void s_sort_re2d_ha(const float* grid, float* weights, int* rows, int* columns)
{
    for (int k = 0; k < kGridCells; ++k) {
        weights[k] = grid[k];
        // The position has to be stored beside the weight before sorting, because afterwards the
        // index no longer tells it.
        rows[k] = k / kGridSide;
        columns[k] = k % kGridSide;
    }
    ShellSort(weights, rows, columns, kGridCells);
}

void SurveyMultiplier2(const int* rows, const int* columns, float share1, float share2,
                       float* gainRed, float* gainGreen, float* gainBlue)
{
    *gainRed = 1.0f;
    // A share that truncates to no cells skips the neutral test, and the search below decides
    // alone.
    const int heavy = cellsFor(share1);
    if (heavy > 0) {
        const Ranges r = rangesOf(rows, columns, heavy);
        const bool rowsAcross = r.minRow <= kNeutral && r.maxRow >= kNeutral;
        const bool columnsAcross = r.minColumn <= kNeutral && r.maxColumn >= kNeutral;
        // The two ranges are tested separately, so cells on different sides of both neutral lines
        // are enough; none has to lie at (50, 50) itself.
        if (rowsAcross && columnsAcross) {
            *gainGreen = *gainBlue = 1.0f;
            return;
        }
    }
    // The heavy cell nearest to neutral (the first of equals); at least one cell is looked at.
    const int searched = std::max(1, cellsFor(share2));
    int nearest = 0;
    int nearestDistance = INT_MAX;
    for (int i = 0; i < searched; ++i) {
        const int dr = rows[i] - kNeutral, dc = columns[i] - kNeutral;
        const int distance = dr * dr + dc * dc;
        if (distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    // The clamp keeps the gains between 0.2 and 5 and keeps row 0 from dividing by zero. Row 40
    // gives x = 0.8 and a gain of 1.25.
    const float x = std::clamp(float(rows[nearest]) / 50.0f, 0.2f, 1.8f);
    const float y = std::clamp(float(columns[nearest]) / 50.0f, 0.2f, 1.8f);
    *gainGreen = gainFromCoordinate(x);
    *gainBlue = gainFromCoordinate(y);
}

void SurveyMultiplier5(const int* rows, const int* columns, float share1, float /*share2*/,
                       float* gainRed, float* gainGreen, float* gainBlue)
{
    // At least one cell: the ranges of no cells would read as a cast far below neutral.
    const Ranges r = rangesOf(rows, columns, std::max(1, cellsFor(share1)));
    const Side rowSide = sideOf(r.minRow, r.maxRow);
    const Side columnSide = sideOf(r.minColumn, r.maxColumn);
    float green = 1.0f, blue = 1.0f;
    // Green and blue leaning in opposite directions get no correction.
    const bool opposite = (rowSide == Side::Below && columnSide == Side::Above)
        || (rowSide == Side::Above && columnSide == Side::Below);
    if (!opposite) {
        // The edge of the range nearest to neutral sets the gain, which makes it the mildest one
        // the cells support: rows 30 to 40 give 1 / 0.8 = 1.25, rows 60 to 70 give 2 - 1.2 = 0.8.
        if (rowSide == Side::Below)
            green = gainFromCell(r.maxRow);
        else if (rowSide == Side::Above)
            green = gainFromCell(r.minRow);
        if (columnSide == Side::Below)
            blue = gainFromCell(r.maxColumn);
        else if (columnSide == Side::Above)
            blue = gainFromCell(r.minColumn);
    }
    *gainRed = 1.0f;
    *gainGreen = green;
    *gainBlue = blue;
}

// Reads the gains from the weighted mean position of the whole grid, with no share to choose
// cells. Dividing by the sum cancels the overall scale of the weights, and a mean row of 45 gives
// 1 / 0.9, about 1.11.
void SurveyMultiplier7(const float* weights, const int* rows, const int* columns, float* gainRed,
                       float* gainGreen, float* gainBlue)
{
    float sumRows = 0.0f, sumColumns = 0.0f, sum = 0.0f;
    for (int k = 0; k < kGridCells; ++k) {
        sumRows += weights[k] * float(rows[k]);
        sumColumns += weights[k] * float(columns[k]);
        sum += weights[k];
    }
    *gainRed = 1.0f;
    *gainGreen = gainFromCoordinate(sumRows / sum / 50.0f);
    *gainBlue = gainFromCoordinate(sumColumns / sum / 50.0f);
}
