// The document window: the drawing view inside the centring scroll view, on dark grey.
#pragma once

#include "platform/Document.h"

#include <QWidget>

namespace enhancement {

class CenteringClipView;
class QUBDrawView;
class QUBMacEnhancementDocument;

class QUBMacEnhancementDrawWindowController : public QWidget, public platform::WindowController {
    Q_OBJECT
public:
    explicit QUBMacEnhancementDrawWindowController(QUBMacEnhancementDocument& document);
    ~QUBMacEnhancementDrawWindowController() override;

    QUBDrawView* otlDrawView() const { return m_view; }
    CenteringClipView* scrollView() const { return m_clip; }
    // The capture flag: mode and selection commands wait while it is not 0.
    int otlCapture() const { return m_capture; }
    void setCapture(int capture) { m_capture = capture; }
    void close() override;

signals:
    // The window became the main window (the program's windows lie out again): when it is
    // activated coming from another program's window, not back from one of its own panels.
    void becameMain();

protected:
    bool event(QEvent* event) override;

private:
    QUBDrawView* m_view = nullptr;
    CenteringClipView* m_clip = nullptr;
    int m_capture = 0;
    bool m_main = false;
};

} // namespace enhancement
