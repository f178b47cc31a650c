// The album dialogs the designer has so far: the open-album dialog's stand-in, an open panel for
// album files (".xlb") that opens the chosen album and shows its first page. The other dialogs
// stay the null objects of IAlbumDialogs until they are built.
#pragma once

#include "app/DesignerParts.h"

class QUBController;

class DesignerAlbumDialogs : public IAlbumDialogs {
public:
    // The controller must outlive the dialogs (it owns them).
    explicit DesignerAlbumDialogs(QUBController& controller) : m_controller(controller) {}

    void runOpenAlbumDialog() override;
    // What the open-album dialog does with a chosen album file: the album read and made the
    // controller's (setAlbumData:), its favourites shown in the storyboard and its first page
    // opened (setDocName: through openPage:). False, with the current state kept, when the file
    // is no album (the reader tells the user about a damaged one).
    bool openAlbum(const QString& path) override;

private:
    QUBController& m_controller;
};
