// The backdrop window of the designer: the window behind the panels and page windows, which
// carries the main menu.
#pragma once

#include <QMainWindow>
#include <QPointer>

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

private:
    QPointer<QMainWindow> m_window;
};
