// The export and e-mail entries of one page: the viewer is asked to quit first, then the
// export subsystem's dialog runs modally.
#pragma once

class QUBDocument;

namespace pageview::pageexport {

// onExportImage, in edit mode 0 only: when the viewer runs, asks "IDS_VIEWER_IS_RUNNING_MSG";
// "No" ends the command with everything as it was, "Yes" has the viewer quit and, once it has
// ended, opens the export dialog (unless its installation files are missing); a viewer that
// stays (its user kept it) ends the command with "IDS_VIEWER_STILL_RUNNING".
void onExportImage(QUBDocument& document);
// onEmailImage, outside an edit mode: runs the e-mail dialog modally.
void onEmailImage(QUBDocument& document);

} // namespace pageview::pageexport
