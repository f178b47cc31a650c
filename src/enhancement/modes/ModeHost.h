// What the modes and the mode manager ask of the program's windows: the palette's mode buttons
// and file name, the save panel, the document window and its view. The application delegate
// installs the real one; without it every request does nothing and the save panel is cancelled.
#pragma once

#include <QString>

#include <optional>

namespace enhancement {

class ModeHost {
public:
    virtual ~ModeHost() = default;

    // The palette's button of the mode kind (0 touch-up, 1 lasso, 2 colour correction) on or off.
    virtual void updateModeButton(int /*kind*/, bool /*on*/) {}
    // The palette's document-name field shows the path just saved.
    virtual void showSavedPath(const QString& /*path*/) {}
    // The save panel in the folder with the format accessory; the chosen path or nothing when
    // cancelled.
    virtual std::optional<QString> runSavePanel(const QString& /*folder*/) { return std::nullopt; }
    virtual void reArrangeWindows() {}
    // The view's cursor by image name.
    virtual void setCursor(const QString& /*name*/) {}
    // The view's undo bookkeeping forgets its last action; its outline timer stops.
    virtual void clearViewLastAction() {}
    virtual void stopOutline() {}
    virtual void bringDocumentWindowForward() {}
    // The colour-correction settings panel is shown (colordlg); hiding it.
    virtual bool colourDialogShown() const { return false; }
    virtual void hideColourDialog() {}
    // colordlg becomes 1, the panel is shown and the windows laid out again.
    virtual void showColourDialog() {}
    // The [ (-1) or ] (+1) key was pressed in the touch-up mode; the clone stamp itself steps
    // its brush and tells the touch-up panel.
    virtual void stepTouchUpBrushSize(int /*delta*/) {}
    // Undo and redo states changed (a mode change empties the history).
    virtual void undoStateChanged() {}
    // The touch-up panel in place of the side panel (touchupdlg 1, sidebardlg 0, the side panel
    // out, the windows laid out again), or the side panel back (the touch-up panel out).
    virtual void swapTouchUpPanel(bool /*touchUp*/) {}
    // The touch-up properties panel is shown.
    virtual void showTouchUpDlg() {}
    // The palette's undo and redo buttons shown or hidden (the lasso mode hides them).
    virtual void showUndoRedo(bool /*shown*/) {}

    // The installed host, or a host that does nothing.
    static ModeHost& installed();
    // Installs a host (not owned); null goes back to the host that does nothing.
    static void install(ModeHost* host);
};

} // namespace enhancement
