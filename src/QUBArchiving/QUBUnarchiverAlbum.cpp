// Reading the album file into a new album. Names from the file become file names, so the album is
// refused unless every page and project name is one plain path component.
#include "QUBArchiving/QUBUnarchiver.h"

#include "QUBArchiving/AlbumHost.h"
#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBArchiver.h"
#include "QUBArchiving/XmlFile.h"
#include "QUBArchiving/XmlText.h"

#include "effects/AppServices.h"

#include "platform/Alert.h"
#include "platform/Fs.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

using namespace archiving::xmltext;

namespace {

// The alert of an album that cannot be opened.
void refuseAlbum()
{
    platform::Alert::error(QStringLiteral("IDS_ERR_OPENALBUM")).run();
}

// Keeps "no text" apart from a number: a null element or one without text gives nullopt, which
// lets callers leave the album's value alone, while text that is there is parsed and does replace
// it.
std::optional<int> intOf(const TiXmlElement* elem)
{
    const auto value = text(elem);
    return value ? std::optional<int>(parseInt(*value)) : std::nullopt;
}

std::optional<double> floatOf(const TiXmlElement* elem)
{
    const auto value = text(elem);
    return value ? std::optional<double>(parseFloat(*value)) : std::nullopt;
}

std::optional<QString> stringOf(const TiXmlElement* elem)
{
    const auto value = text(elem);
    if (!value)
        return std::nullopt;
    return QString::fromUtf8(value->data(), qsizetype(value->size()));
}

// A decimal fraction cut toward zero, kept within the integers.
int truncated(double value)
{
    // NaN has to be caught first: clamp would pass it through, and converting it to int is
    // undefined.
    if (std::isnan(value))
        return 0;
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    // Clamping comes before the cast because converting an out-of-range double to int is
    // undefined. 12.9 gives 12, -12.9 gives -12 and 1e12 gives 2147483647.
    return int(std::trunc(std::clamp(value, low, high)));
}

// The settings of a group whose first child is read whatever its name and whose other settings
// are found after that child by name.
class SettingGroup {
public:
    explicit SettingGroup(const TiXmlElement* group)
    {
        // FirstChild answers a node of any kind, so when a comment or text stands ahead of the
        // first element, ToElement gives null and the group counts as not valid.
        const TiXmlNode* firstNode = group ? group->FirstChild() : nullptr;
        m_first = firstNode ? firstNode->ToElement() : nullptr;
    }
    bool valid() const { return m_first != nullptr; }
    const TiXmlElement* first() const { return m_first; }
    // The search begins behind the first child, so that child cannot be found by its own name; use
    // first() for it. A name that is not there gives null, which the readers take as "keep the
    // value".
    const TiXmlElement* operator[](const char* name) const { return nextSibling(m_first, name); }

private:
    const TiXmlElement* m_first = nullptr;
};

void readPageSettings(const TiXmlElement* elem, CAlbumManager& album)
{
    const SettingGroup settings(elem);
    if (!settings.valid())
        return;
    // The first child is taken as the DPI whatever its name. Here and below a setter runs only
    // when there is something to read, so a missing setting leaves the new album's own value.
    if (const auto dpi = intOf(settings.first()))
        album.setDPI(*dpi);
    const auto readInt = [&settings](const char* name, auto setter) {
        if (const auto value = intOf(settings[name]))
            setter(*value);
    };
    const auto readString = [&settings](const char* name, auto setter) {
        if (const auto value = stringOf(settings[name]))
            setter(*value);
    };
    readInt("Unit", [&](int v) { album.setAlbumUnit(v); });
    readInt("Height", [&](int v) { album.setAlbumHeight(v); });
    readInt("Width", [&](int v) { album.setAlbumWidth(v); });
    // The left margin is parsed as a decimal and cut toward zero, so 12.7 becomes 12; the other
    // sizes of this group are parsed as whole numbers.
    if (const auto margin = floatOf(settings["LeftMargin"]))
        album.setAlbumLeftMargin(truncated(*margin));
    readInt("TopMargin", [&](int v) { album.setAlbumTopMargin(v); });
    readInt("OutlineSize", [&](int v) { album.setAlbumOutlineWidth(v); });
    readString("PageDesc", [&](const QString& v) { album.setDescription(v); });
    // The element's presence is enough to replace the colour: components missing inside it become
    // 0, alpha included, rather than keeping the album's.
    if (const TiXmlElement* color = settings["OutlineColor"])
        album.setAlbumOutlineColor(QUBUnarchiver::getColorFromElement(color));
    readInt("CoverPageWidth", [&](int v) { album.setCoverPageWidth(v); });
    readInt("CoverPageHeight", [&](int v) { album.setCoverPageHeight(v); });
    readInt("CoverPageLeftMargin", [&](int v) { album.setCoverPageLeftMargin(v); });
    readInt("CoverPageTopMargin", [&](int v) { album.setCoverPageTopMargin(v); });
    readInt("CoverPageCenterMargin", [&](int v) { album.setCenterMargin(v); });
    readString("CoverPageStyle", [&](const QString& v) { album.setCoverPageStyle(v); });
    readString("CoverPageType", [&](const QString& v) { album.setCoverPageType(v); });
    if (const TiXmlElement* cover = settings["IsCoverPage"])
        album.setIsCoverPage(QUBUnarchiver::getBoolFromElement(cover));
    readString("AlbumCode", [&](const QString& v) { album.setAlbumCode(v); });
}

// Whether two paths name the same existing folder.
bool sameFolder(const QString& a, const QString& b)
{
    std::error_code error;
    // This compares what the paths lead to, not their spelling. The overload with an error code
    // does not throw, and a folder that does not exist sets the code and so counts as different.
    return std::filesystem::equivalent(QFile::encodeName(a).toStdString(),
                                       QFile::encodeName(b).toStdString(), error)
        && !error;
}

// The project path is the folder the file lies in, so an album folder that was moved is found
// where it lies now. The stored text is kept where it names that same folder in other letter case.
QString projectPath(const std::optional<QString>& stored, const QString& folder)
{
    // Both tests are needed. Paths that differ only in letter case can be two folders on a
    // case-sensitive disk, and two quite different spellings can reach one folder through a link.
    // The text comparison comes first, so the disk is asked only about a near match.
    if (stored && stored->compare(folder, Qt::CaseInsensitive) == 0 && sameFolder(*stored, folder))
        return *stored;
    return folder;
}

void readProjectSettings(const TiXmlElement* elem, CAlbumManager& album, const QString& folder)
{
    const SettingGroup settings(elem);
    if (!settings.valid()) {
        // The folder is set even when the group holds nothing to read, so the project path does
        // not hang on these settings.
        album.setProjPath(folder);
        return;
    }
    // The first child is the project name whatever its element is called. Without text the name is
    // set to empty instead of being left alone, and pagesStayInTheProject judges the result later.
    album.setProjName(stringOf(settings.first()).value_or(QString()));
    album.setProjPath(projectPath(stringOf(settings["Path"]), folder));
    // A flag element that is there with any text but "true", or with none, sets false; only a
    // missing element keeps the album's value. Numbers differ: readFloat needs text before it sets
    // anything.
    const auto readBool = [&settings](const char* name, auto setter) {
        if (const TiXmlElement* e = settings[name])
            setter(QUBUnarchiver::getBoolFromElement(e));
    };
    const auto readFloat = [&settings](const char* name, auto setter) {
        if (const auto value = floatOf(settings[name]))
            setter(float(*value));
    };
    readBool("FirstPagePos", [&](bool v) { album.setAlbumFirstPgPosition(v); });
    readBool("IsPanaromic", [&](bool v) { album.setIsPanaromic(v); });
    if (const auto pages = intOf(settings["NoOfPages"]))
        album.setNoOfPages(*pages);
    if (const auto copies = intOf(settings["NoOfCopies"]))
        album.setNoOfCopies(*copies);
    readFloat("SpineWidth", [&](float v) { album.setSpineWidth(v); });
    readFloat("BindWidth", [&](float v) { album.setBindWidth(v); });
    if (const auto type = stringOf(settings["AlbumType"]))
        album.setAlbumType(*type);
    readFloat("JPEGQuality", [&](float v) { album.setfJPEGQuality(v); });
    readFloat("BarCodeX", [&](float v) { album.setBarCodeX(v); });
    readFloat("BarCodeY", [&](float v) { album.setBarCodeY(v); });
    readFloat("BarCodeWidth", [&](float v) { album.setBarCodeWidth(v); });
    readFloat("BarCodeHeight", [&](float v) { album.setBarCodeHeight(v); });
    if (const auto path = stringOf(settings["BarCodePath"]))
        album.setBarCodePath(*path);
    readBool("HasCoverPage", [&](bool v) { album.setHasCoverPage(v); });
}

// Calls read(child) for every child of that name in document order.
template <typename Read>
void forEachChild(const TiXmlElement* list, const char* name, Read read)
{
    // The next sibling is looked up after read returns, so read must not remove e from its list.
    for (const TiXmlElement* e = list ? list->FirstChildElement(name) : nullptr; e;
         e = e->NextSiblingElement(name))
        read(e);
}

// When the list element is there: clear() the album's list, then add(text) for every child of
// that name that has text.
template <typename Clear, typename Add>
void readTextList(const TiXmlElement* manager, const char* listName, const char* itemName,
                  Clear clear, Add add)
{
    const TiXmlElement* list = child(manager, listName);
    if (!list)
        return;
    // Clearing before adding means that an empty list element gives an empty list, while a missing
    // one has already returned and left the list as it was.
    clear();
    forEachChild(list, itemName, [&add](const TiXmlElement* e) {
        if (const auto value = stringOf(e))
            add(*value);
    });
}

void readLists(const TiXmlElement* manager, CAlbumManager& album)
{
    readTextList(
        manager, "FileList", "FileName", [&] { album.clearFileList(); },
        [&](const QString& v) { album.getFileList().append(v); });
    // The favourites come back in the order they were stored.
    readTextList(
        manager, "FavoritePhotoList", "FavPhFileName", [&] { album.clearFavPhotoList(); },
        [&](const QString& v) { album.appendFileToFavPhotoList(v); });
    readTextList(
        manager, "UniquePhotoList", "UnqPhFileName", [&] { album.clearUniquePhotoList(); },
        [&](const QString& v) { album.getUniquePhotoList().append(v); });
    // Templates and pages go through the same call; its flag tells them apart, true here and false
    // for the page list below.
    readTextList(
        manager, "TemplateList", "TemplateFileName", [&] { album.clearTemplateList(); },
        [&](const QString& v) { album.addTailForTemplateIndication(true, v); });
    readTextList(
        manager, "PageList", "PageFileName", [&] { album.clearPageList(); },
        [&](const QString& v) { album.addTailForTemplateIndication(false, v); });
    if (const TiXmlElement* guides = child(manager, "AlbumGridLines")) {
        album.clearAlbumGridLines();
        forEachChild(guides, "AlbumGridLine", [&](const TiXmlElement* e) {
            album.addAlbumGridLine(QUBUnarchiver::getGridLineFromElem(e));
        });
    }
    if (const TiXmlElement* counts = child(manager, "NoOfPhotoList")) {
        album.clearNoofPhotosList();
        forEachChild(counts, "NoOfPhotos", [&](const TiXmlElement* e) {
            const auto index = childInt(e, "Index");
            const auto count = childInt(e, "Count");
            // A pair needs text for both its index and its count, otherwise it is skipped. An
            // index that occurs twice keeps the later count.
            if (index && count)
                album.getNoOfPhotos()[*index] = *count;
        });
    }
}

// The page dictionary holds exactly the keys 0 to n-1, and every page file the names make lies
// in the project's folder of pages, one file per page.
bool pagesStayInTheProject(const CAlbumManager& album)
{
    QSet<QString> names;
    // The project name becomes a folder in every page path, so it is tested first, and also for an
    // album without pages.
    if (!CActiveAlbumPage::isValidPageName(album.getProjectName()))
        return false;
    const auto& pages = album.getActiveAlbumPages();
    // Keys are unique and sorted, so with n entries a first key of 0 and a last key of n-1 leave
    // no room for a gap. Keys 0, 1 and 3 with a page count of 3 fail, because the last key would
    // have to be 2.
    if (!pages.empty()
        && (pages.begin()->first != 0 || pages.rbegin()->first != album.getNoOfAlbumPages() - 1))
        return false;
    // This path and the page paths below are both cleaned of dots and doubled slashes, as they are
    // compared as plain text.
    const QString pageFolder = QDir::cleanPath(album.get_LBM_ParentPath() + QLatin1Char('/')
                                               + album.getProjectName());
    for (const auto& [index, page] : pages) {
        // Two pages of one name would share a file, and saving one would overwrite the other.
        if (!CActiveAlbumPage::isValidPageName(page->getAlbumPageName())
            || names.contains(page->getAlbumPageName()))
            return false;
        names.insert(page->getAlbumPageName());
        const QString pagePath = QDir::cleanPath(album.getPagePath(index, QString()));
        // The parent must be the page folder itself, neither above nor below it. With the page
        // folder /a/P, a path that cleans to /a/x has the parent /a and the album is refused.
        if (QFileInfo(pagePath).path() != pageFolder)
            return false;
    }
    return true;
}

// A new page takes the name of the last page number, so that number must lie beyond every page
// name the album already holds: otherwise a new page would take an existing page's file.
void keepPageNamesUnique(CAlbumManager& album)
{
    // The fixed part of a page name is won by cutting the number's text off the end of page 0's
    // name. If that name were P000 and its number 000, the prefix would be P.
    const QString prefix = CAlbumManager::getPageName(0).chopped(
        CAlbumManager::getPageIndex(0).size());
    for (const auto& [index, page] : album.getActiveAlbumPages()) {
        const QString name = page->getAlbumPageName();
        if (!name.startsWith(prefix))
            continue;
        // toInt leaves this false for an empty rest, for other characters and for a number too
        // large for int, so such names have no say in the last page number.
        bool isNumber = false;
        const int number = name.mid(prefix.size()).toInt(&isNumber);
        // The number is only raised. With a stored 3 and pages numbered 5 and 12 it goes to 5 and
        // then 12; a stored 20 would stay.
        if (isNumber && number > album.getLastPageNo())
            album.setLastPageNo(number);
    }
}

} // namespace

