// Writes the XML album and page files: every operation fills an element the caller created and
// leaves linking it to its parent to the caller, so that an element enters the tree complete.
#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tinyxml.h>

class CAlbumManager;
class CActiveAlbumPage;
class GridLine;
class CPaintObj;
class CPaintShape;
class CPaintLine;
class CPaintPhoto;
class CPaintText;
class CPaintMultiLineText;
class CCanvasData;
class IPageArchiveDocument;
class IFillPattern;
class CEffectRecord;
class CShadowData;
class CRotationData;
class CColorData;
class CAlphaData;
class CSkewPerspective;
class CPaintFrameData;
class CGlowData;
class COutLineData;
class CBlurSharpData;

class QUBArchiver {
public:
    // ---- Value elements: each does nothing for a null element ----
    // "true" or "false".
    void addBoolean(TiXmlElement* elem, bool bValue);
    // "YYYY-MM-DD HH:MM:SS +0000", in UTC to the whole second; nothing for no date (or an invalid
    // one).
    void addDate(TiXmlElement* elem, const std::optional<QDateTime>& date);
    // "Width", "Height".
    void addSize(TiXmlElement* elem, const platform::Size& size);
    // "X", "Y".
    void addPoint(TiXmlElement* elem, const platform::Point& point);
    // "X", "Y", "Width", "Height".
    void addRectangle(TiXmlElement* elem, const platform::Rect& rectangle);
    // "Alpha", "Red", "Green", "Blue"; nothing for no colour.
    void addColor(TiXmlElement* elem, const std::optional<platform::Color>& color);

    // ---- Album file (".xlb", root "Album") ----
    // The album id every album file carries.
    static constexpr int kAlbumID = 9001;
    // Writes the album file at the album's get_LBM_FilePath: to a temporary file beside it, then
    // renamed into place. False, with any previous file unchanged, when it could not be written.
    bool archiveAlbum(const CAlbumManager& album);
    // The XML text of the album file.
    static std::string albumText(const CAlbumManager& album);
    // Fills a "PgDtls" element from a page record; nothing when either is null.
    void addActiveAlbumPage(TiXmlElement* elem, const CActiveAlbumPage* page);
    // Fills a guide element ("AlbumGridLine", "ActivePageGridLine"); nothing when either is null.
    void addGridline(TiXmlElement* elem, const GridLine* guide);

    // ---- Page and template file ----
    // Writes the page file at path: the declaration and "PageOrTemplate" holding "Document".
    // The file is replaced in one step (a temporary file in the same folder renamed over it),
    // so a failed write answers false and leaves the previous file as it was. False also for a
    // null document.
    bool archivePage(const QString& path, IPageArchiveDocument* document);
    // The XML text of that file, made in memory; none for a null document.
    std::optional<QByteArray> pageText(IPageArchiveDocument* document);
    // Whether the page file holds an element for the object: every object but a single-line
    // text whose text is empty. The page's side file keeps a pixel block for exactly these
    // objects, in list order, so that both files list the same objects.
    static bool isWrittenToPage(const CPaintObj* object);
    // "UNICODE", "DocVersion", "PageSetting", "PaintShape" and, for a spread, "PaintShapeRight".
    void addCanvasData(TiXmlElement* elem, CCanvasData* cnvsData);
    // One element per object that isWrittenToPage, bottom first: "PaintText", "PaintPhoto",
    // "PaintLine", "PaintShape", "PaintTextBlock"; other kinds give none.
    void addCanvasObjects(TiXmlElement* elem, const std::vector<CPaintObj*>* objects);
    // The schema file the root element names.
    static constexpr const char* kSchemaLocation = "file:///QUBMac_PageOrTemplate.xsd";

    // ---- Page objects ----
    // "BaseObj": geometry, lock, flips, the mask and frame file dates (outside template mode,
    // stored in the object too), "ObjectProperties" and "Path".
    void addObject(TiXmlElement* elem, CPaintObj* obj);
    // A shape element ("PaintShape", "PaintShapeRight"); a texture fill also writes the texture
    // file's date and stores it in the shape.
    void addShape(TiXmlElement* elem, CPaintShape* shape);
    void addLine(TiXmlElement* elem, CPaintLine* line);
    // "PaintPhoto": the picture's path and date (stored in the photo too), kind, image record and
    // crop. In template mode a user photo names the placeholder of its frame's shape, and the
    // rectangles before crop (and the angle, but for a clipart) are zero.
    void addPhoto(TiXmlElement* elem, CPaintPhoto* photo);
    // "PaintText": a texture fill also writes the texture file's date and stores it in the text.
    // The caller passes over texts whose text is empty.
    void addText(TiXmlElement* elem, CPaintText* text);
    // "PaintTextBlock"; an empty text gives an empty "Text" element.
    void addTextBlock(TiXmlElement* elem, CPaintMultiLineText* textBlock);
    // The date of a texture pattern's file (none for another pattern or a missing file).
    static std::optional<QDateTime> textureFileDate(const IFillPattern* pattern);
    // Whether the application is saving or applying a template just now.
    static bool isTemplateMode();
    // The path a picture is stored under: in a template, a picture below the folder of the
    // programs is named relative to that folder, so the template finds it wherever the programs
    // are installed; any other path (and every path of a page) stays as it is.
    static QString storedPicturePath(const QString& path);
    // A file's modification time to the whole second (symbolic links followed); none when the
    // file does not exist.
    static std::optional<QDateTime> fileDate(const QString& path);

