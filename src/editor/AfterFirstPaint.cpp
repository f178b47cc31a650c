#include "editor/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace editor {

namespace {

// Watches every paint of the program until one lands in the window, then hands the task to the
// event loop, so that it runs after the whole paint of that window and its flush to the screen.
class FirstPaintWatch final : public QObject {
public:
    FirstPaintWatch(QWidget& window, std::function<void()> task)
        : QObject(&window)
        , m_window(&window)
        , m_task(std::move(task))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_task && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == m_window) {
            QCoreApplication::instance()->removeEventFilter(this);
            post(std::move(m_task));
            m_task = nullptr;
            deleteLater();
        }
        return false;
    }

private:
    static void post(std::function<void()> task)
    {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task),
                                  Qt::QueuedConnection);
    }

    QPointer<QWidget> m_window;
    std::function<void()> m_task;
};

} // namespace

void runAfterFirstPaint(QWidget* window, std::function<void()> task)
{
    if (!window) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task),
                                  Qt::QueuedConnection);
        return;
    }
    new FirstPaintWatch(*window, std::move(task));
}

} // namespace editor
