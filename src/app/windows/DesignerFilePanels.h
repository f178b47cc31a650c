// The designer's file panels on QFileDialog: the open panel of the missing-file search, with its
// format pop-up and its filter, and the album save panel restricted to "xlb".
#pragma once

#include "app/InformationParts.h"

class QWidget;

class DesignerMissingFilePanel : public IMissingFilePanel {
public:
    QString runModal(const app::MissingFilePanelRequest& request) override;

    // The panel's filter (panel:shouldShowFilename:) for the allowed types.
    static bool panelShouldShowFilename(const QStringList& allowedTypes, const QString& path);
    // The allowed types of the format pop-up's entry (onOpenFileFormatChanged:): entry 0 titled
    // "(*.ext)", any other entry every file.
    static QStringList allowedTypesForFormat(int selectedEntry, const QString& firstEntryTitle);
};

class DesignerAlbumSavePanel : public IAlbumSavePanel {
public:
    QString runModal(const QString& directory) override;
};
