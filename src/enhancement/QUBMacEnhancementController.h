// The application delegate of the enhancement tool: start-up in the designed order, the working
// folder, the menu commands and their enabling, the arrangement of the windows, and the hand-over
// back to the designer. It makes the application object and the one document, and is the host
// of the modes, the document and the view (the palette, the panels, the view, the save panel).
#pragma once

#include "enhancement/CEnhancementApp.h"
#include "enhancement/WindowArrangement.h"
#include "enhancement/modes/ModeHost.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QMenuBar;

namespace enhancement {

class QUBMacEnhancementDocument;
class QUBMacEnhancementDrawWindowController;
class QUBMacEnhancementToolbarController;
class QUBMacColourCorrectionSettingsController;
class QUBMacTouchUpPropertiesController;
class QUBMacEnhancementSidebarController;

namespace handover {
class WorkingFolder;
}

class QUBMacEnhancementController : public QObject, public ModeHost {
    Q_OBJECT
public:
    // The save panel the modes run: the path it proposes; the chosen path or nothing.
    using SavePanelRunner = std::function<std::optional<QString>(const QString& proposed)>;

    // The panels it shows, hides and lays out (not owned; they outlive the delegate), the working
    // folder it makes anew; handOverFolder: where the hand-over file lives; messageFolder: where the
    // designer listens (the user's own folders when empty).
    QUBMacEnhancementController(QUBMacEnhancementToolbarController& palette,
                                QUBMacEnhancementSidebarController& sidebar,
                                QUBMacColourCorrectionSettingsController& colourPanel,
                                QUBMacTouchUpPropertiesController& touchUpPanel,
                                handover::WorkingFolder& workingFolder,
                                const QString& handOverFolder = QString(),
                                const QString& messageFolder = QString());
    ~QUBMacEnhancementController() override;

    // The application object, the palette, the document from the hand-over file and its window. False
    // when the photo cannot be opened: the user has been told and "EnhancementTermination"
    // posted; the program then ends.
    bool applicationWillFinishLaunching();
    // The pen chosen, the working folder made anew.
    void applicationDidFinishLaunching();
    // The designer asks the tool to end: it goes back as its back command does, its question
    // about unsaved changes in front (the tool comes forward for it). True when the tool ends;
    // false when its user keeps it (Cancel, or a save cancelled or failed).
    bool quitOnRequest();

    // The side panel's states the menu reads; none while there is no side panel (its commands
    // then find no panel and do nothing).
    struct SidePanelStates {
        int m_iAlphaInvert = 0;
        int m_iViewMask = 0;
        int m_iInvertStatus = 0;
        int m_iSHSel = 0;
        int m_iConvertStat = 0;
        int m_iEnhSaveSel = 0;
        int m_iLassoSaveSel = 0;
    };
    std::optional<SidePanelStates> sidePanelStates() const;

    // Whether a menu command (by its selector) is enabled now; unknown ones are.
    bool validateMenuItem(const QString& selector) const;
    // Runs a menu command by its selector.
    void performMenuAction(const QString& selector);
    void reArrangeWindows() override;

    int colordlg() const { return m_colordlg; }
    void set_colordlg(int shown) { m_colordlg = shown; }
    int touchupdlg() const { return m_touchupdlg; }
    void set_touchupdlg(int shown) { m_touchupdlg = shown; }
    int sidebardlg() const { return m_sidebardlg; }
    void set_sidebardlg(int shown) { m_sidebardlg = shown; }
    int OSVersion() const { return 3; }

    CEnhancementApp& app() { return m_app; }
    QUBMacEnhancementDocument* document() const { return m_document.get(); }
    QUBMacEnhancementDrawWindowController* documentWindow() const { return m_window; }
    QUBMacEnhancementToolbarController* palette() const { return &m_palette; }
    handover::WorkingFolder* workingFolder() const { return &m_app.workingFolder(); }
    QMenuBar* menuBar() const { return m_menuBar; }

    void setSavePanelRunner(SavePanelRunner runner) { m_savePanel = std::move(runner); }

    // ---- ModeHost ----
    void updateModeButton(int kind, bool on) override;
    void showSavedPath(const QString& path) override;
    std::optional<QString> runSavePanel(const QString& proposed) override;
    void setCursor(const QString& name) override;
    void clearViewLastAction() override;
    void stopOutline() override;
    void bringDocumentWindowForward() override;
    bool colourDialogShown() const override { return m_colordlg == 1; }
    void hideColourDialog() override;
    void showColourDialog() override;
    QUBMacColourCorrectionSettingsController* colourPanel() const { return &m_colourPanel; }
    QUBMacEnhancementSidebarController* sidePanel() const { return &m_sidebar; }
    void undoStateChanged() override;
    void swapTouchUpPanel(bool touchUp) override;
    void showTouchUpDlg() override;
    QUBMacTouchUpPropertiesController* touchUpPanel() const { return &m_touchUpPanel; }
    void showUndoRedo(bool shown) override;
    // The clone stamp steps its brush and tells the touch-up panel itself: nothing more here.
    void stepTouchUpBrushSize(int /*delta*/) override {}

private:
    void buildMenu();
    // What reArrangeWindows lays out: the screen, the windows' frames, the mode and panel states.
    WindowArrangementInput arrangementInput() const;
    // The settings panel's place below the document window in colour correction, else nothing.
    std::optional<platform::Rect> colourPanelRoom() const;
    // Runs a side panel command of the menu; false when the selector is none of them.
    bool forwardToSidePanel(const QString& selector, int kind);

    QUBMacEnhancementToolbarController& m_palette;
    QUBMacEnhancementSidebarController& m_sidebar;
    QUBMacColourCorrectionSettingsController& m_colourPanel;
    QUBMacTouchUpPropertiesController& m_touchUpPanel;
    CEnhancementApp m_app;
    std::unique_ptr<QUBMacEnhancementDocument> m_document;
    QUBMacEnhancementDrawWindowController* m_window = nullptr;
    SavePanelRunner m_savePanel;
    QMenuBar* m_menuBar = nullptr;
    int m_colordlg = 0;
    int m_touchupdlg = 0;
    int m_sidebardlg = 1;
};

} // namespace enhancement
