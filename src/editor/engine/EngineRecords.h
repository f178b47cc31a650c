// The plain records and enumerations the correction engine's entries exchange with their callers:
// the caller's image, the engine's packed working copy and the analysis results.
#pragma once

#include <cstdint>

// The caller's pixels. Sample (x, y) of a channel lies at the channel pointer + y * bytesPerRow +
// x * bytesPerPixel (for 16-bit samples the row distance loses its lowest bit and the pixel step
// is bytesPerPixel / 2 samples). The engine never owns these pixels; a fourth sample of an
// interleaved buffer is never read or written.
struct ZovezarirIvoduImageTransfer {
    int format;         // 0: 8-bit samples, 1: 16-bit samples
    int width;          // pixels per row
    int height;         // rows
    int bytesPerRow;    // bytes from one row of the caller's buffer to the next
    int bytesPerPixel;  // bytes from one pixel to the next within a row
    unsigned char* red; // first sample (row 0, pixel 0) of each channel
    unsigned char* green;
    unsigned char* blue;
};

// The engine's packed working copy (AllocImageBlob / FreeImageBlob). Each pixel holds blue, green,
// red in that order: 8-bit rows are padded to a multiple of 4 bytes, 16-bit rows take width * 6
// bytes (machine byte order). Spare bytes at the end of a row are never written or read.
struct ZOVEZARIRIVODUIMAGEBLOB {
    unsigned char* data; // owned by the blob; null for a format other than 0 or 1
    int format;
    int height;
    int width;
    int bytesPerRow;
};

// Contrast curve family: 1 selects the high-definition curve, every other value the high-contrast
// one.
enum CONTRASTMODE : std::int32_t {
    CONTRASTMODE_HIGH_CONTRAST = 0,
    CONTRASTMODE_HIGH_DEFINITION = 1
};

// Mode of the DCF pass.
enum DCFMODE : std::int32_t { DCFMODE_STANDARD = 0, DCFMODE_VIVID = 1 };

// Bias curve; 0 is none, other values select a curve.
enum BIASCURVE : std::int32_t { BIASCURVE_NONE = 0 };

// Passed on by the driver (always 0) and read by no pass.
enum SKINTONEVERSION : std::int32_t { SKINTONEVERSION_0 = 0 };

// What the analysis measured. Item 0 is the image after its black level was subtracted, item
// t + 1 the same image after the cast gains of tint type t. The record owns nothing but
// contrastMap, which the correction passes allocate with new[] and the driver releases.
struct PCIMAGEPARAM {
    int tintFound[4];       // per tint type: 1 when its gains are not all exactly 1.0
    float tintGain[4][3];   // per tint type: red, green, blue gains
    int blackLevel;         // the smallest sample of any channel
    int clipLevel[5][50];   // per item: where the darkest (k + 1) * 0.1 % of the samples end
    int whiteLevel[5];      // per item: highest level that more than N / 1000 pixels reach
    int autoStrength[3][5]; // aggressiveness x item: contrast strength in percent
    int contrastReady;      // local-contrast cache, written by the passes
    int contrastLow;
    int contrastHigh;
    float* contrastMap;
};

// What the blob-parameter analysis measured, for the channel correction family; made by
// CalcImageBlobParam, released by FreeImageParam. The correction fills the clip and white levels
// on first use (clipReady, whiteReady). Owns contrastMap (width x height floats).
struct PCBLOBPARAM {
    int width;
    int height;
    int blackLevel;    // the smallest sample of any channel
    int clipReady;     // 1 once clipLevel holds the correction's clip levels
    int clipLevel[51]; // where the darkest k tenths of a per cent of the samples end
    int whiteReady;    // 1 once whiteLevel is the correction's
    int whiteLevel;    // the highest level that some pixel's largest sample reaches
    int tintFound[4];  // per tint type: the survey found a cast
    float tintGainRed[4];
    float tintGainGreen[4];
    float tintGainBlue[4];
    float contrastHigh; // the local-contrast level that cuts off the highest 1 %
    float contrastLow;  // and the lowest 1 %
    float* contrastMap;
    int autoStrength[4][3]; // tint type x aggressiveness: contrast strength in percent
};

// Progress callback of the analysis: called with (0, 0, context); a nonzero answer stops it.
using ZovezarirIvoduProgress = int (*)(int, int, void*);
