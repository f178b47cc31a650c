// A cell of the thumbnail matrix: the picture it shows, its enabled and highlighted state, its
// plain tool tip and the picture tool tip that opens when the pointer rests on it.
#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QPainter;

namespace thumbctrl {

// The picture tool tip: a frameless window on top, transparent to the mouse, showing the picture
// (200 x 200, in proportion) and the text beside it.
class TooltipWindow : public QWidget {
    Q_OBJECT
public:
    // Opens the window for a pointer at screen position `pointer`: its bottom edge lies 240 points
    // below the pointer.
    TooltipWindow(const QString& imagePath, const QString& text, QPoint pointer);
    // The picture shown; null when the file could not be read.
    const QImage& picture() const { return m_picture; }
    const QString& text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    QString m_text;
    QRect m_textRect;
};

class QUBMacImageCell : public QObject {
    Q_OBJECT
public:
    QUBMacImageCell() = default;
    ~QUBMacImageCell() override;

    // The picture the cell shows (an image-list entry, shared).
    void setImage(const QImage& image) { m_image = image; }
    const QImage& image() const { return m_image; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    // The toolkit's plain tool tip of the cell.
    const QString& plainToolTip() const { return m_plainToolTip; }
    void setPlainToolTip(const QString& text) { m_plainToolTip = text; }

    // The picture tool tip: its picture file and text.
    void setToolTip(const QString& imagePath, const QString& text);
    const QString& getTooltipText() const { return m_tooltipText; }

    // The pointer entered the cell; the tool tip opens after 1 s at the pointer's screen position
    // then, when it lies in the visible part of the list on the screen.
    void mouseEntered(std::function<QPoint()> pointer, std::function<QRect()> visibleOnScreen);
    void mouseExited();
    void closeTooltip();
    TooltipWindow* tooltipWindow() const { return m_tooltipWindow.get(); }
    // Back to the state of a new cell, for reuse.
    void reset();

private:
    void showTooltip();

    QImage m_image;
    bool m_enabled = true;
    bool m_highlighted = false;
    QString m_plainToolTip;
    std::unique_ptr<TooltipWindow> m_tooltipWindow; // open while set
    bool m_pointerInside = false;
    std::function<QPoint()> m_pointer;
    std::function<QRect()> m_visibleOnScreen;
    QString m_tooltipText;
    QString m_tooltipImagePath;
};

} // namespace thumbctrl
