// The designer's file panels on QFileDialog: the open panel of the missing-file search, with its
// format pop-up and the controller's filter, and the album save panel restricted to "xlb".
#pragma once

#include "app/InformationParts.h"

class QWidget;

class DesignerMissingFilePanel : public IMissingFilePanel {
public:
    QString runModal(const MissingFilePanelRequest& request) override;
};

class DesignerAlbumSavePanel : public IAlbumSavePanel {
public:
    QString runModal(const QString& directory) override;
};
