// The export and e-mail entries of one page: the viewer is asked to quit first, then the
// export subsystem's dialog runs modally.
#pragma once

class QUBDocument;

namespace pageview::pageexport {

// onExportImage, in edit mode 0 only: when the viewer runs, asks "IDS_VIEWER_IS_RUNNING_MSG";
// "No" ends the command with everything as it was, "Yes" has the viewer quit and opens the
// export dialog (unless its installation files are missing).
void onExportImage(QUBDocument& document);
// onEmailImage, outside an edit mode: runs the e-mail dialog modally.
void onEmailImage(QUBDocument& document);

} // namespace pageview::pageexport
