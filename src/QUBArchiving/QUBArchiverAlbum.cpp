// Writing the album file: the element tree in the file's order, saved atomically.
#include "QUBArchiving/QUBArchiver.h"

#include "QUBArchiving/AlbumHost.h"
#include "QUBArchiving/CAlbumManager.h"

#include "platform/Fs.h"

#include <tinyxml.h>

#include <memory>

namespace {

// The schema the root element names; no reader looks at it.
constexpr const char* kSchemaNamespace = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kAlbumSchemaLocation = "file:///usr/share/jorv/schema/QUBMac_Album.xsd";
// The album file's text is always Unicode.
constexpr int kUnicode = 1;

// Makes the named child through addFilledChild and lets addBoolean fill it. A free function has no
// archiver of its own, so the call goes through a temporary QUBArchiver, and nothing held in an
// archiver carries over from one call to the next.
TiXmlElement* addBoolChild(TiXmlElement* parent, const char* name, bool value)
{
    return QUBArchiver::addFilledChild(
        parent, name, [value](TiXmlElement* elem) { QUBArchiver().addBoolean(elem, value); });
}

// The children follow one another in the order of these calls, so moving a call moves its element
// in the saved file.
void addPageSettings(TiXmlElement* parent, const CAlbumManager& album)
{
    QUBArchiver::addFilledChild(parent, "PageSetting", [&album](TiXmlElement* elem) {
        QUBArchiver::addIntChild(elem, "DPI", album.getDPI());
        QUBArchiver::addIntChild(elem, "Unit", album.getAlbumUnit());
        QUBArchiver::addIntChild(elem, "Height", album.getAlbumHeight());
        QUBArchiver::addIntChild(elem, "Width", album.getAlbumWidth());
        QUBArchiver::addIntChild(elem, "LeftMargin", album.getAlbumLeftMargin());
        QUBArchiver::addIntChild(elem, "TopMargin", album.getAlbumTopMargin());
        QUBArchiver::addIntChild(elem, "OutlineSize", album.getAlbumOutlineWidth());
        QUBArchiver::addStringChild(elem, "PageDesc", album.getDescription());
        QUBArchiver::addFilledChild(elem, "OutlineColor", [&album](TiXmlElement* color) {
            QUBArchiver().addColor(color, album.getAlbumOutlineColor());
        });
        // The cast to int drops any fraction the getter returns, so 210.7 would be stored as 210.
        QUBArchiver::addIntChild(elem, "CoverPageWidth", int(album.coverPageWidth()));
        QUBArchiver::addIntChild(elem, "CoverPageHeight", int(album.coverPageHeight()));
        QUBArchiver::addIntChild(elem, "CoverPageLeftMargin", album.coverPageLeftMargin());
        QUBArchiver::addIntChild(elem, "CoverPageTopMargin", album.coverPageTopMargin());
        QUBArchiver::addIntChild(elem, "CoverPageCenterMargin", album.centerMargin());
        QUBArchiver::addStringChild(elem, "CoverPageStyle", album.getCoverPageStyle());
        QUBArchiver::addStringChild(elem, "CoverPageType", album.getCoverPageType());
        addBoolChild(elem, "IsCoverPage", album.isCoverPage());
        QUBArchiver::addStringChild(elem, "AlbumCode", album.getAlbumCode());
    });
}

void addProjectSettings(TiXmlElement* parent, const CAlbumManager& album)
{
    QUBArchiver::addFilledChild(parent, "ProjectSetting", [&album](TiXmlElement* elem) {
        QUBArchiver::addStringChild(elem, "Name", album.getProjectName());
        // This is the parent path, a different value from the one archiveAlbum saves to, which
        // comes from get_LBM_FilePath.
        QUBArchiver::addStringChild(elem, "Path", album.get_LBM_ParentPath());
        addBoolChild(elem, "FirstPagePos", album.getAlbumFirstPgPosition());
        addBoolChild(elem, "IsPanaromic", album.isPanaromic());
        QUBArchiver::addIntChild(elem, "NoOfPages", album.noOfPages());
        QUBArchiver::addIntChild(elem, "NoOfCopies", album.noOfCopies());
        QUBArchiver::addFloatChild(elem, "SpineWidth", album.spineWidth(), 2);
        QUBArchiver::addFloatChild(elem, "BindWidth", album.bindWidth(), 2);
        QUBArchiver::addStringChild(elem, "AlbumType", album.albumType());
        QUBArchiver::addFloatChild(elem, "JPEGQuality", album.fJPEGQuality(), 2);
        QUBArchiver::addFloatChild(elem, "BarCodeX", album.barCodeX(), 2);
        QUBArchiver::addFloatChild(elem, "BarCodeY", album.barCodeY(), 2);
        QUBArchiver::addFloatChild(elem, "BarCodeWidth", album.barCodeWidth(), 2);
        QUBArchiver::addFloatChild(elem, "BarCodeHeight", album.barCodeHeight(), 2);
        QUBArchiver::addStringChild(elem, "BarCodePath", album.barCodePath());
        addBoolChild(elem, "HasCoverPage", album.hasCoverPage());
    });
}

// One child of the name per text, in list order.
void addTextList(TiXmlElement* parent, const char* listName, const char* itemName,
                 const QStringList& texts)
{
    // An empty list adds no items, and a text that occurs twice is written twice. The texts are
    // captured by reference, so the lambda has to run before addFilledChild returns.
    QUBArchiver::addFilledChild(parent, listName, [itemName, &texts](TiXmlElement* elem) {
        for (const QString& text : texts)
            QUBArchiver::addStringChild(elem, itemName, text);
    });
}

// Lays out everything below AlbumManager. The order of the statements is the order of the
// elements, so the local lists are gathered just before the calls that write them. The album is
// only read, and a value that has to be saved must be set on it before archiveAlbum is called.
void addAlbumContents(TiXmlElement* manager, const CAlbumManager& album)
{
    QUBArchiver::addIntChild(manager, "AlbumID", QUBArchiver::kAlbumID);
    QUBArchiver::addIntChild(manager, "UNICODE", kUnicode);
    QUBArchiver::addIntChild(manager, "Version", album.getVersion());
    addPageSettings(manager, album);
    addProjectSettings(manager, album);
    QUBArchiver::addFilledChild(manager, "ActiveAlbumPages", [&album](TiXmlElement* pages) {
        // Each page is written with its own index from the container, not a running count, so gaps
        // survive: pages 0 and 2 give Index 0 and Index 2. The structured bindings are captured by
        // name in the lambda, which needs C++20.
        for (const auto& [index, page] : album.getActiveAlbumPages()) {
            QUBArchiver::addFilledChild(pages, "AlbumPage", [index, &page](TiXmlElement* elem) {
                QUBArchiver::addIntChild(elem, "Index", index);
                QUBArchiver::addFilledChild(elem, "PgDtls", [&page](TiXmlElement* details) {
                    // The container keeps ownership and only lends the raw pointer. If the page is
                    // null, addActiveAlbumPage returns at once: Index is still written, but PgDtls
                    // gets no children.
                    QUBArchiver().addActiveAlbumPage(details, page.get());
                });
            });
        }
    });
    // The album hands out favourites by position, not as a list, so they are copied into one that
    // addTextList can take. With three favourites, positions 0 to 2 are read; with none, the loop
    // is skipped.
    QStringList favourites;
    for (int i = 0; i < album.getNoFavPhotosInAlbum(); ++i)
        favourites.append(album.getAtOfFavFileName(i));
    addTextList(manager, "FavoritePhotoList", "FavPhFileName", favourites);
    addTextList(manager, "FileList", "FileName", album.getFileList());
    addTextList(manager, "UniquePhotoList", "UnqPhFileName", album.getUniquePhotoList());
    QUBArchiver::addFilledChild(manager, "NoOfPhotoList", [&album](TiXmlElement* list) {
        // Index is the container's key and Count the value stored under it, so each pair keeps its
        // link even when the keys are not consecutive.
        for (const auto& [index, count] : album.getNoOfPhotos()) {
            QUBArchiver::addFilledChild(list, "NoOfPhotos", [index, count](TiXmlElement* elem) {
                QUBArchiver::addIntChild(elem, "Index", index);
                QUBArchiver::addIntChild(elem, "Count", count);
            });
        }
    });
    QUBArchiver::addFilledChild(manager, "AlbumGridLines", [&album](TiXmlElement* list) {
        for (int i = 0; i < album.getAlbumGridLinesCount(); ++i) {
            // The local keeps the guide alive while the lambda, which refers to it, fills the
            // element. A null guide leaves its AlbumGridLine without children, because addGridline
            // returns early.
            const auto guide = album.getGridLineObject(i);
            QUBArchiver::addFilledChild(list, "AlbumGridLine", [&guide](TiXmlElement* elem) {
                QUBArchiver().addGridline(elem, guide.get());
            });
        }
    });
    // Two lists come from one pair of getters: the flag true selects the templates and false the
    // pages. The flag must be the same in the size call and the element call of a loop, or the
    // index would run against the other list's length.
    QStringList templates;
    QStringList pages;
    for (int i = 0; i < album.getSizeForTemplateIndication(true); ++i)
        templates.append(album.getAtForTemplateIndication(true, i));
    for (int i = 0; i < album.getSizeForTemplateIndication(false); ++i)
        pages.append(album.getAtForTemplateIndication(false, i));
    addTextList(manager, "TemplateList", "TemplateFileName", templates);
    addTextList(manager, "PageList", "PageFileName", pages);
    QUBArchiver::addIntChild(manager, "NoOfPhotosInAlbum", album.getNoOfPhotosUsedInAlbum());
    QUBArchiver::addIntChild(manager, "LastPageNo", album.getLastPageNo());
    addBoolChild(manager, "shouldReExport", album.getReExportFlag());
    // The page size comes from the host, not the album. Without a host both values are written as
    // 0, so the two elements are present either way.
    const auto albumHost = AlbumHostServices::host();
    QUBArchiver::addIntChild(manager, "PageWidth", albumHost ? albumHost->dialogPageWidth() : 0);
    QUBArchiver::addIntChild(manager, "PageHeight", albumHost ? albumHost->dialogPageHeight() : 0);
}

} // namespace