std::shared_ptr<GridLine> QUBUnarchiver::getGridLineFromElem(const TiXmlElement* elem)
{
    if (!elem)
        return nullptr;
    auto guide = std::make_shared<GridLine>();
    // The lock is kept as the number 1 or 0; an element with text other than "true" unlocks the
    // guide.
    if (const TiXmlElement* e = child(elem, "GridLock"))
        guide->setGridLineLock(getBoolFromElement(e) ? 1 : 0);
    if (const auto direction = childInt(elem, "GridDirection"))
        guide->setGirddLine_Direction(*direction);
    // A point or rectangle is replaced as a whole: a coordinate missing inside its element becomes
    // 0 and does not keep the guide's value.
    if (const TiXmlElement* e = child(elem, "StartPoint"))
        guide->setGirddLine_Start_Point(getPointFromElement(e));
    if (const TiXmlElement* e = child(elem, "EndPoint"))
        guide->setGirddLine_End_Point(getPointFromElement(e));
    if (const TiXmlElement* e = child(elem, "GridRect"))
        guide->setGirddLineRect(getRectFromElem(e));
    return guide;
}

void QUBUnarchiver::setActiveAlbumPage(const TiXmlElement* elem, CAlbumManager* album)
{
    if (!elem || !album)
        return;
    forEachChild(elem, "AlbumPage", [album](const TiXmlElement* pageElem) {
        const auto index = childInt(pageElem, "Index");
        const TiXmlElement* details = child(pageElem, "PgDtls");
        if (!index || !details)
            return;
        auto page = std::make_unique<CActiveAlbumPage>();
        if (const TiXmlElement* name = child(details, "AlbumPageName")) {
            page->setAlbumPageName(stringOf(name).value_or(QString()));
            // The flag is searched for among the siblings behind the name element, so it is not
            // read when the name is absent or comes after it.
            if (const TiXmlElement* apply = nextSibling(name, "ApplyAlbumMngrStngs"))
                page->setApplyAlbumManagerSettings(getBoolFromElement(apply));
        }
        forEachChild(child(details, "ActivePageGridLines"), "ActivePageGridLine",
                     [&page](const TiXmlElement* e) {
                         page->addActivePageGridLine(getGridLineFromElem(e));
                     });
        // The dictionary takes ownership of the page. A second page with the same index replaces
        // the first, which is destroyed here.
        album->getActiveAlbumPages()[*index] = std::move(page);
    });
}

