// The editable tone curve view of the curves tool: 256 × 256 points, input level left to right,
// output level bottom to top. Presses on the curve add or grab control points, drags move them,
// the owner is told the position under the mouse and when the curve changed.
#pragma once

#include "editor/manual/SplineCurve.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace editor {

class BSPCurve : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 256;

    explicit BSPCurve(QWidget* parent = nullptr);

    void setViewColor(const QColor& color);
    QColor viewColor() const { return m_nsCLRColor; }
    // What the owner does with the view's news: show a position (input, output), correct the
    // picture with the tables.
    void setShowPos(std::function<void(int, int)> showPos) { m_showPos = std::move(showPos); }
    void setUpdateImage(std::function<void()> update) { m_updateImage = std::move(update); }

    SplineCurve& curve() { return m_curve; }
    const SplineCurve& curve() const { return m_curve; }
    const std::array<int, 256>& LUT() const { return m_curve.table(); }

    // The owner's reset: the untouched diagonal, the identity table.
    void reset();
    // The key the owner hands on (forward delete removes the active point).
    void keyDown(QKeyEvent* event);
    // Flags the curve changed and corrects the picture at once.
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // After the curve was recomputed: the picture when it changed, the position while nothing
    // is dragged on an untouched curve.
    void afterChange();

    SplineCurve m_curve;
    QColor m_nsCLRColor = Qt::black;
    std::function<void(int, int)> m_showPos;
    std::function<void()> m_updateImage;
};

} // namespace editor
