// The favourites commands of the template panel: saving the page as a favourite, and copy, paste
// and delete of template files through the list's context menus. Every name and path that comes
// from the user or a listing is checked to stay one file in a category of the collection.
#include "gallery/QUBTemplateController.h"

#include "gallery/TemplateFiles.h"

#include "thumbctrl/QUBThumbListCtrl.h"

#include "platform/Fs.h"
#include "platform/Strings.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace {

using platform::Strings;
namespace templates = gallery::templates;

// The category folder of path when it is a template file directly inside a category of the
// writable collection folder; empty otherwise.
QString categoryOfFile(const QString& collection, const QString& path)
{
    if (collection.isEmpty() || path.isEmpty())
        return {};
    // Cleaning resolves ".." before the checks. With the collection /fav, the path /fav/Trips/a
    // gives /fav/Trips. The path /fav/Trips/../a becomes /fav/a, whose folder is the collection
    // itself and not a category, so the result is empty.
    const QFileInfo file(QDir::cleanPath(path));
    const QString category = file.absolutePath();
    if (!templates::isDirectlyInside(collection, category)
        || !templates::isDirectlyInside(category, file.absoluteFilePath()))
        return {};
    return category;
}

} // namespace

void QUBTemplateController::createContextMenu()
{
    // The menus have no parent widget and belong to the controller, while each action belongs to
    // its menu. The action pointers are therefore valid only as long as these menus are.
    m_mnFavContext = std::make_unique<QMenu>();
    m_mnFavContext->setObjectName(QStringLiteral("m_mnFavContext"));
    m_deleteItem = m_mnFavContext->addAction(Strings::localized(QStringLiteral("Delete")));
    m_copyFavItem = m_mnFavContext->addAction(Strings::localized(QStringLiteral("Copy")));
    m_pasteItem = m_mnFavContext->addAction(Strings::localized(QStringLiteral("Paste")));
    m_mnTemplContext = std::make_unique<QMenu>();
    m_mnTemplContext->setObjectName(QStringLiteral("m_mnTemplContext"));
    m_copyTemplItem = m_mnTemplContext->addAction(Strings::localized(QStringLiteral("Copy")));
    connect(m_deleteItem, &QAction::triggered, this, [this] { deleteTemplateFile(); });
    connect(m_copyFavItem, &QAction::triggered, this, [this] { copyTemplateFile(); });
    connect(m_copyTemplItem, &QAction::triggered, this, [this] { copyTemplateFile(); });
    connect(m_pasteItem, &QAction::triggered, this, [this] { pasteTemplateFile(); });
}

// Makes the clicked file the target of the menu commands. A click on empty space keeps the earlier
// path in m_szFileName, and so the file commands are disabled then.
void QUBTemplateController::onRightClicked(int index, const QString& path)
{
    if (index != -1)
        m_szFileName = path;
    const bool onFile = index != -1;
    if (m_nMode == kTemplates) {
        m_copyTemplItem->setEnabled(onFile);
        if (m_ctrl1)
            m_ctrl1->setContextMenu(m_mnTemplContext.get());
    } else if (m_nMode == kFavourites) {
        m_deleteItem->setEnabled(onFile);
        m_copyFavItem->setEnabled(onFile);
        // Paste depends on a file having been copied and not on the click, so it also works on
        // empty space.
        m_pasteItem->setEnabled(!m_host->copyFileName().isEmpty());
    }
}

void QUBTemplateController::copyTemplateFile()
{
    // Only the path is remembered. The file is read when it is pasted, so a change made to it in
    // between is pasted too.
    m_host->setCopyFileName(m_szFileName);
}

