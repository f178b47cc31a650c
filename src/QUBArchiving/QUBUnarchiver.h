// Reads the XML album and page files. The element readers are static: each takes the element
// that holds a value and answers the value; missing children and unreadable numbers give zero
// values, never an error.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Geometry.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

class TiXmlElement;
class CAlbumManager;
class GridLine;
class CFillPattern;
class CCanvasData;
class CPaintObj;
class CPaintShape;
class CPaintLine;
class CPaintPhoto;
class CPaintText;
class CPaintMultiLineText;
class IPageArchiveDocument;
class CShadowData;
class CRotationData;
class CColorData;
class CAlphaData;
class CSkewPerspective;
class CPaintFrameData;
class CGlowData;
class COutLineData;
class CBlurSharpData;

class QUBUnarchiver {
public:
    // Switches TinyXML's white-space condensing off, so that element text keeps its leading,
    // trailing and repeated blanks. The setting is global to the library: the program calls this
    // once at start, before any thread parses XML. Repeated calls do nothing.
    static void initXmlLibrary();

    // ---- Value elements ----
    // YES exactly for the text "true".
    static bool getBoolFromElement(const TiXmlElement* elem);
    // The date of a "YYYY-MM-DD HH:MM:SS ±HHMM" text, in UTC; none for a null element, no text
    // or any other text.
    static std::optional<QDateTime> getDateFromElem(const TiXmlElement* elem);
    static platform::Size getSizeFromElem(const TiXmlElement* elem);
    static platform::Point getPointFromElement(const TiXmlElement* elem);
    static platform::Rect getRectFromElem(const TiXmlElement* elem);
    // From "Red", "Green", "Blue", "Alpha"; a missing component is 0.
    static platform::Color getColorFromElement(const TiXmlElement* elem);

    // ---- Fill patterns ----
    // A new pattern from the owner's element: the last of "SolidFill", "GradientFill",
    // "TextureFill" found wins; null when it holds none of them. A texture path is handed to the
    // application's picture locator first (an empty one is kept as it is).
    static std::unique_ptr<CFillPattern> getFillPatternFromElem(const TiXmlElement* elem);
    // Brush mode and tile size from a "FillPatternBase" element; missing children keep the values.
    static void getBaseMembersForFillPattern(CFillPattern* pattern, const TiXmlElement* elem);
    // The path a file name read from the file stands for: empty stays empty, any other is
    // passed to the application's locator with the kind code (1 texture, 4 alpha mask, 5 frame).
    static QString locateFile(const QString& path, unsigned kind);

    // ---- Effect records ----
    // Replaces the object's effect records by those of its "ObjectProperties" element: each
    // record goes to its slot and under its key; records absent from the element are gone. A
    // "RotationData" element also sets the rotation flag. Of the "OutlineData" elements the
    // first three are read and routed by their "Type" (1 centre, 2 inner, 3 outer; a later one
    // of a type replaces an earlier one, other types are dropped).
    static void setPropertiesForObj(CPaintObj* obj, const TiXmlElement* elem);
    // A new record from its element; children missing or without text keep the initial values.
    static std::shared_ptr<CShadowData> getShadowDataFromElem(const TiXmlElement* elem);
    static std::shared_ptr<CRotationData> getRotationDataFromElem(const TiXmlElement* elem);
    static std::shared_ptr<CColorData> getColorDataFromElem(const TiXmlElement* elem);
    static std::shared_ptr<CAlphaData> getAlphaDataFromElem(const TiXmlElement* elem);
    static std::shared_ptr<CSkewPerspective> getSkewPerspectiveFromElem(const TiXmlElement* elem);
    static std::shared_ptr<CPaintFrameData> getPaintFrameDataFromElem(const TiXmlElement* elem);
    static std::shared_ptr<CGlowData> getGlowDataFromElem(const TiXmlElement* elem);
    static std::shared_ptr<COutLineData> getOutLineDataFromElem(const TiXmlElement* elem);
    static std::shared_ptr<CBlurSharpData> getBlurSharpDataFromElem(const TiXmlElement* elem);

