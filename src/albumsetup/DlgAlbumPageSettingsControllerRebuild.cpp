// The album settings dialog's OK: the questions, then the rebuild of the open album (cover and
// inner pages added or deleted, the new type's settings, every page re-laid to its new size, the
// storyboard and the album file).
#include "albumsetup/DlgAlbumPageSettingsController.h"

#include "albumsetup/AlbumPageOperations.h"
#include "albumsetup/AlbumSettingsHost.h"
#include "albumsetup/AlbumSettingsPlan.h"
#include "albumsetup/AlbumSetupLog.h"
#include "albumsetup/ConfigText.h"
#include "albumsetup/NewAlbumChoices.h"
#include "albumsetup/NewAlbumCreation.h"

#include "QUBArchiving/CAlbumManager.h"
#include "platform/Alert.h"
#include "platform/Strings.h"
#include "thumbctrl/ThumbCache.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

QString settingsValue(const ConfigRecord& record, const char* key)
{
    return record.value(QLatin1String(key));
}

// Asks before the plan deletes pages: the question names the pages whose work goes, by the
// numbers the user sees now, and the kept last page that takes the new last number (so that no
// number seems to vanish unasked). True to go on.
bool confirmLostPages(const CAlbumManager& album, const albumsetup::PagePlan& plan, int newPages)
{
    const std::optional<albumsetup::LostPages> lost = albumsetup::lostPages(
        plan, newPages, [&album](int file) {
            // A book of single pages counts its pages after the cover, as its page count does.
            if (!album.isPanaromic() && album.hasCoverPage())
                return file == 0 ? std::make_pair(0, 0) : std::make_pair(file, file);
            const std::optional<std::pair<int, int>> numbers = album.pageNumbersOf(file);
            if (!numbers)
                return std::make_pair(0, 0);
            return std::make_pair(numbers->first, std::max(numbers->first, numbers->second));
        });
    if (!lost)
        return true;
    std::vector<platform::Strings::Arg> numbers{QString::number(lost->first),
                                                QString::number(lost->last)};
    const bool moves = lost->movedFrom != 0;
    if (moves) {
        numbers.emplace_back(QString::number(lost->movedFrom));
        numbers.emplace_back(QString::number(lost->movedTo));
    }
    return platform::Alert::question(QStringLiteral("IDS_ALBUM_SETTINGS_TITLE"),
                                     moves ? QStringLiteral("IDS_DELETE_PAGES_LAST_KEPT_MSG")
                                           : QStringLiteral("IDS_DELETE_PAGES_MSG"),
                                     std::move(numbers))
               .withButtons(QStringLiteral("Ok"), QStringLiteral("Cancel"))
               .run()
        != platform::Alert::AlternateReturn;
}

void showCompatibilityAlert(const QString& text)
{
    platform::Alert::error(text).run();
}

} // namespace

const ConfigRecord* DlgAlbumPageSettingsController::chosenRecord() const
{
    const QList<ConfigRecord>& records = m_config.albumArray();
    if (records.isEmpty())
        return nullptr;
    const int index = albumsetup::NewAlbumChoices(m_config).albumDescribed(
        otlPopUpBtnAlbumType->currentText());
    return &records.at(index >= 0 ? index : records.size() - 1);
}

void DlgAlbumPageSettingsController::onBtnOKClicked()
{
    CAlbumManager* album = m_host.album();
    if (!album) {
        finish();
        return;
    }
    const auto reads0 = [](const QLineEdit* field) {
        return albumsetup::configFloat(field->text()) == 0.0f;
    };
    if (album->hasCoverPage() && (reads0(otlTxtCoverPageWidth) || reads0(otlTxtCoverPageHeight))) {
        const int answer = platform::Alert::question(QStringLiteral("IDS_ALBUM_SETTINGS_TITLE"),
                                                     QStringLiteral("DS_COVER_PAGE_LOST1"))
                               .run();
        if (answer != platform::Alert::DefaultReturn) {
            finish();
            return;
        }
    }

    otlLoadProgress->show();
    m_host.setChangePagePropertiesIsRunning(true);
    const auto stopWithoutChange = [this] {
        otlLoadProgress->hide();
        m_host.setChangePagePropertiesIsRunning(false);
        finish();
    };

    const ConfigRecord* chosen = chosenRecord();
    if (!chosen) {
        stopWithoutChange();
        return;
    }
    const ConfigRecord& record = *chosen;
    const QString title = otlPopUpBtnAlbumType->currentText();
    const int start = albumsetup::configInt(settingsValue(record, "StartPage"));
    const bool newPanoramic = albumsetup::configInt(settingsValue(record, "AlbumRepresentation"))
        == 0;
    const int newPages = albumsetup::configInt(otlPopNoOfPages->currentText());
    const QString newStyle = otlPopCoverStyle->currentText();
    const QString styleName = album->getCoverPageStyle().section(QLatin1Char(';'), 1, 1);
    const bool firstRight = album->isFirstPagePosInRight();
    const bool panoramic = album->isPanaromic();
    const int curPages = album->noOfPages();

    if (album->albumType() == title && newPages == curPages && styleName == newStyle) {
        stopWithoutChange();
        return;
    }
    // An incompatible type leaves the album untouched and the dialog open for another choice;
    // nothing is being rebuilt while the user reads why. It is told before being asked to
    // confirm a page deletion that could not happen.
    const bool representationDiffers = newPanoramic != panoramic;
    if (representationDiffers || firstRight != (start != 0)) {
        otlLoadProgress->hide();
        m_host.setChangePagePropertiesIsRunning(false);
        showCompatibilityAlert(
            representationDiffers
                ? QStringLiteral(
                    "1219: The selected page representation is not supported by this album type.")
                : QStringLiteral(
                    "1219: The selected start position is not supported by this album type."));
        return;
    }
    // A type that offers no page count would leave an album without pages.
    if (newPages <= 0) {
        stopWithoutChange();
        return;
    }
    const bool newHasCover = albumsetup::configFloat(settingsValue(record, "CoverPageWidth")) != 0
        && albumsetup::configFloat(settingsValue(record, "CoverPAgeHeight")) != 0;
    const albumsetup::PagePlan plan = albumsetup::planPageChanges(
        {curPages, panoramic, firstRight, album->hasCoverPage()},
        {newPages, newPanoramic, start != 0, newHasCover});
    if (newPages < curPages && !confirmLostPages(*album, plan, newPages)) {
        stopWithoutChange();
        return;
    }
    rebuildAlbum(record, plan, newPages, title);
}

