// The backdrop window of the designer: the window behind the panels and page windows; the main
// menu lies along its top in a panel of its own.
#pragma once

#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>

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
    // Takes over the menu bar: it lies in a panel along the backdrop's top, so that the active
    // designer's menus are in front of every other program's windows (a backdrop never is).
    QUBDummyWindowController(app::BackdropHost host, QMenuBar* menuBar);
    ~QUBDummyWindowController();
    QUBDummyWindowController(const QUBDummyWindowController&) = delete;
    QUBDummyWindowController& operator=(const QUBDummyWindowController&) = delete;

    // Shows the window over the available area of the main screen.
    void showWindow();
    QMainWindow* window() const { return m_window; }
    // The main menu and the panel it lies in.
    QMenuBar* menuBar() const { return m_menuBar; }
    QWidget* menuPanel() const { return m_menuPanel; }
    // Shows or hides the main menu (full screen hides it).
    void setMenuBarVisible(bool visible);
    // The grey of the backdrop, which also surrounds the page in the page view.
    static QColor backdropGrey();

private:
    void placeMenuPanel();

    QPointer<QMainWindow> m_window;
    QPointer<QWidget> m_menuPanel;
    QPointer<QMenuBar> m_menuBar;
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
