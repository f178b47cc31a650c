// The designer's controller as the e-mail dialog's run host.
#pragma once

#include "export/EmailRunHost.h"

class QUBController;

// Holds no data of its own: the run's mode, flags and file list stay in the controller's export
// state, and the controller must outlive this host.
class ControllerEmailRunHost final : public IEmailRunHost {
public:
    explicit ControllerEmailRunHost(QUBController& controller)
        : m_controller(controller)
    {
    }
    void exportPages(IExportDialog* dialog) override;
    void setExportEmail(bool waterMark) override;
    QStringList writtenFiles() override;
    void clearWrittenFiles() override;

private:
    QUBController& m_controller;
};
