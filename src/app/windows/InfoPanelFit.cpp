// The information panels' measuring font and the rules that grow their fields and windows.
#include "app/windows/InfoPanelFit.h"

#include "platform/Font.h"
#include "platform/TextLayout.h"

#include <QFontInfo>

#include <cmath>

namespace app::infopanel {

namespace {

// The Mac's system font and its size (points are pixels here).
constexpr const char* kPanelFontName = "Lucida Grande";
constexpr double kSystemFontSize = 13.0;

// Returns a reference to the one shared slot, so PinnedFont can both save and replace what
// measuringFont reads.
std::optional<std::pair<QString, double>>& pinnedFont()
{
    static std::optional<std::pair<QString, double>> pinned;
    return pinned;
}

// Cuts toward zero: 12.9 gives 12 and -3.7 gives -3.
int truncated(double value)
{
    return int(std::trunc(value));
}

std::optional<platform::Font> measuringFont()
{
    const auto& pinned = pinnedFont();
    // A pinned font is final: if it cannot be made the result is empty, with no fall back to the
    // system font.
    if (pinned)
        return platform::Font::fontWithName(pinned->first, pinned->second);
    if (auto font = platform::Font::fontWithName(QString::fromLatin1(kPanelFontName),
                                                 kSystemFontSize))
        return font;
    // Where the Mac's system font is missing, the face the font system substitutes for it.
    const QString substitute = QFontInfo(QFont(QString::fromLatin1(kPanelFontName))).family();
    return platform::Font::fontWithName(substitute, kSystemFontSize);
}

} // namespace

TextExtent measureText(const QString& text)
{
    const std::optional<platform::Font> font = measuringFont();
    if (!font)
        return {};
    const platform::SingleLineLayout line = platform::layoutSingleLine(text, *font, 0.0);
    // The height is that of a whole line, not of the glyphs' bounds, because the fits multiply it
    // by a number of lines.
    return {line.boundingRect.width(), line.lineHeight};
}

QFont panelFont()
{
    const std::optional<platform::Font> font = measuringFont();
    if (!font)
        return {};
    QFont shown = font->qFont();
    // QFont takes whole pixel sizes only, so a size of 12.5 is shown as 13.
    shown.setPixelSize(int(std::lround(font->pointSize())));
    return shown;
}

PinnedFont::PinnedFont(const QString& family, double size)
    : m_previous(pinnedFont())
{
    // m_previous was copied before this line, so pins can be nested as long as they end in reverse
    // order.
    pinnedFont() = std::make_pair(family, size);
}

PinnedFont::~PinnedFont()
{
    pinnedFont() = m_previous;
}

int extraLines(double width, int lineWidth)
{
    const int t = truncated(width);
    if (t <= 0 || lineWidth <= 0)
        return 0;
    // Rounds up to whole lines, of which the first is already in the field. For a width of 450.7
    // and lines of 200, t is 450, (450 + 199) / 200 gives 3, and 2 extra lines are returned;
    // exactly 400 gives 1. The test above also keeps out a division by zero.
    const int lines = (t + lineWidth - 1) / lineWidth;
    return lines - 1;
}

// ---- Project and page panels ----

ProjectInfoFit::ProjectInfoFit(QSize window, QSize nameField, QSize pathField)
    : m_window(window)
    , m_name(nameField)
    , m_path(pathField)
{
}

// Must run before fitPath, which reads m_nameWidened to learn whether the window is already wider.
// A medium text widens window and field by what is lacking; a long one adds a fixed width and
// grows the height by its extra lines.
void ProjectInfoFit::fitName(const TextExtent& text)
{
    const double w = text.width;
    if (w > kWidenAbove && w <= kLongAbove) {
        const int d = truncated(w - m_name.width());
        m_window.rwidth() += d;
        m_name.rwidth() += d;
        m_nameWidened = true;
    } else if (w > kLongAbove) {
        const int added = extraLines(w, kLineWidth) * truncated(text.height);
        m_window += QSize(kLongWidening, added);
        m_name += QSize(kLongWidening, added);
        m_nameWidened = true;
    }
}

void ProjectInfoFit::fitPath(const TextExtent& text)
{
    const double w = text.width;
    if (w > kWidenAbove && w <= kLongAbove) {
        // After a widened name, a medium path changes neither the window nor its own field.
        if (!m_nameWidened) {
            const int d = truncated(w - m_path.width());
            m_window.rwidth() += d;
            m_path.rwidth() += d;
        }
    } else if (w > kLongAbove) {
        // The window gets the fixed widening once for both rows, but the path field takes it
        // regardless. The height below is added in either case, since the extra lines of name and
        // path stand one above the other.
        if (!m_nameWidened)
            m_window.rwidth() += kLongWidening;
        m_path.rwidth() += kLongWidening;
        const int added = extraLines(w, kLineWidth) * truncated(text.height);
        m_window.rheight() += added;
        m_path.rheight() += added;
        m_pathLabelRaise += added;
    }
}

// ---- Image panel ----

ImageInfoFit::ImageInfoFit(QSize window, int fieldWidth, int fieldHeight)
    : m_window(window)
    , m_file(fieldWidth, fieldHeight)
    , m_first(fieldWidth, fieldHeight)
    , m_second(fieldWidth, fieldHeight)
{
}

// The image rows build on each other: first extra row, second, then file row. ioffsetalpha and
// ioffsetfrm carry the width a medium row added to the window, and m_blIsmodifyWin records that
// the window already has the full long widening.
void ImageInfoFit::fitFirstExtraRow(const TextExtent& text)
{
    const double w = text.width;
    if (w > kWidenAbove && w <= kLongAbove) {
        const int d = truncated(w - m_first.width());
        ioffsetalpha = d;
        m_first.rwidth() += d;
        m_window.rwidth() += d;
    } else if (w > kLongAbove) {
        m_first.rwidth() += kLongWidening;
        m_window.rwidth() += kLongWidening;
        m_blIsmodifyWin = true;
        iMulfactalpha = extraLines(w, kLineWidth);
        m_first.rheight() += iMulfactalpha * truncated(text.height);
    }
}

void ImageInfoFit::fitSecondExtraRow(const TextExtent& text)
{
    const double w = text.width;
    const int h = truncated(text.height);
    if (w > kWidenAbove && w <= kLongAbove) {
        if (!m_blIsmodifyWin) {
            const int d = truncated(w - m_second.width());
            // The window has already grown by ioffsetalpha, so a larger need adds only the rest:
            // with ioffsetalpha 30, a d of 50 gives 20. A d of 30 or less is taken whole.
            ioffsetfrm = d > ioffsetalpha ? d - ioffsetalpha : d;
            m_second.rwidth() += ioffsetfrm;
            m_window.rwidth() += ioffsetfrm;
        } else {
            m_second.rwidth() += kLongWidening;
        }
    } else if (w > kLongAbove) {
        if (!m_blIsmodifyWin) {
            // Tops the window up to kLongWidening in total: if the first row added 30, this adds
            // kLongWidening - 30.
            m_window.rwidth() += ioffsetalpha < 1 ? kLongWidening : kLongWidening - ioffsetalpha;
            m_blIsmodifyWin = true;
        }
        m_second.rwidth() += kLongWidening;
        iMulfactfrm = extraLines(w, kLineWidth);
        m_second.rheight() += iMulfactfrm * h;
    }
    // Set for a short text too, since the second row moves down by the first row's extra lines,
    // measured in this text's line height. It is 0 when the first row did not wrap.
    m_secondDrop = iMulfactalpha * h;
}

void ImageInfoFit::fitFileRow(const TextExtent& text)
{
    const double w = text.width;
    if (w > kWidenAbove && w <= kLongAbove) {
        if (!m_blIsmodifyWin) {
            int d = truncated(w - m_file.width());
            if (ioffsetfrm > 0 && ioffsetfrm < d)
                d -= ioffsetfrm;
            // Compares with the d already reduced above. With d 50, ioffsetfrm 20 and ioffsetalpha
            // 10 the result is 20; with 30 and 25, d falls to 20 and the second offset is no
            // longer taken off.
            if (ioffsetalpha > 0 && ioffsetalpha < d)
                d -= ioffsetalpha;
            m_window.rwidth() += d;
            m_file.rwidth() += d;
        } else {
            m_file.rwidth() += kLongWidening;
        }
    } else if (w > kLongAbove) {
        if (!m_blIsmodifyWin) {
            const bool offsets = ioffsetalpha > 0 || ioffsetfrm > 0;
            // Both offsets are already in the window's width, so the total growth comes to
            // kLongWidening.
            m_window.rwidth() += offsets ? kLongWidening - (ioffsetalpha + ioffsetfrm)
                                         : kLongWidening;
        }
        m_file.rwidth() += kLongWidening;
        iMulfact = extraLines(w, kLineWidth);
        const int added = iMulfact * truncated(text.height);
        m_file.rheight() += added;
        m_window.rheight() += added;
    }
}

} // namespace app::infopanel
