// The backdrop window of the designer: the window behind the panels and page windows, which
// carries the main menu.
#pragma once

#include <QColor>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QMenuBar;

namespace app {

// What the backdrops ask of the controller: the page window a click brings to the front, and
// whether the program may quit (asking the quit command's questions).
struct BackdropHost {
    std::function<QWidget*()> currentPageWindow;
    std::function<bool()> quit;
};

} // namespace app

class QUBDummyWindowController {
public:
    // Takes over the menu bar.
    QUBDummyWindowController(app::BackdropHost host, QMenuBar* menuBar);
    ~QUBDummyWindowController();
    QUBDummyWindowController(const QUBDummyWindowController&) = delete;
    QUBDummyWindowController& operator=(const QUBDummyWindowController&) = delete;

    // Shows the window over the available area of the main screen.
    void showWindow();
    QMainWindow* window() const { return m_window; }
    // The grey of the backdrop, which also surrounds the page in the page view.
    static QColor backdropGrey();

private:
    QPointer<QMainWindow> m_window;
};

// The dual backdrop: a borderless window of the backdrop's grey that stands in for a missing page
// of the dual-page pair. A click on it brings the current page window to the front.
class QUBDummyDualWindowController {
public:
    explicit QUBDummyDualWindowController(app::BackdropHost host);
    ~QUBDummyDualWindowController();
    QUBDummyDualWindowController(const QUBDummyDualWindowController&) = delete;
    QUBDummyDualWindowController& operator=(const QUBDummyDualWindowController&) = delete;

    void showWindow();
    QWidget* window() const { return m_window.get(); }

private:
    std::unique_ptr<QWidget> m_window;
};
