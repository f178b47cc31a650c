// How the information panels fit long texts: a text is measured in the panels' font, and a field
// wider than its text grows with its window, first in width, then for very long texts in extra
// lines. The rules hold the panels' frames as numbers, without widgets; the panels apply them.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

#include <optional>

namespace app::infopanel {

// The width and height of a text drawn in one line.
struct TextExtent {
    double width = 0.0;
    double height = 0.0;
};

// The font the panels measure in: "Lucida Grande" at the system font size, or the font a scope
// pins (tests pin one so that widths do not follow the machine's font substitutes). GUI thread.
TextExtent measureText(const QString& text);

// The same font for the fields that show the texts (its size in pixels, as points are here).
QFont panelFont();

// Pins the measuring font to a family and size for its life.
class PinnedFont {
public:
    PinnedFont(const QString& family, double size);
    ~PinnedFont();
    PinnedFont(const PinnedFont&) = delete;
    PinnedFont& operator=(const PinnedFont&) = delete;

private:
    std::optional<std::pair<QString, double>> m_previous;
};

// The lines beyond the first that a text of that width takes at the line width: the width is
// truncated, the lines are its quotient by the line width rounded up (0 for t up to P, 1 up to
// 2P, ...).
int extraLines(double width, int lineWidth);

// The project and page panels: the name row, then the path row. Each fit changes the frames;
// the path label rises by the lines its field gained.
class ProjectInfoFit {
public:
    static constexpr int kWidenAbove = 230;
    static constexpr int kLongAbove = 500;
    static constexpr int kLongWidening = 300;
    static constexpr int kLineWidth = 580;

    ProjectInfoFit(QSize window, QSize nameField, QSize pathField);

    void fitName(const TextExtent& text);
    void fitPath(const TextExtent& text);

    QSize window() const { return m_window; }
    QSize nameField() const { return m_name; }
    QSize pathField() const { return m_path; }
    int pathLabelRaise() const { return m_pathLabelRaise; }
    bool nameWidened() const { return m_nameWidened; }

private:
    QSize m_window;
    QSize m_name;
    QSize m_path;
    int m_pathLabelRaise = 0;
    bool m_nameWidened = false;
};

// The image panel: the mask and frame rows (first and second extra row) as their calls arrive,
// then the file row. The counters are those of the panel and start at 0 for every showing.
class ImageInfoFit {
public:
    static constexpr int kWidenAbove = 280;
    static constexpr int kLongAbove = 500;
    static constexpr int kLongWidening = 300;
    static constexpr int kLineWidth = 630;

    ImageInfoFit(QSize window, int fieldWidth, int fieldHeight);

    // setAlpha:, and setFrameData: without a mask: the first extra row.
    void fitFirstExtraRow(const TextExtent& text);
    // setFrameData: after a mask: the second extra row.
    void fitSecondExtraRow(const TextExtent& text);
    // showImageInfo:dimensions:dpi:: the file row.
    void fitFileRow(const TextExtent& text);

    QSize window() const { return m_window; }
    QSize fileField() const { return m_file; }
    QSize firstField() const { return m_first; }
    QSize secondField() const { return m_second; }
    // How far the second extra row (field and label) moves down below the first row's lines.
    int secondRowDrop() const { return m_secondDrop; }
    bool m_blIsmodifyWin = false;
    int iMulfactalpha = 0;
    int iMulfact = 0;
    int iMulfactfrm = 0;
    int ioffsetfrm = 0;
    int ioffsetalpha = 0;

private:
    QSize m_window;
    QSize m_file;
    QSize m_first;
    QSize m_second;
    int m_secondDrop = 0;
};

} // namespace app::infopanel
