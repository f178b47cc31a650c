// The designer's composition root: its controller and what the floors beside the controller
// install for it (the page composer, the category lists, the export, e-mail and slide-show
// dialogs with their hosts). The program, its tests and its benchmarks start the designer
// through it; GUI thread only.
#pragma once

#include "app/controller/QUBController.h"
#include "export/ExportDialogs.h"

#include <memory>

class ControllerEmailRunHost;
class ControllerExportDialogHost;
class ControllerSlideShowHost;

class DesignerAssembly {
public:
    explicit DesignerAssembly(QUBController::Options options = {});
    // Withdraws what it installed, around the controller's end.
    ~DesignerAssembly();
    DesignerAssembly(const DesignerAssembly&) = delete;
    DesignerAssembly& operator=(const DesignerAssembly&) = delete;

    // The online ordering wizard each export dialog gets (the program's main gives it; without
    // one the dialog offers only the disc order without server). Before init.
    void setOrderingWizardFactory(exportlib::OrderingWizardFactory factory)
    {
        m_orderingWizard = std::move(factory);
    }
    // The controller's start-up with every part installed; false when the designer must quit
    // (the parts are then withdrawn again).
    bool init();
    // The two launch steps after a successful init.
    void launch();

    QUBController& controller() { return *m_controller; }

private:
    // The runtime folder of the sibling programs' locks and sockets (the user's when empty).
    QString m_programsFolder;
    std::unique_ptr<QUBController> m_controller;
    std::unique_ptr<ControllerExportDialogHost> m_exportHost;
    std::unique_ptr<ControllerEmailRunHost> m_emailRunHost;
    std::unique_ptr<ControllerSlideShowHost> m_slideShowHost;
    exportlib::OrderingWizardFactory m_orderingWizard;
    bool m_installed = false;
};
