// The backdrop window of the designer: the window behind the panels and page windows, which
// carries the main menu.
#pragma once

#include <QMainWindow>
#include <QColor>
#include <QPointer>

#include <memory>

class QMenuBar;
class QUBController;

class QUBDummyWindowController {
public:
    // Takes over the menu bar.
    QUBDummyWindowController(QUBController& controller, QMenuBar* menuBar);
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
    explicit QUBDummyDualWindowController(QUBController& controller);
    ~QUBDummyDualWindowController();
    QUBDummyDualWindowController(const QUBDummyDualWindowController&) = delete;
    QUBDummyDualWindowController& operator=(const QUBDummyDualWindowController&) = delete;

    void showWindow();
    QWidget* window() const { return m_window.get(); }

private:
    std::unique_ptr<QWidget> m_window;
};
