// An album made as File > New Album makes one, from a format of the album configuration beside
// the programs: its page count, page sizes, cover and spreads, its folder among the new albums.
// Each page file holds photos (taken in turn) inside its margins, one per page of a spread. For
// runs of the designer by hand and for the guide's pictures.
#pragma once

#include "AlbumMaker.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBArchiver.h"
#include "albumsetup/AlbumSizing.h"
#include "albumsetup/CConfigAlbumData.h"
#include "albumsetup/NewAlbumChoices.h"
#include "albumsetup/NewAlbumCreation.h"
#include "effects/services/IFillPattern.h"
#include "export/ExportInstall.h"
#include "export/ExportParts.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageview/document/QUBDocument.h"
#include "platform/Fs.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace jorv::test::albummaker {

// The designer around the creation, as far as the page files need it: the page being made is
// the current page while its size is worked out, and its file is written with the photos.
class NewAlbumPagesHost : public albumsetup::INewAlbumHost {
public:
    explicit NewAlbumPagesHost(QStringList photos)
        : m_photos(std::move(photos))
    {
    }

    albumsetup::NewAlbumCreation* creation = nullptr;
    bool written = true;

    CAlbumManager& takeAlbum(std::unique_ptr<CAlbumManager> album) override
    {
        m_album = std::move(album);
        return *m_album;
    }
    CAlbumManager* album() const override { return m_album.get(); }
    int currentAlbIdx() const override { return m_index; }
    bool makePageFile(const pageview::NewPageOpening& opening, int /*pageCnt*/) override
    {
        m_index = opening.index;
        if (creation)
            creation->calculatePageDimensions();
        if (opening.isNew)
            m_album->insertDocument(m_index, nullptr, true);
        else
            m_album->addActiveDoc(nullptr, m_index);
        written = writePage() && written;
        return true;
    }
    void showStoryboardPage(const QString&, int) override {}
    void switchOfDualPageMode() override {}
    void refreshRedIndicatorsCtrlForTemplate() override {}
    int rulerUnitMode() const override { return 2; }
    void setRulerFromCenter(bool) override {}
    void recordLastProject(const CAlbumManager&) override {}
    void setLastAlbumDetails(const QString&) override {}
    void writeAppSettings() override {}
    int getProfileInt(const QString&, const QString&, int defaultVal) override
    {
        return defaultVal;
    }
    void writeProfileInt(const QString&, const QString&, int) override {}
    QString getPageExt() const override { return QStringLiteral(".xpg"); }

private:
    // The page file of the current page: a white canvas of its size, a photo on each of its
    // pages inside the margins (on the front of a cover).
    bool writePage()
    {
        const CPageSettings& settings = m_album->getPageSettings();
        const bool cover = settings.isCoverPage();
        const platform::Size size = cover
            ? platform::Size{settings.coverPageWidth(), settings.coverPageHeight()}
            : platform::Size{double(settings.getWidth()), double(settings.getHeight())};
        const double marginX = cover ? settings.coverPageLeftMargin() : settings.getLeftMargin();
        const double marginY = cover ? settings.coverPageTopMargin() : settings.getTopMargin();
        const albumsetup::AlbumShape shape{m_album->noOfPages(), m_album->isPanaromic(),
                                           m_album->getAlbumFirstPgPosition(),
                                           m_album->hasCoverPage()};
        const bool spread = !cover && albumsetup::pageModeAt(shape, m_index) == albumsetup::kSpread;

        QUBDocument page;
        auto canvas = std::make_shared<CCanvasData>();
        canvas->setCanvasSize(size);
        canvas->setDPI(m_album->getDPI());
        canvas->setPatternTypeForFill(IFillPattern::kSolid);
        canvas->setPatternArgumentForFill(platform::Color(1.0, 1.0, 1.0, 1.0));
        page.setCanvasData(canvas);
        if (!m_photos.isEmpty()) {
            // A cover wraps the book: its photo goes on the front, the right half.
            const int parts = spread || cover ? 2 : 1;
            const double partWidth = size.width / parts;
            for (int part = cover ? 1 : 0; part < parts; ++part) {
                const platform::Rect area(-size.width / 2 + part * partWidth + marginX,
                                          -size.height / 2 + marginY, partWidth - 2 * marginX,
                                          size.height - 2 * marginY);
                auto photo = std::make_shared<CPaintPhoto>(area);
                const QString& file = m_photos[m_next++ % m_photos.size()];
                photo->setPhotoFileName(file);
                page.Add(photo, false);
                // Booked in the album's list of used files, as the designer books a photo it
                // places.
                m_album->addToFileList(file, true);
            }
        }
        // Written as the page document writes it: its text and the thumbnail the storyboard
        // shows.
        const QString path = m_album->getPagePath(m_index, getPageExt());
        std::optional<QByteArray> bytes = QUBArchiver().pageText(&page.archiveDocument());
        if (!bytes)
            return false;
        if (const auto thumbnail = page.makePageThumbnail(path))
            *bytes += page.thumbTrailer(*thumbnail, std::uint64_t(bytes->size()));
        return platform::Fs::writeFileAtomically(path, *bytes);
    }

    QStringList m_photos;
    std::unique_ptr<CAlbumManager> m_album;
    int m_index = -1;
    qsizetype m_next = 0;
};

// The album of the format (its album type's description, as the new-album dialog shows it) with
// the page count (one the format offers; 0 takes the one the dialog preselects) and its first
// cover style: the album file's path, or an empty text when the format is unknown or a file
// could not be written.
inline QString makeNewAlbum(const QString& format, int pageCount, const QStringList& photos)
{
    CConfigAlbumData config;
    if (!config.loadConfigData())
        return {};
    const albumsetup::NewAlbumChoices choices(config);
    const int record = choices.albumDescribed(format);
    if (record < 0 || config.albumArray().at(record).value("Album-Description") != format)
        return {};
    const ConfigRecord& type = config.albumArray().at(record);
    const QStringList counts = albumsetup::NewAlbumChoices::pageCounts(type.value("NoOfPage"));
    const int countIndex = pageCount == 0
        ? albumsetup::NewAlbumChoices::preselectedPageCount(counts)
        : int(counts.indexOf(QString::number(pageCount)));
    if (countIndex < 0 || countIndex >= counts.size())
        return {};
    const auto styles = albumsetup::NewAlbumChoices::coverStyles(type.value("CoverStyle"));

    // The pages' thumbnails are drawn as the designer draws them.
    ExportParts parts;
    exportlib::installExport(parts);
    struct Uninstall {
        ~Uninstall() { exportlib::uninstallExport(); }
    } uninstall;
    NewAlbumPagesHost host(photos);
    albumsetup::NewAlbumCreation creation(config, host);
    host.creation = &creation;
    // The album file carries the content size the creation takes from the format.
    const ScopedAlbumHost contentSize(std::make_shared<ContentSizeHost>(
        [&creation] { return QSize(creation.getPageWidth(), creation.getPageHeight()); }));
    if (!creation.fillConfigData({format, counts.at(countIndex), countIndex,
                                  styles.isEmpty() ? QString() : styles.front().entry})
        || !host.written || host.album() == nullptr
        || !QFileInfo::exists(host.album()->get_LBM_FilePath()))
        return {};
    return host.album()->get_LBM_FilePath();
}

} // namespace jorv::test::albummaker