    // ---- Path ----
    // "Count" and Node:0 ... Node:n-1 from the object's outline path; nothing when the object has
    // no path or an empty one.
    void addPath(TiXmlElement* elem, const CPaintObj* obj);
    // The same from path components ("MoveTo", x, y, "CurveTo", x1, y1, x2, y2, x3, y3,
    // "ClosePath", ...) of count path elements. A component that is not a kind leaves its node
    // empty.
    void addPathComponents(TiXmlElement* elem, int count, const QVariantList& components);

    // ---- Fill patterns ----
    // "SolidFill", "GradientFill" or "TextureFill" by the pattern's class; nothing for a null
    // element or pattern, or a pattern of another class.
    void addPattern(TiXmlElement* elem, const IFillPattern* fillPattern);
    // "BrushMode", "TiledHeight", "TiledWidth"; nothing for a null element or pattern.
    void addPatternBase(TiXmlElement* elem, const IFillPattern* fillPattern);

    // ---- Effect records ----
    // The object's effect dictionary (effect key -> record) as "ShadowData", "RotationData",
    // "ColorData", "AlphaData", "SkewPerspective", "FrameData", "GlowData", the three
    // "OutlineData" (centre, inner, outer) and "BlurSharpData", in this order whatever the order
    // of the dictionary; nothing for a null element or dictionary.
    using EffectDictionary = std::map<int, std::shared_ptr<CEffectRecord>>;
    void addObjectProperties(TiXmlElement* elem, const EffectDictionary* objProperties);
    // Each fills the record's element; nothing for a null element or record.
    void addShadowData(TiXmlElement* elem, const CShadowData* shadowData);
    void addRotationData(TiXmlElement* elem, const CRotationData* rotationData);
    void addColorData(TiXmlElement* elem, const CColorData* colorData);
    void addAlphaData(TiXmlElement* elem, const CAlphaData* alphaData);
    void addSkewPerspective(TiXmlElement* elem, const CSkewPerspective* skewPerspective);
    void addPaintFrameData(TiXmlElement* elem, const CPaintFrameData* paintFrameData);
    void addGlowData(TiXmlElement* elem, const CGlowData* glowData);
    void addOutLineData(TiXmlElement* elem, const COutLineData* outLineData);
    void addBlurSharpData(TiXmlElement* elem, const CBlurSharpData* blurSharpData);

    // ---- Building blocks of every writer: create a child, fill it, link it last ----
    // A child holding the text (UTF-8); an empty text gives an empty child.
    static TiXmlElement* addTextChild(TiXmlElement* parent, const char* name,
                                      std::string_view text);
    static TiXmlElement* addStringChild(TiXmlElement* parent, const char* name,
                                        const QString& text);
    // "%d", "%u", "%f" or "%0.<decimals>f".
    static TiXmlElement* addIntChild(TiXmlElement* parent, const char* name, int value);
    static TiXmlElement* addUnsignedChild(TiXmlElement* parent, const char* name, unsigned value);
    static TiXmlElement* addFloatChild(TiXmlElement* parent, const char* name, double value,
                                       int decimals = 6);
    // Creates the child, lets fill(child) add its content, then links it last.
    template <typename Fill>
    static TiXmlElement* addFilledChild(TiXmlElement* parent, const char* name, Fill fill)
    {
        if (!parent)
            return nullptr;
        auto child = std::make_unique<TiXmlElement>(name);
        fill(child.get());
        TiXmlElement* linked = child.release(); // owned by the parent once linked
        parent->LinkEndChild(linked);
        return linked;
    }
    // An empty child, linked; the caller fills it (TinyXML keeps it where it was linked).
    static TiXmlElement* addChild(TiXmlElement* parent, const char* name);
    // Appends a text node to the element; nothing for an empty text.
    static void appendText(TiXmlElement* elem, std::string_view text);
};