void DlgAlbumPageSettingsController::rebuildAlbum(const ConfigRecord& record,
                                                  const albumsetup::PagePlan& plan, int newPages,
                                                  const QString& title)
{
    CAlbumManager& album = *m_host.album();
    album.setReExportFlag(true);
    m_host.closePageDocuments(plan.before);

    albumsetup::IAlbumPageOperations* operations = m_host.pageOperations();
    const auto deletePage = [&](int index) {
        if (operations) {
            operations->deletePage(index);
            return;
        }
        album.deletePage(index);
        album.saveProject();
    };
    const auto run = [&](const albumsetup::PageStep& step) {
        if (step.kind == albumsetup::PageStep::Kind::Delete)
            deletePage(step.index);
        else
            makeNewPage(step.index);
    };
    // A cover goes or comes first; the new page count holds from the inner pages on.
    qsizetype next = 0;
    if (plan.cover != albumsetup::CoverChange::None && !plan.steps.isEmpty())
        run(plan.steps.at(next++));
    album.setNoOfPages(newPages);
    for (; next < plan.steps.size(); ++next)
        run(plan.steps.at(next));

    setNewAlbumSettings(record, title);

    // The page thumbnails cached for the page folder show the pages as they were.
    const QString thumbs = thumbctrl::ThumbCache::CacheFileBase(
        album.get_LBM_ParentPath() + QLatin1Char('/') + album.getProjectName(),
        QStringLiteral("_thumbs"));
    if (!thumbs.isEmpty()) {
        QFile::remove(thumbs + QStringLiteral(".idx"));
        QFile::remove(thumbs + QStringLiteral(".ctl"));
    }

    relayPages(plan.after);
    m_host.setChangePagePropertiesIsRunning(false);
    showStoryboard(album.getNoOfAlbumPages());
    if (!album.saveProject())
        qCWarning(lcAlbumSetup) << "The album file could not be written:"
                                << album.get_LBM_FilePath();
    otlLoadProgress->hide();
    m_host.openPage(0);
    m_host.refreshStoryBoard();
    finish();
}

void DlgAlbumPageSettingsController::makeNewPage(int index)
{
    CAlbumManager& album = *m_host.album();
    m_host.setIsNew(true);
    m_host.setCurrentAlbIdx(index);
    if (!m_host.makePageFile(index)) {
        qCWarning(lcAlbumSetup) << "No page document for the new page" << index;
        return;
    }
    m_host.showStoryboardPage(album.getPagePath(index, m_host.getPageExt()), index);
    album.setActivePg(index, false);
}

void DlgAlbumPageSettingsController::relayPages(int count)
{
    CAlbumManager& album = *m_host.album();
    const albumsetup::AlbumShape shape{album.noOfPages(), album.isPanaromic(),
                                       album.isFirstPagePosInRight(), album.hasCoverPage()};
    const int pages = std::min(count, album.getNoOfAlbumPages());
    for (int i = 0; i < pages; ++i) {
        m_host.setCurrentAlbIdx(i);
        m_creation.sizePageAt(album, shape, i, album.spineWidth());
        m_host.setIsNew(false);
        if (!m_host.relayPage(i))
            qCWarning(lcAlbumSetup) << "The page" << i << "could not be re-laid";
    }
}

void DlgAlbumPageSettingsController::showStoryboard(int count)
{
    CAlbumManager& album = *m_host.album();
    m_host.clearStoryboardPages();
    const QString extension = m_host.getPageExt();
    for (int i = 0; i < count; ++i) {
        m_host.showStoryboardPage(album.getPagePath(i, extension), i);
        album.setActivePg(i, false);
    }
}

void DlgAlbumPageSettingsController::setNewAlbumSettings(const ConfigRecord& record,
                                                         const QString& albType)
{
    CAlbumManager* album = m_host.album();
    if (!album)
        return;
    // Lengths take the creation's rules, so that an album keeps the sizes it was made with when
    // only its cover style changes.
    m_creation.applyAlbumTypeSettings(*album, record, otlPopNoOfPages->currentIndex(), albType);
    m_creation.applyRecordSizes(*album, record);
    CPageSettings& page = album->getPageSettings();
    album->setHasCoverPage(page.coverPageWidth() != 0.0f && page.coverPageHeight() != 0.0f);
    const QList<albumsetup::CoverStyleChoice> styles = albumsetup::NewAlbumChoices::coverStyles(
        settingsValue(record, "CoverStyle"));
    QString entry;
    for (const albumsetup::CoverStyleChoice& style : styles) {
        if (style.name == otlPopCoverStyle->currentText()) {
            entry = style.entry;
            break;
        }
    }
    if (entry.isEmpty() && !styles.isEmpty())
        entry = styles.last().entry;
    page.setCoverPageStyle(entry);
    // The cover type belongs to the album type chosen.
    page.setCoverPageType(settingsValue(record, "CoverType"));
}
