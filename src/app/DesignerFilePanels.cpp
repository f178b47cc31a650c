#include "app/DesignerFilePanels.h"

#include "app/QUBController.h"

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
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* model = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!model)
            return true;
        return QUBController::panelShouldShowFilename(m_types, model->filePath(model->index(row, 0, parent)));
    }

private:
    QStringList m_types;
};

} // namespace

QString DesignerMissingFilePanel::runModal(const MissingFilePanelRequest& request)
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDirectory(request.directory);
    dialog.setNameFilters(request.formatEntries);
    auto* filter = new FormatFilter;
    dialog.setProxyModel(filter);
    // The pop-up's entry chooses the allowed types; the filter alone decides what is shown (the
    // dialog's own name patterns would compare extensions in another way).
    auto apply = [filter, entries = request.formatEntries](const QString& selected) {
        const int entry = int(entries.indexOf(selected));
        filter->setAllowedTypes(QUBController::allowedTypesForFormat(entry, entries.value(0)));
        if (auto* model = qobject_cast<QFileSystemModel*>(filter->sourceModel()))
            model->setNameFilters({});
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, apply);
    apply(request.formatEntries.value(0));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString DesignerAlbumSavePanel::runModal(const QString& directory)
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(directory);
    // The format pop-up has one entry, and every choice keeps the type "xlb".
    dialog.setNameFilters({platform::Strings::localized(QStringLiteral("Jorv Designer(*.xlb)"))});
    dialog.setDefaultSuffix(QStringLiteral("xlb"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}