void QUBTemplateController::pasteTemplateFile()
{
    const QString copied = m_host->copyFileName();
    if (copied.isEmpty())
        return;
    const QString collection = m_host->writableCollectionFolder(kFavourites);
    // Outside favourites mode the folder stays empty, and the check below then ends the command.
    const QString folder = m_nMode == kFavourites ? selectedCategoryFolder() : QString();
    const QString name = QFileInfo(copied).fileName();
    // Only into a category of the user's favourites, and only a file name of the plain kind.
    if (folder.isEmpty() || !templates::isDirectlyInside(collection, folder)
        || !templates::isPlainName(name))
        return;
    QString destination = QDir(folder).filePath(name);
    m_host->setPasteFileName(destination);
    // Pasting into the category the file was copied from would copy it onto itself, so a new name
    // is made from the "Copy of" pattern, without a question. The comparison ignores case, so a
    // path that differs only in case counts as the same file.
    if (QDir::cleanPath(copied).compare(destination, Qt::CaseInsensitive) == 0) {
        destination = templates::copyDestination(folder, name,
                                                 Strings::localized(QStringLiteral("Copy of %@")));
        m_host->setPasteFileName(destination);
    } else if (platform::Fs::exists(destination, platform::LinkMode::NoFollow)
               && !askYesNo(QStringLiteral("IDS_TITLE_REPLACE_TEMPLATE"),
                            QStringLiteral("IDS_FILE_OVERWRITE_MSG"), name)) {
        return;
    }
    QString error;
    if (!templates::copyTemplateFile(copied, destination, folder, &error))
        showError(QStringLiteral("IDS_TEMPLATE_COPY_FAILED"));
    // The list is refilled after a failed copy as well, so it shows what the folder really
    // contains.
    fillFolderData();
}

void QUBTemplateController::deleteTemplateFile()
{
    // Deletion is limited to template files directly inside a category of the writable favourites.
    // Any other path, including a supplied template's, or another extension ends the command
    // silently before the question.
    const QString category = categoryOfFile(m_host->writableCollectionFolder(kFavourites),
                                            m_szFileName);
    if (category.isEmpty()
        || platform::Fs::extensionOf(m_szFileName)
                .compare(QLatin1String(templates::kExtension), Qt::CaseInsensitive)
            != 0)
        return;
    if (!askYesNo(QStringLiteral("IDS_TITLE_DELETE_TEMPLATE"),
                  QStringLiteral("IDS_ALDATA_LCTRL_DELETE")))
        return;
    // Tested after the question, since the file may have gone while the dialog was open. With
    // NoFollow a symbolic link does not count as a regular file and is left alone.
    if (platform::Fs::isRegularFile(m_szFileName, platform::LinkMode::NoFollow))
        QFile::remove(m_szFileName);
    // Cleared so that no later command works on the path of the deleted file.
    m_szFileName.clear();
    fillFolderData();
}

void QUBTemplateController::onAddToCatClk()
{
    if (!m_host->pageOpen())
        return;
    // In templates mode, or with the new-category entry chosen, there is no category to save into,
    // and the command only activates the page view.
    if (m_nMode == kFavourites && !isNewCategoryEntry(m_cmb_Cat->currentIndex())) {
        QString typed;
        if (m_nameDialog->runModal(Strings::localized(QStringLiteral("IDS_ALDATA_BTN_ADDTOFAV2")),
                                   &typed)) {
            const QString folder = selectedCategoryFolder();
            // chkFile() makes the file name from the typed text and the extension. Both the typed
            // text and the result must pass isPlainName() below, so a name that would lead out of
            // the category is refused with a message.
            const QString file = templates::chkFile(
                typed, Strings::localized(QStringLiteral("IDS_TEMPLATEFILE_EXT")));
            const QString collection = m_host->writableCollectionFolder(kFavourites);
            if (!templates::isPlainName(typed) || !templates::isPlainName(file) || folder.isEmpty()
                || !templates::isDirectlyInside(collection, folder)) {
                showError(QStringLiteral("IDS_TEMPLATE_BADNAME"));
            } else {
                const QString path = QDir(folder).filePath(file);
                // The question comes only when the name is taken. With NoFollow a link counts as
                // taken even if its target is missing. Answering No saves nothing and leaves the
                // list as it is.
                if (!platform::Fs::exists(path, platform::LinkMode::NoFollow)
                    || askYesNo(QStringLiteral("IDS_TITLE_REPLACE_FAVOURITE"),
                                QStringLiteral("IDS_ALDATA_MSG1"))) {
                    if (!m_host->saveTemplate(path))
                        showError(QStringLiteral("IDS_TEMPLATE_SAVE_FAILED"));
                    fillFolderData();
                }
            }
        }
    }
    // Reached after a save, a refusal and a cancelled dialog alike; only the missing page at the
    // top skips it.
    m_host->activatePageView(true);
}
