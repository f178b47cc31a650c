// Handing the selected pictures to the other programs of the family and the outside tools.
#pragma once

#include "platform/EditorRequest.h"
#include "platform/ProgramFacts.h"

#include <QString>
#include <QStringList>

namespace viewer {

// One row of the launch table: the program and the file that hands it the selection.
struct LaunchRow {
    const char* bundleName;
    const char* handOverFile;
};

inline constexpr LaunchRow kFtpRow{platform::ProgramNames::kViewerFtp, "FTPTempfile"};
inline constexpr LaunchRow kMailerRow{platform::ProgramNames::kViewerMailer, "MailerTempfile"};
inline constexpr LaunchRow kContactsheetRow{platform::ProgramNames::kContactsheet,
                                            "CntshtTempfile"};
inline constexpr LaunchRow kEditorRow{platform::ProgramNames::kEditor,
                                      platform::EditorRequest::kFileName};
inline constexpr LaunchRow kConverterRow{platform::ProgramNames::kViewerConverter, "CnvtrTempfile"};

class LaunchTable {
public:
    // Nothing when the program is missing. Otherwise a non-empty selection replaces the row's
    // hand-over file (in the per-user hand-over folder), then the program is started (a running
    // copy comes forward). Answers whether the program was started.
    static bool launchWithHandOver(const LaunchRow& row, const QStringList& selectedPaths);
    // The switch to the designer: "SwitchToQUBFromViewer" (object "myObj") is posted, then the
    // designer is started; nothing when it is missing.
    static bool switchToDesigner();
};

} // namespace viewer
