// The system services of the export run on this desktop: documents and the text editor through
// the desktop's programs, programs started without a shell, free space from the file system.
#pragma once

#include "export/ExportParts.h"

class DesktopExportSystem final : public IExportSystem {
public:
    // Nothing: whether a desktop's text editor runs cannot be told, and the log is opened at the
    // end of the run.
    void launchTextEditor() override {}
    void openInTextEditor(const QString& path) override;
    void openDocument(const QString& path) override;
    void launchApplication(const QString& path) override;
    std::optional<std::uint64_t> freeBytes(const QString& folder) override;
};
