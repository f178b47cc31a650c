// Drags inside a thumbnail matrix as the drag's own loop delivers them, for the tests of the
// thumbnail list and of the panels that own one, and drags that end over any window of the
// program (a thumbnail dragged onto the page, files from a file manager).
#pragma once

#include <QApplication>
#include <QCursor>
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

// A drag that ends at the screen point, delivered as the platform's drag manager delivers it:
// the mouse goes there, the widget under it that takes drops (or its nearest parent that does)
// gets enter, move and drop with the data the drag carries. True when the drop was taken.
inline bool dropAtScreen(const QMimeData* data, QPoint global,
                         Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QCursor::setPos(global);
    QWidget* target = QApplication::widgetAt(global);
    while (target && !target->acceptDrops() && !target->isWindow())
        target = target->parentWidget();
    if (!target || !target->acceptDrops())
        return false;
    const QPoint local = target->mapFromGlobal(global);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(local, actions, data, Qt::LeftButton, mods);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(local, actions, data, Qt::LeftButton, mods);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(QPointF(local), actions, data, Qt::LeftButton, mods);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

} // namespace jorv::test::thumbdrops
