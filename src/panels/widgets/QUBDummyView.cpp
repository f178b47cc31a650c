/*
 * Shows a deny cursor while a cover drag is over the widget. Entering with that format pushes an
 * override cursor, and leaving, dropping or destruction pops it through one shared routine, with a
 * flag keeping push and pop paired.
 */
#include "panels/widgets/QUBDummyView.h"

#include "platform/DragTypes.h"

#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMimeData>

#include <utility>

QUBDummyView::QUBDummyView(CursorTable cursors, QWidget* parent)
    : QWidget(parent)
    , m_cursors(std::move(cursors))
{
    setAcceptDrops(true);
}

QUBDummyView::~QUBDummyView()
{
    // Override cursors belong to the application, so one still pushed here would outlast the view.
    restoreCursor();
}

void QUBDummyView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasFormat(QString::fromLatin1(platform::kCoverDragType)))
        return;
    // Taken, so that the leave arrives, with no action: nothing can be dropped here.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (m_denying)
        return;
    const QCursor* deny = m_cursors ? m_cursors(kDenyCursor) : nullptr;
    QGuiApplication::setOverrideCursor(deny ? *deny : QCursor(Qt::ForbiddenCursor));
    m_denying = true;
}

void QUBDummyView::dragLeaveEvent(QDragLeaveEvent*)
{
    restoreCursor();
}

void QUBDummyView::dropEvent(QDropEvent* event)
{
    event->ignore();
    restoreCursor();
}

void QUBDummyView::restoreCursor()
{
    // The flag is cleared as it is read, so a repeated call pops nothing and leaves cursors pushed
    // elsewhere alone.
    if (std::exchange(m_denying, false))
        QGuiApplication::restoreOverrideCursor();
}
