// The editor's histogram object: counts of a picture's samples for the master, red, green and blue
// channels, the level settings of each channel, their four lookup tables, and the three one-click
// corrections (auto level, auto contrast, auto colour) computed from the counts.
#pragma once

#include <cstdint>
#include <optional>

class QUBMacCMBitmap;

namespace editor {

class QUBMac_Edtr_Document;

class QUBMac_Edtr_Histogramdata {
public:
    // Channels: 0 master (the largest of a pixel's red, green and blue), 1 red, 2 green, 3 blue.
    static constexpr int kChannels = 4;
    static constexpr int kLevels = 256;
    // The transfer's kind that reads the master's settings; the table builder passes kTableKind.
    static constexpr int kMasterKind = 1;
    static constexpr int kTableKind = 4;
    // Targets of the clip searches, in rows' worth of pixels.
    static constexpr double kAutoLevelDark = 7.0;
    static constexpr double kAutoLevelBright = 8.0;
    static constexpr double kAutoContrastDark = 2.5;
    static constexpr double kAutoContrastBright = 7.0;
    static constexpr double kAutoColorTarget = 5.0;
    static constexpr float kAutoColorScale = 1.05f;

    // Counts per channel and value.
    double freq[kChannels][kLevels] = {};
    // Gamma per channel: 1 neutral, 0 skips the gamma step.
    float fGamma[kChannels] = {};
    // The lookup tables; entries keep their fraction, users truncate.
    double LUT[kChannels][kLevels] = {};
    int low_input_level[kChannels] = {};
    int high_input_level[kChannels] = {};
    int low_output_level[kChannels] = {};
    int high_output_level[kChannels] = {};
    // The largest count of each channel: scales the histogram's drawing.
    double high_input_freq[kChannels] = {};
    // The width of the last counted bitmap: the divisor of the clip searches.
    int tot_pixels = 0;
    char bIsAlpha = 0;
    int bpp = 0;
    unsigned char max_freq[kChannels] = {};

    // Partial reset of the level settings; every caller follows it with InitData.
    void Initialize();
    // Counts and tables 0; every channel neutral (0, 255, outputs 0 and 255, gamma 1).
    void InitData();

    // Counts the current document's picture; false when no document is open.
    bool calcHistData();
    bool calcHistData(const QUBMac_Edtr_Document& document);
    // Counts the bitmap from fresh counts. A bitmap of other than 3 or 4 samples a pixel is
    // not counted (its counts stay 0).
    void calcHistData(const QUBMacCMBitmap& bitmap);
    // Adds width x height pixels of 3 or 4 bytes (as bpp says) to the counts, then setMaxFreq.
    void calculateFreq(const std::uint8_t* pixels, long nWidth, long nHeight, long nBytesperRow);
    void setMaxFreq();

    void AutoLevel();
    void AutoContrast();
    void AutoColor();

    // Where the clip search of channel c with target t stops, from the dark or the bright end;
    // nothing when it does not stop.
    std::optional<int> darkClip(int channel, double target) const;
    std::optional<int> brightClip(int channel, double target) const;

    // The level transfer of one channel for a value 0 to 1 (kind kMasterKind: the master's
    // settings), a 256th of the output level.
    float func(int kind, int channel, double value) const;
    // The four tables from the settings.
    void CalculateLUT();

    // Applies the red, green and blue tables to the bitmap in place; alpha bytes are left as they
    // are, and a bitmap of other than 3 or 4 samples a pixel is left alone.
    void Update_RGBImage(QUBMacCMBitmap& bitmap) const;

private:
    void setNeutralOutputs();
};

} // namespace editor