std::unique_ptr<CAlbumManager> QUBUnarchiver::unarchiveAlbum(const char* path)
{
    if (!path)
        return nullptr;
    return readAlbumFile(QString::fromUtf8(path), true);
}

bool QUBUnarchiver::isAlbumFile(const QString& path)
{
    // The whole album is read and then dropped, so the answer rests on the same checks as opening
    // it and costs the same reading.
    return QUBUnarchiver().readAlbumFile(path, false) != nullptr;
}

std::unique_ptr<CAlbumManager> QUBUnarchiver::readAlbumFile(const QString& filePath, bool opening)
{
    // TinyXML applies its white-space setting while it parses, so this has to come before the
    // load.
    initXmlLibrary();
    // Both callers share each check below; only the alert depends on opening, while the log
    // warnings are written either way.
    const auto refuse = [opening] {
        if (opening)
            refuseAlbum();
    };
    // Never a pipe or a device: reading one could block or never end.
    if (!platform::Fs::isRegularFile(filePath))
        return nullptr;
    TiXmlDocument xml;
    QString reason;
    const archiving::xmlfile::Load loaded = archiving::xmlfile::load(filePath, xml, &reason);
    if (loaded == archiving::xmlfile::Load::CannotOpen)
        return nullptr;
    // A damaged file (not well-formed, nested too deep, or without any element) is not an album:
    // the user is told rather than shown nothing.
    if (loaded != archiving::xmlfile::Load::Loaded || !xml.RootElement()) {
        qWarning() << "Album file" << filePath << "is not well-formed:"
                   << (loaded == archiving::xmlfile::Load::Loaded
                           ? QStringLiteral("no root element")
                           : reason);
        refuse();
        return nullptr;
    }
    // These three levels are found by position, not by name: the root, its first element, and that
    // one's first element, which has to hold the album id.
    const TiXmlElement* root = xml.FirstChildElement();
    const TiXmlElement* manager = root ? root->FirstChildElement() : nullptr;
    const TiXmlElement* albumID = manager ? manager->FirstChildElement() : nullptr;
    if (!albumID)
        return nullptr;
    // An id element without text gives nullopt, which equals no number, so it is refused like a
    // wrong id.
    if (intOf(albumID) != QUBArchiver::kAlbumID) {
        refuse();
        return nullptr;
    }

    auto album = std::make_unique<CAlbumManager>();
    if (const auto version = childInt(manager, "Version"))
        album->setVersion(*version);
    readPageSettings(child(manager, "PageSetting"), *album);
    // The name and path set here, and the pages read next, are what pagesStayInTheProject tests,
    // so both steps must come before that check.
    readProjectSettings(child(manager, "ProjectSetting"), *album,
                        QFileInfo(filePath).absolutePath());
    setActiveAlbumPage(child(manager, "ActiveAlbumPages"), album.get());
    readLists(manager, *album);
    if (const auto count = childInt(manager, "NoOfPhotosInAlbum"))
        album->setNoOfPhotos(*count);
    // The stored number is a lower bound that keepPageNamesUnique may raise, so it must be set
    // before that call; set afterwards, it could fall back to the number of an existing page.
    if (const auto number = childInt(manager, "LastPageNo"))
        album->setLastPageNo(*number);
    if (const TiXmlElement* e = child(manager, "shouldReExport"))
        album->setReExportFlag(getBoolFromElement(e));
    // The album is still held only by this method, so refusing it here destroys it and the caller
    // never sees one partly accepted.
    if (!pagesStayInTheProject(*album)) {
        qWarning() << "Album file" << filePath << "names a page or project outside its folder";
        refuse();
        return nullptr;
    }
    keepPageNamesUnique(*album);
    // Without opening the host is not even asked for, which keeps isAlbumFile from touching the
    // dialog. With no host the album is still returned, and only the dialog's sizes stay as they
    // were.
    const auto albumHost = opening ? AlbumHostServices::host() : nullptr;
    if (albumHost && !albumHost->importPages()) {
        if (const auto width = childInt(manager, "PageWidth"))
            albumHost->setDialogPageWidth(*width);
        if (const auto height = childInt(manager, "PageHeight"))
            albumHost->setDialogPageHeight(*height);
    }
    return album;
}
