// The application delegate of the enhancement tool: start-up in the designed order, the working
// folder, the menu commands and their enabling, the arrangement of the windows, and the hand-over
// back to the designer. It is also the modes' host (the palette, the view, the save panel).
#pragma once

#include "enhancement/modes/ModeHost.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QMenuBar;

namespace enhancement {

class CEnhancementApp;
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
    // The save panel the modes run: the folder to open in; the chosen path or nothing.
    using SavePanelRunner = std::function<std::optional<QString>(const QString& folder)>;

    // handOverFolder: where the hand-over file lives; cacheFolder: the parent of the working folder;
    // messageFolder: where the designer listens (the user's own folders when empty).
    explicit QUBMacEnhancementController(const QString& handOverFolder = QString(),
                                         const QString& cacheFolder = QString(),
                                         const QString& messageFolder = QString());
    ~QUBMacEnhancementController() override;

    // The application object, the palette, the document from the hand-over file and its window. False
    // when the photo cannot be opened: the user has been told and "EnhancementTermination"
    // posted; the program then ends.
    bool applicationWillFinishLaunching();
    // The pen chosen, the working folder made anew.
    void applicationDidFinishLaunching();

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

    QUBMacEnhancementDocument* document() const { return m_document.get(); }
    QUBMacEnhancementDrawWindowController* documentWindow() const;
    QUBMacEnhancementToolbarController* palette() const { return m_palette.get(); }
    handover::WorkingFolder* workingFolder() const { return m_workingFolder.get(); }
    QMenuBar* menuBar() const { return m_menuBar; }

    void setSavePanelRunner(SavePanelRunner runner) { m_savePanel = std::move(runner); }

    // ---- ModeHost ----
    void updateModeButton(int kind, bool on) override;
    void showSavedPath(const QString& path) override;
    std::optional<QString> runSavePanel(const QString& folder) override;
    void setCursor(const QString& name) override;
    void clearViewLastAction() override;
    void stopOutline() override;
    void bringDocumentWindowForward() override;
    bool colourDialogShown() const override { return m_colordlg == 1; }
    void hideColourDialog() override;
    void showColourDialog() override;
    QUBMacColourCorrectionSettingsController* colourPanel() const { return m_colourPanel.get(); }
    QUBMacEnhancementSidebarController* sidePanel() const { return m_sidebar.get(); }
    void undoStateChanged() override;
    void swapTouchUpPanel(bool touchUp) override;
    void showTouchUpDlg() override;
    QUBMacTouchUpPropertiesController* touchUpPanel() const { return m_touchUpPanel.get(); }
    void showUndoRedo(bool shown) override;

private:
    void buildMenu();
    // Runs a side panel command of the menu; false when the selector is none of them.
    bool forwardToSidePanel(const QString& selector, int kind);

    std::unique_ptr<CEnhancementApp> m_app;
    std::unique_ptr<QUBMacEnhancementToolbarController> m_palette;
    std::unique_ptr<QUBMacColourCorrectionSettingsController> m_colourPanel;
    std::unique_ptr<QUBMacTouchUpPropertiesController> m_touchUpPanel;
    std::unique_ptr<QUBMacEnhancementSidebarController> m_sidebar;
    std::unique_ptr<QUBMacEnhancementDocument> m_document;
    std::unique_ptr<handover::WorkingFolder> m_workingFolder;
    SavePanelRunner m_savePanel;
    QMenuBar* m_menuBar = nullptr;
    int m_colordlg = 0;
    int m_touchupdlg = 0;
    int m_sidebardlg = 1;
};

} // namespace enhancement
