// Drags inside a thumbnail matrix as the drag's own loop delivers them, for the tests of the
// thumbnail list and of the panels that own one.
#pragma once

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QWidget>

namespace jorv::test::thumbdrops {

// The drag enters the matrix, moves to the target and is dropped there.
inline void dropOn(QWidget& matrix, QDrag& drag, QPoint target)
{
    QDragEnterEvent enter(target, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, {});
    QApplication::sendEvent(&matrix, &enter);
    QDragMoveEvent move(target, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, {});
    QApplication::sendEvent(&matrix, &move);
    QDropEvent drop(target, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, {});
    QApplication::sendEvent(&matrix, &drop);
}

// A move with the left button held and modifiers (QTest's moves carry none).
inline void moveWith(QWidget& widget, QPoint pos, Qt::KeyboardModifiers mods)
{
    QMouseEvent move(QEvent::MouseMove, pos, widget.mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                     mods);
    QApplication::sendEvent(&widget, &move);
}

} // namespace jorv::test::thumbdrops
