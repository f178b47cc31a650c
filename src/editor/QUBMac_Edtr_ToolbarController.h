// The editor's tool window: a band across the top of the screen with the editor's commands, in
// groups that the documents and the controller switch together, and the progress indicator.
#pragma once

#include <QWidget>

#include <functional>
#include <map>

class QProgressBar;
class QUBuBitmapButton;

namespace editor {

class QUBMac_Edtr_ToolbarController : public QWidget {
    Q_OBJECT
public:
    // The buttons, in the window's order; each sends the command of its name.
    enum Button {
        Save,
        SaveAs,
        ZoomIn,
        ZoomOut,
        ActualSize,
        Fit2Screen,
        AutoLevel,
        AutoContrast,
        AutoColor,
        Levels,
        Curve,
        RGB,
        First,
        Prev,
        Next,
        Last,
        Close,
        QUB,
        Viewer,
        Help
    };

    explicit QUBMac_Edtr_ToolbarController(QWidget* parent = nullptr);

    // The one tool window of the run, made on first use.
    static QUBMac_Edtr_ToolbarController* sharedToolbarController();
    // Forgets and deletes the shared tool window (tests).
    static void releaseShared();

    void setSaveEnabled(bool enabled);
    void setEditingEnabled(bool enabled);
    void setZoomingEnabled(bool enabled);
    void setNavigationEnabled(bool enabled);

    QUBuBitmapButton* button(Button which) const;
    QUBuBitmapButton* getCloseBtn() const { return button(Close); }
    QProgressBar* otlProgress() const { return m_progress; }
    // Shows and animates the progress indicator (true) or stops and hides it.
    void showProgress(bool shown);

    // The command a button sends.
    void setAction(Button which, std::function<void()> action);

private:
    void setGroupEnabled(std::initializer_list<Button> group, bool enabled);

    std::map<Button, QUBuBitmapButton*> m_buttons;
    std::map<Button, std::function<void()>> m_actions;
    QProgressBar* m_progress = nullptr;
};

} // namespace editor
