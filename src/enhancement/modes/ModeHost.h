// What the modes, the mode manager, the document and the view ask of the program's windows: the
// palette's mode buttons and file name, the save panel, the document window and its view, the
// settings panels' places. The application delegate is the one host of the program.
#pragma once

#include <QString>

#include <optional>

namespace enhancement {

class ModeHost {
public:
    virtual ~ModeHost() = default;

    // The palette's button of the mode kind (0 touch-up, 1 lasso, 2 colour correction) on or off.
    virtual void updateModeButton(int kind, bool on) = 0;
    // The palette's document-name field shows the path just saved.
    virtual void showSavedPath(const QString& path) = 0;
    // The save panel with the format accessory, opened in the proposed path's folder with its
    // name proposed; the chosen path or nothing when cancelled.
    virtual std::optional<QString> runSavePanel(const QString& proposed) = 0;
    virtual void reArrangeWindows() = 0;
    // The view's cursor by image name.
    virtual void setCursor(const QString& name) = 0;
    // The view's undo bookkeeping forgets its last action; its outline timer stops.
    virtual void clearViewLastAction() = 0;
    virtual void stopOutline() = 0;
    virtual void bringDocumentWindowForward() = 0;
    // The colour-correction settings panel is shown (colordlg); hiding it.
    virtual bool colourDialogShown() const = 0;
    virtual void hideColourDialog() = 0;
    // colordlg becomes 1 and the panel is shown in the room the document window keeps for it.
    virtual void showColourDialog() = 0;
    // The [ (-1) or ] (+1) key was pressed in the touch-up mode.
    virtual void stepTouchUpBrushSize(int delta) = 0;
    // Undo and redo states changed (a recorded action, a mode change emptying the history).
    virtual void undoStateChanged() = 0;
    // The touch-up panel in place of the side panel (touchupdlg 1, sidebardlg 0, the side panel
    // out, the windows laid out again), or the side panel back (the touch-up panel out).
    virtual void swapTouchUpPanel(bool touchUp) = 0;
    // The touch-up properties panel is shown.
    virtual void showTouchUpDlg() = 0;
    // The palette's undo and redo buttons shown or hidden (the lasso mode hides them).
    virtual void showUndoRedo(bool shown) = 0;
};

} // namespace enhancement
