/*
 * Runs the missing-file open panel and the album save panel on QFileDialog; each returns the
 * chosen path, or an empty string when cancelled. In the open panel the selected format entry
 * becomes a list of allowed extensions, which a proxy model applies to the rows of the dialog's
 * file system model. In the save panel a dialog subclass checks the chosen name on accept and can
 * refuse to close.
 */
#include "app/windows/DesignerFilePanels.h"

#include "app/AlbumSaveAsChoice.h"
#include "platform/Fs.h"
#include "platform/Strings.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

namespace {

// Shows what panel:shouldShowFilename: lets through for the format pop-up's entry.
class FormatFilter : public QSortFilterProxyModel {
public:
    void setAllowedTypes(QStringList types)
    {
        m_types = std::move(types);
        // Makes the proxy judge the loaded rows again; otherwise they would stay as the previous
        // entry left them.
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* model = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Without a file system model as source there is no path to judge, so the row is shown.
        if (!model)
            return true;
        return DesignerMissingFilePanel::panelShouldShowFilename(
            m_types, model->filePath(model->index(row, 0, parent)));
    }

private:
    QStringList m_types;
};

// The save panel keeps itself open for another name while the chosen one cannot be an album.
class AlbumSaveDialog : public QFileDialog {
public:
    void accept() override
    {
        // Returning without the base accept leaves exec running. The first file is the one judged
        // here and the one runModal returns.
        const QStringList chosen = selectedFiles();
        if (!chosen.isEmpty() && app::refuseUnusableAlbumChoice(chosen.first()))
            return;
        QFileDialog::accept();
    }
};

} // namespace

QString DesignerMissingFilePanel::runModal(const app::MissingFilePanelRequest& request)
{
    QFileDialog dialog;
    // Qt applies a proxy model only in its own dialog, not in the platform's native one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDirectory(request.directory);
    dialog.setNameFilters(request.formatEntries);
    auto* filter = new FormatFilter;
    // Makes the dialog the filter's parent, so the filter is deleted with it, and gives the filter
    // its source model, which apply needs below.
    dialog.setProxyModel(filter);
    // The pop-up's entry chooses the allowed types; the filter alone decides what is shown (the
    // dialog's own name patterns would compare extensions in another way).
    auto apply = [filter, entries = request.formatEntries](const QString& selected) {
        // A title not in the list gives -1, which is handled like any entry after the first.
        const int entry = int(entries.indexOf(selected));
        filter->setAllowedTypes(
            DesignerMissingFilePanel::allowedTypesForFormat(entry, entries.value(0)));
        if (auto* model = qobject_cast<QFileSystemModel*>(filter->sourceModel()))
            model->setNameFilters({});
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, apply);
    // The signal reports only later choices, so the entry shown at the start is applied by hand.
    apply(request.formatEntries.value(0));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString DesignerAlbumSavePanel::runModal(const QString& directory)
{
    AlbumSaveDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(directory);
    // The format pop-up has one entry, and every choice keeps the type "xlb".
    dialog.setNameFilters({platform::Strings::localized(QStringLiteral("Jorv Designer(*.xlb)"))});
    // Added to a name typed without an extension: "Summer" becomes "Summer.xlb".
    dialog.setDefaultSuffix(QStringLiteral("xlb"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QStringList DesignerMissingFilePanel::allowedTypesForFormat(int selectedEntry,
                                                            const QString& firstEntryTitle)
{
    if (selectedEntry != 0)
        return {QString(QLatin1String(""))};
    // Drops the three characters "(*." and the closing parenthesis: "(*.png)" has 7 characters, so
    // mid(3, 3) gives "png". The size test keeps the length from going negative.
    const QString extension = firstEntryTitle.size() >= 4
        ? firstEntryTitle.mid(3, firstEntryTitle.size() - 4)
        : QString();
    const QString lower = extension.toLower();
    // The later comparison is case-sensitive, so each accepted spelling is listed; "Jpg" is not
    // among them.
    if (lower == QLatin1String("jpg") || lower == QLatin1String("jpeg"))
        return {QStringLiteral("jpg"), QStringLiteral("JPG"), QStringLiteral("jpeg"),
                QStringLiteral("JPEG")};
    if (lower == QLatin1String("tif") || lower == QLatin1String("tiff"))
        return {QStringLiteral("tif"), QStringLiteral("tiff")};
    // Keeps the title's own spelling, not the lowered one: "(*.PNG)" allows "PNG" but not "png".
    return {extension};
}

bool DesignerMissingFilePanel::panelShouldShowFilename(const QStringList& allowedTypes,
                                                       const QString& path)
{
    // Folders come before the type test so that the user can still browse into them.
    if (platform::Fs::isFolder(path))
        return true;
    if (allowedTypes.isEmpty() || allowedTypes.first().isEmpty())
        return true;
    return allowedTypes.contains(platform::Fs::extensionOf(path), Qt::CaseSensitive);
}
