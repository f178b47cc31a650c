// Skin tone: pulls the green and blue samples of bright, reddish pixels towards the skin
// proportion red : green : blue = 1 : 0.77 : 0.6, red unchanged. How far depends on how red the
// pixel is (red strength table), how near its green-to-red ratio lies to 0.6 (green ratio table)
// and how far blue rises above green (blue excess table); the level scales the pull.
#pragma once

#include <array>

// Red strength table: entries 0 .. first - 1 are 0, first .. last rise as cos^2((last - k) * pi/2 /
// (last - first + 1)) to exactly 1 at last, entries above last are 1; count entries.
void s_make_strn_wght_1a(int first, int last, float* table, int count);
// Blue excess table, entries 0 .. 100: cos^2(i * pi/2 / 100), from 1 down to 0. The first
// argument is not read.
void s_make_gbra_wght_1a(float unused, float* table);
// Green ratio table, entries 0 .. 100: a notch that is 1 up to trunc(low * 100), 0 at
// trunc(middle * 100) and 1 again from trunc(high * 100) on, cos^2-shaped in between.
void s_make_grra_wght_1a(float low, float middle, float high, float* table);

// The pass over 8-bit (steps in bytes) or 16-bit (steps in samples) channels; rows before
// columns, as the callers pass them. Green and blue change in place, red is only read. A height
// or width below 1 changes nothing. Answers 1.
int sdf_modi_skin_ia8(unsigned char* red, unsigned char* green, unsigned char* blue, int height,
                      int width, int pixelStep, int rowStep, float level);
int sdf_modi_skin_ia16(unsigned short* red, unsigned short* green, unsigned short* blue, int height,
                       int width, int pixelStep, int rowStep, float level);

namespace correctionengine {

// The 8-bit pass's tables and level, for callers that correct a pixel at a time.
struct SkinTone8 {
    std::array<float, 256> red;
    std::array<float, 101> blue;
    std::array<float, 101> green;
    float level;

    explicit SkinTone8(float level);
    // The pixel's green and blue after the pass (red, green, blue 0 to 255).
    void apply(int r, int& g, int& b) const
    {
        if (r > 128) // the others are never pulled
            pull(r, g, b);
    }

private:
    void pull(int r, int& g, int& b) const;
};

} // namespace correctionengine
