// The arithmetic of printing a picture: margins from the designer's profile, the print size, the
// space on the page and the fit-or-clip choice, and the drawing of the page.
#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

class CProfileStore;
class QPrinter;

namespace viewer {

// The designer's profile section and entries of the print margins, in inches.
inline constexpr const char* kMarginSection = "Dorvain";
inline constexpr const char* kLeftMarginEntry = "PrintLeftMargin";
inline constexpr const char* kTopMarginEntry = "PrintTopMargin";
inline constexpr const char* kDefaultMargin = "0.25";
// The right and bottom margins, points.
inline constexpr int kFixedMargin = 18;

// Unchanged unless from unit 0 to unit 3: then value x resolution, and with round a fraction
// above one half goes up to the next whole number.
float convertUnits(int fromUnit, int toUnit, float value, float resolution, bool round);

// The profile's entry as a string (the default when the store, section or entry is missing), and
// read as a number (the default when it holds none).
QString getProfileString(const CProfileStore& store, const QString& section, const QString& entry,
                         const QString& defaultString);
int getProfileInt(const CProfileStore& store, const QString& section, const QString& entry,
                  int defaultVal);
float getProfileFloat(const CProfileStore& store, const QString& section, const QString& entry,
                      float defaultVal);

// Left and top margins in whole points (72 x inches, cut).
struct PrintMargins {
    int left = 18;
    int top = 18;
};
PrintMargins printMargins(const CProfileStore& store);

// The picture's size on paper in whole points: (pixels / dpi) x 72, cut. A missing resolution
// counts as 72 dpi.
QSize printSize(int width, int height, int dpi);

// How the picture meets the page when it is larger than the space.
struct PrintFit {
    bool overflows = false;
    // The direction the fit or clip is set for: horizontal when width / space width >=
    // height / space height.
    bool horizontal = true;
};
PrintFit printFit(const QSize& size, const QSize& space);

// What a print shows: the picture (without overlay), its size on paper and the page's space in
// points, and how it meets the page.
struct PrintableView {
    QImage image;
    QSize size;
    QSize space;
    PrintFit fit;
    bool fitToPage = false;
};

// Draws the picture at the page's top-left margin corner at `size` points: fitted (scaled to the
// space in the fit's direction) or clipped to the space.
void renderPrint(QPrinter& printer, const QImage& picture, const QSize& size, const QSize& space,
                 const PrintFit& fit, bool fitToPage);

} // namespace viewer