// Writes the details of one page: its name, whether it follows the album manager's settings, and
// its own guides. These guides use the same addGridline as the album-wide ones, so a change there
// affects both lists.
void QUBArchiver::addActiveAlbumPage(TiXmlElement* elem, const CActiveAlbumPage* page)
{
    if (!elem || !page)
        return;
    addStringChild(elem, "AlbumPageName", page->getAlbumPageName());
    addBoolChild(elem, "ApplyAlbumMngrStngs", page->applyAlbumManagerSettings());
    addFilledChild(elem, "ActivePageGridLines", [this, page](TiXmlElement* list) {
        for (int i = 0; i < page->getPageGridLinesCount(); ++i) {
            const auto guide = page->getGridLineObject(i);
            addFilledChild(list, "ActivePageGridLine",
                           [this, &guide](TiXmlElement* g) { addGridline(g, guide.get()); });
        }
    });
}

// Shared by the album's guides and each page's guides. The lock is kept as an integer in the guide
// but stored as a flag, so 1 and 2 both become true and only 0 becomes false.
void QUBArchiver::addGridline(TiXmlElement* elem, const GridLine* guide)
{
    if (!elem || !guide)
        return;
    addBoolChild(elem, "GridLock", guide->getGridLineLock() != 0);
    addIntChild(elem, "GridDirection", guide->getGirddLine_Direction());
    addFilledChild(elem, "StartPoint", [this, guide](TiXmlElement* e) {
        addPoint(e, guide->getGirddLine_Start_Point());
    });
    addFilledChild(elem, "EndPoint", [this, guide](TiXmlElement* e) {
        addPoint(e, guide->getGirddLine_End_Point());
    });
    addFilledChild(elem, "GridRect",
                   [this, guide](TiXmlElement* e) { addRectangle(e, guide->getGirddLineRect()); });
}

