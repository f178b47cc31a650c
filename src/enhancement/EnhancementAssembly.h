// The enhancement tool's composition root: the working folder, the palette and the three panels,
// and the application delegate with the application object (the tool box and the modes) over
// them; each part is handed what it works with. The program, its tests and its benchmarks start
// the enhancement tool through it; GUI thread only.
#pragma once

#include "enhancement/handover/WorkingFolder.h"

#include <QString>

#include <memory>

namespace enhancement {

class CEnhancementApp;
class QUBMacColourCorrectionSettingsController;
class QUBMacEnhancementController;
class QUBMacEnhancementSidebarController;
class QUBMacEnhancementToolbarController;
class QUBMacTouchUpPropertiesController;

class EnhancementAssembly {
public:
    // handOverFolder: where the designer's hand-over file lives; cacheFolder: the parent of the
    // working folder; messageFolder: where the designer listens (the user's own folders when
    // empty).
    explicit EnhancementAssembly(const QString& handOverFolder = QString(),
                                 const QString& cacheFolder = QString(),
                                 const QString& messageFolder = QString());
    // The delegate (and with it the document, the tools and the modes) goes before the panels.
    ~EnhancementAssembly();
    EnhancementAssembly(const EnhancementAssembly&) = delete;
    EnhancementAssembly& operator=(const EnhancementAssembly&) = delete;

    // The two launch steps of the delegate; false from the first when the program must end (the
    // user has been told and the designer notified).
    bool applicationWillFinishLaunching();
    void applicationDidFinishLaunching();

    QUBMacEnhancementController& controller() { return *m_controller; }
    CEnhancementApp& app();

private:
    handover::WorkingFolder m_workingFolder;
    std::unique_ptr<QUBMacColourCorrectionSettingsController> m_colourPanel;
    std::unique_ptr<QUBMacTouchUpPropertiesController> m_touchUpPanel;
    std::unique_ptr<QUBMacEnhancementSidebarController> m_sidebar;
    std::unique_ptr<QUBMacEnhancementToolbarController> m_palette;
    std::unique_ptr<QUBMacEnhancementController> m_controller;
};

} // namespace enhancement
