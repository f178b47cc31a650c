// Records the top-level windows raised or lowered (their z-order changes), in order, for tests of
// window stacking on a platform without a window system.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace jorv::test {

class ZOrderRecorder : public QObject {
public:
    std::vector<QWidget*> order;

    void watch(const std::vector<QWidget*>& windows)
    {
        for (QWidget* window : windows)
            window->installEventFilter(this);
    }
    // The position of the window's last restack in the order, or -1.
    int lastOf(const QWidget* window) const
    {
        const auto it = std::find(order.rbegin(), order.rend(), window);
        return it == order.rend() ? -1 : int(order.rend() - it) - 1;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            order.push_back(static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, event);
    }
};

} // namespace jorv::test