// Builds the whole tree in memory and prints it to a string, so the text is complete before
// archiveAlbum touches the disk.
std::string QUBArchiver::albumText(const CAlbumManager& album)
{
    TiXmlDocument document;
    // Children are printed in the order they are linked, so the declaration has to go in before
    // the root element.
    document.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", "")); // owned by the document
    // The unique_ptr owns the root while it is being filled. If filling throws, the partial tree
    // is freed; release then hands it over once it is complete.
    auto root = std::make_unique<TiXmlElement>("Album");
    root->SetAttribute("xmlns:xsi", kSchemaNamespace);
    root->SetAttribute("xsi:noNamespaceSchemaLocation", kAlbumSchemaLocation);
    QUBArchiver::addFilledChild(root.get(), "AlbumManager", [&album](TiXmlElement* manager) {
        addAlbumContents(manager, album);
    });
    document.LinkEndChild(root.release()); // owned by the document
    TiXmlPrinter printer;
    document.Accept(&printer);
    // The text is copied into the returned string, which matters because the printer and its
    // buffer end with this method.
    return printer.Str();
}

// Returns the result of the atomic write, so the caller has to check it to learn whether the album
// was saved.
bool QUBArchiver::archiveAlbum(const CAlbumManager& album)
{
    // The length is passed along with the pointer, so the byte array takes exactly the bytes of
    // the text and does not stop at a zero byte.
    const std::string text = albumText(album);
    return platform::Fs::writeFileAtomically(album.get_LBM_FilePath(),
                                             QByteArray(text.data(), qsizetype(text.size())));
}
