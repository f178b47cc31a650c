// The arithmetic of the viewer's picture information and zoom: format codes, size and dimension
// texts, colour modes, folder totals and the preview's pixel order. Plain functions, any thread.
#pragma once

#include <QImage>
#include <QString>

#include <cstdint>

namespace viewer {

// Units of the dimension field, in the pop-up's order.
enum class DimensionUnit : int { Pixels = 0, Inches = 1, Centimetres = 2, Millimetres = 3 };

// The format code of an extension, ignoring case: "bmp" 1, "gif" 2, "jpg" 3, "png" 4, "tif" 5,
// "tga" 6, "dvf" 7, "quc" 9, "jrv" 10; 0 for every other (the library then reads the content).
int getImageType(const QString& extension);

// ": 1.50 MB": the size in KB, or in MB once it exceeds 1024 KB.
QString fileSizeText(double bytes);
// ": 2.00 GB": the largest of KB, MB and GB the size reaches.
QString totalSizeText(double bytes);
// The dimension field for the unit index (see updateUnitComboBox): pixels, or width and height
// divided by dpi (single precision) in inches, centimetres or millimetres; empty for another index.
QString dimensionText(int unitIndex, int width, int height, int dpi);
// The shown resolution: at least 72.
int shownResolution(int dpi);
// ": RGB", ": RGBA", ": CMYK" (four-channel JPEG files) or ": " for what the header says the
// file holds.
QString colourModeText(int bitsPerPixel, int formatCode);

// Zoom steps of the preview: by 1.25 within 0.1 .. 16; an out-of-range step keeps the scale.
float zoomLarger(float scale);
float zoomSmaller(float scale);
// The scale at which a w x h picture fits a cw x ch view (a relatively taller picture gets the
// whole number of ch * w / h minus 10 points of width).
float fitScale(double w, double h, double cw, double ch);

// Bytes of the path (links followed), with everything below it when it is a folder.
double sizeOfFolder(const QString& path);

// Exchanges bytes 0 and 2 of every pixel of the rows (row bytes apart, at most width pixels);
// with alpha every pixel (b0, b1, b2, a) becomes (b2·a/255, b1·a/255, b0·a/255, a), truncated.
void swapRAndBComponentsWithPreMultiplication(std::uint8_t* pixels, int width, int height,
                                              int rowBytes, bool hasAlpha);

} // namespace viewer
