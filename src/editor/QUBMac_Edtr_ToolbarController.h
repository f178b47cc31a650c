// The editor's tool window: a band across the top of the screen with the editor's commands, in
// groups that the documents and the controller switch together, and the progress indicator.
#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <map>

class QProgressBar;
class QTimer;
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
    // The correction buttons: each is enabled with the group only once its tool has given it a
    // command (setAction), so a correction whose tool is not there never looks available.
    void setEditingEnabled(bool enabled);
    void setZoomingEnabled(bool enabled);
    void setNavigationEnabled(bool enabled);

    QUBuBitmapButton* button(Button which) const;
    QUBuBitmapButton* getCloseBtn() const { return button(Close); }
    QProgressBar* otlProgress() const { return m_progress; }
    // Shows and animates the progress indicator (true) or stops and hides it.
    void showProgress(bool shown);

    // The command a button sends; a correction button follows its group from now on.
    void setAction(Button which, std::function<void()> action);

    // The window's frame is kept across runs under its autosave name: restored when the window
    // is made, saved whenever it moves, changes size or hides.
    static constexpr const char* kFrameAutosaveName = "QUBMac_Edtr_Toolbar";
    void saveFrame() const;

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The correction buttons (setEditingEnabled).
    static constexpr std::array<Button, 6> kEditingGroup{AutoColor, AutoContrast, AutoLevel,
                                                         RGB,       Curve,        Levels};
    static bool isEditingButton(Button which);
    bool hasAction(Button which) const;
    void setGroupEnabled(std::initializer_list<Button> group, bool enabled);

    std::map<Button, QUBuBitmapButton*> m_buttons;
    std::map<Button, std::function<void()>> m_actions;
    bool m_editingEnabled = false;
    // Saves the frame once a move or resize has settled.
    QTimer* m_frameSaver = nullptr;
    QProgressBar* m_progress = nullptr;
};

} // namespace editor