    // ---- Album file ----
    // A new album read from the album file at path (UTF-8), or null. A missing or unreadable file,
    // one that is not a regular file, and one whose "AlbumManager" has no child give null without
    // a message. A file that is not well-formed XML, one whose album id is not 9001, and one that
    // names a page or project that is not one plain path component (or whose page indexes are not
    // 0 to n-1) show the critical alert "IDS_ERR_OPENALBUM" and give null. The project path is the
    // folder the file lies in, so a moved album folder is found where it lies; the favourites come
    // back in their stored order. The new-album dialog's page size is taken from the file unless
    // pages are being imported.
    std::unique_ptr<CAlbumManager> unarchiveAlbum(const char* path);
    // Whether the file at path is an album unarchiveAlbum opens; shows nothing and changes
    // nothing (a file handed to the designer is checked before it asks anything).
    static bool isAlbumFile(const QString& path);
    // The page records of an "ActiveAlbumPages" element into the album's page dictionary, each
    // under its "Index" (closed, is-new set); pages without "Index" text or "PgDtls" are skipped.
    void setActiveAlbumPage(const TiXmlElement* elem, CAlbumManager* album);
    // A new guide from a guide element; missing children keep a new guide's values. Null for a
    // null element.
    static std::shared_ptr<GridLine> getGridLineFromElem(const TiXmlElement* elem);

    // ---- Page and template file ----
    // Reads the page file at path (UTF-8) into the document: true when the file was parsed and
    // its "Document" element read. The parse ends where the thumbnail trailer begins. A missing,
    // unreadable or malformed file, one that is not a regular file, a file without "Document"
    // and a null document answer false and leave the document untouched.
    bool unarchivePage(const char* path, IPageArchiveDocument* document);
    // The "CanvasData" element into the document's canvas record; in template mode with an open
    // album, the album's page outline replaces the file's.
    static void loadCanvasDataTo(IPageArchiveDocument* document, const TiXmlElement* elem);
    // The "PageSetting" element into the canvas record (the template-mode outline rule above).
    static void loadPageSettingsTo(CCanvasData& canvas, const TiXmlElement* settings,
                                   bool templateFlagOn);
    // The objects of an "Objects" element, appended in file order; element names are compared
    // without regard to case, unknown ones are skipped.
    static void loadObjectsTo(IPageArchiveDocument* document, const TiXmlElement* elem);

    // ---- Page objects ----
    // The base members of a "BaseObj" element into an existing object; children are looked up
    // by name and missing ones keep the object's values. In template mode a "Lock" element locks
    // the object whatever its text.
    static void setBaseMembersForObj(CPaintObj* obj, const TiXmlElement* elem);
    // A new shape from a shape element, made for the canvas (page background) or the object list.
    static std::unique_ptr<CPaintShape> getShapeObjectFromElem(const TiXmlElement* elem,
                                                               bool isForCanvas);
    static std::unique_ptr<CPaintLine> getLineObjectFromElem(const TiXmlElement* elem);
    // A new photo. The stored picture path goes through the application's picture locator; a user
    // photo whose picture is not found gets the placeholder "H.jpg" or "V.jpg" of the programs'
    // folder by its frame's shape. In template mode a user photo's crop is fitted anew to its
    // picture (the largest centred part with the frame's proportions).
    static std::unique_ptr<CPaintPhoto> getPhotoObjectFromElem(const TiXmlElement* elem);
    static std::unique_ptr<CPaintText> getTextObjectFromElem(const TiXmlElement* elem);
    static std::unique_ptr<CPaintMultiLineText> getTextBlockObjectFromElem(
        const TiXmlElement* elem);

    // Shrinks *dest to the aspect ratio of *box and stores the width or height given up in
    // *remainder (left untouched for equal ratios); the same computation as the common
    // interface's PersistRatio. Nothing for a null pointer.
    static void persistRatio(const platform::Size* box, platform::Size* dest,
                             platform::Point* remainder);

    // ---- Path ----
    // The path of a "Path" element; empty when it describes no node. Hands a "WinPath" 1 element
    // to getPathWin.
    static platform::BezierPath getPath(const TiXmlElement* elem);
    // The second encoding, whose "Count" counts nodes and coordinate elements.
    static platform::BezierPath getPathWin(const TiXmlElement* elem);

private:
    // unarchiveAlbum of the file; opening false: without its alerts and its new-album page size.
    std::unique_ptr<CAlbumManager> readAlbumFile(const QString& filePath, bool opening);
};
