// One stand-in for each service the effects floor declares (effects/AppServices.h,
// PageServices.h, PanelServices.h, services/IPaintObjectHost.h, services/IFillPattern.h): the
// application controller, its settings and album, the album's size-photo panel, the page
// document and view, the page objects, the page opener, the toolbar and the template panel, with
// a scope that installs them; and the page object and fill pattern the effect renderers use. Every floor's tests use these;
// a floor's own scope (pageobjects/PageObjectFakes.h, QUBArchiving/AlbumHostFakes.h) only sets
// them up for its cases.
#pragma once

#include "effects/AppServices.h"
#include "effects/PageServices.h"
#include "effects/PanelServices.h"
#include "effects/services/IFillPattern.h"
#include "effects/services/IPaintObjectHost.h"

#include "platform/Fs.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace jorv::test {

// A page object as the helpers see it: an identity only (the page object model is not linked).
inline const CPaintObj* object(const int& token)
{
    return reinterpret_cast<const CPaintObj*>(&token);
}

// The album's size-photo panel: the proportion check, how often it was refreshed, cleared and
// its controls switched, and onOrderOut called where a test gives it as the panel is hidden.
class FakeInfoPanel : public IInfoPanelController {
public:
    bool getProportionCheck() const override { return checked; }
    void setInitialValues() override { ++refreshed; }
    void setInitialValues(const platform::Point&) override { ++refreshed; }
    void setEditToZero() override { ++zeroed; }
    void enableControls(bool enable) override { enabled = enable; }
    void orderOut() override
    {
        if (onOrderOut)
            onOrderOut();
    }
    void orderFront() override {}
    void close() override {}
    QWidget* window() const override { return nullptr; }
    void setControlPosition() override {}
    void onCancel() override {}
    bool checked = false;
    int refreshed = 0;
    int zeroed = 0;
    bool enabled = true;
    std::function<void()> onOrderOut;
};

class FakeAlbum : public IAlbumManager {
public:
    IInfoPanelController* oDlgSizePhoto() const override { return panel; }
    QString get_LBM_ParentPath() const override { return parentPath; }
    QString getProjectName() const override { return projectName; }
    int getAlbumOutlineWidth() const override { return outlineWidth; }
    platform::Color getAlbumOutlineColor() const override { return platform::Color::black(); }
    bool hasCoverPage() const override { return coverPage; }
    float coverPageWidth() const override { return coverWidth; }
    float coverPageHeight() const override { return coverHeight; }
    bool isFirstPagePosInRight() const override { return false; }
    float bindWidth() const override { return 0.0f; }
    IInfoPanelController* panel = nullptr;
    QString parentPath;
    QString projectName;
    int outlineWidth = 0;
    bool coverPage = false;
    float coverWidth = 0.0f;
    float coverHeight = 0.0f;
};

// The settings object: its preference dictionary as a map (or, with storing off, a dictionary that
// forgets every write), the guide lines, the snapping and the ruler settings as fields.
class FakeAppInfo : public IAppInfo {
public:
    QVariant getPrefrenceInfo(const QString& key) const override { return values.value(key); }
    void setPrefrenceInfo(const QString& key, const QVariant& value) override
    {
        if (storing)
            values[key] = value;
    }
    bool gridShown() const override { return gridShow; }
    CLastRulerInfo lastRulerInfo() const override { return ruler; }
    bool snapToGridOn() const override { return snap; }
    int toleranceLevel() const override { return tolerance; }
    QHash<QString, QVariant> values;
    bool storing = true;
    bool gridShow = true;
    CLastRulerInfo ruler;
    bool snap = false;
    int tolerance = 40;
};

// The application controller (or an interface derived from it, as Base): the profile store as a
// map keyed "section/entry", thread-safe as the export thread needs; the folder of the programs;
// the picture search, recording every call; the modes, flags, album and settings as fields. Album
// is the album's class where a test keeps a real one.
template <class Base, class Album = IAlbumManager>
class BasicFakeController : public Base {
public:
    int getProfileInt(const QString& section, const QString& entry, int defaultVal) override
    {
        const std::lock_guard lock(mutex);
        const auto it = profile.constFind(section + '/' + entry);
        return it == profile.constEnd() ? defaultVal : it->toInt();
    }
    QString getProfileString(const QString& section, const QString& entry,
                             const QString& defaultString) override
    {
        const std::lock_guard lock(mutex);
        const auto it = profile.constFind(section + '/' + entry);
        return it == profile.constEnd() ? defaultString : it->toString();
    }
    bool writeProfileInt(const QString& section, const QString& entry, int value) override
    {
        set(section, entry, value);
        return true;
    }
    bool writeProfileString(const QString& section, const QString& entry,
                            const QString& value) override
    {
        set(section, entry, value);
        return true;
    }
    QString getApplicationPath() override { return applicationPath; }
    QString browseImageFile(const QString& path, unsigned flag, const platform::Size&,
                            const QString& name, bool loading) override
    {
        const std::lock_guard lock(mutex);
        browseCalls.push_back({path, flag, name, loading});
        if (platform::Fs::exists(path) || !search)
            return path;
        return search(path);
    }
    bool isTemplateMode() const override { return templateMode; }
    bool changeModeForFlip() const override { return flipMode; }
    bool flagOpen() const override { return open; }
    int currentAlbIdx() const override { return albumIndex; }
    bool exportOn() const override { return exporting; }
    IAlbumManager* albumData() const override { return album; }
    IAppInfo* appInfo() const override { return info; }
    void deselectEffectsBox() override {}

    void set(const QString& section, const QString& entry, const QVariant& value)
    {
        const std::lock_guard lock(mutex);
        profile[section + '/' + entry] = value;
    }

    struct BrowseCall {
        QString path;
        unsigned flag;
        QString name;
        bool loading;
    };

    std::mutex mutex;
    QHash<QString, QVariant> profile;
    QString applicationPath = platform::Fs::programsFolder();
    std::function<QString(const QString&)> search; // the search for a missing picture
    std::vector<BrowseCall> browseCalls;
    bool templateMode = false;
    bool flipMode = false;
    bool open = false;
    int albumIndex = 0;
    bool exporting = false;
    Album* album = nullptr;
    IAppInfo* info = nullptr;
};

using FakeController = BasicFakeController<IAppController>;

// The page view: its activity, selection, zoom and bounds as fields; the rectangles it was told
// to redraw, and the edit steps it was given (the count pushed, each action's id and object, the
// object's state before as stateBefore reads it where a test gives it, and how many were done;
// onDo sees each object as its action is done).
class FakeView : public IPageView {
public:
    bool isActive() const override { return active; }
    bool isSelected(const CPaintObj* object) const override { return object && object == selected; }
    float zoomScale() const override { return zoom; }
    void setNeedsDisplayInRect(const platform::Rect& rect) override
    {
        if (recordRedraws)
            redrawn.push_back(rect);
    }
    int selectionCount() const override { return selectedCount; }
    int undoRedoForZoom() const override { return undoRedo; }
    void setUndoRedoForZoom(int value) override { undoRedo = value; }
    void pushLastActionNumbers(int count) override { pushed.push_back(count); }
    void setLastEditAction(int actionId, CPaintObj& object) override
    {
        actionIds.push_back(actionId);
        pending.push_back(&object);
        if (stateBefore)
            statesBefore.push_back(stateBefore(object));
    }
    void doLastAction() override
    {
        ++done;
        if (onDo)
            onDo(*pending.back());
    }
    std::optional<platform::Rect> getShapeRectToCoverCropArea(const CPaintObj&) override
    {
        return std::nullopt;
    }
    platform::Rect bounds() const override { return viewBounds; }
    bool drawsOnScreen() const override { return onScreen; }

    bool active = true;
    const CPaintObj* selected = nullptr;
    int selectedCount = 0;
    float zoom = 1.0f;
    int undoRedo = 0;
    platform::Rect viewBounds;
    bool recordRedraws = true; // off where a benchmark redraws without end
    bool onScreen = true;      // off for a view a picture of the page is drawn through
    std::vector<platform::Rect> redrawn;
    std::vector<int> pushed;
    std::vector<int> actionIds;
    std::vector<CPaintObj*> pending;
    std::function<bool(const CPaintObj&)> stateBefore;
    std::vector<bool> statesBefore;
    int done = 0;
    std::function<void(CPaintObj&)> onDo;
};

// The page document: its view, canvas, DPI, modes and counts as fields, the saves, change counts,
// closings, rearrangements and side files it was asked for recorded. How changes and saves set
// its edited state is edits: Marked (an edit or a rearrangement marks it, a clearing cleans it),
// Designer (as the designer's page documents: edited after an edit only, clean after a save) or
// Fixed (as a test sets it). steps is a view of its own a test may show it with.
class FakeDocument : public IPageDocument {
public:
    enum class Edits { Marked, Designer, Fixed };

    IPageView* drawView() override { return view; }
    platform::Size getCanvasSize() const override { return canvas; }
    int getDPI() const override { return dpi; }
    int getEditMode() const override { return editMode; }
    bool isDocumentEdited() const override { return edited; }
    bool onSaveDocument(const QString& path) override
    {
        saves.push_back(path);
        if (edits == Edits::Designer)
            edited = false;
        return true;
    }
    bool onSaveDocument2(const QString& path) override
    {
        secondSaves.push_back(path);
        return true;
    }
    void updateChangeCount(int change) override
    {
        changes.push_back(change);
        if (edits == Edits::Designer)
            edited = change == 0;
        else if (edits == Edits::Marked && change == 0)
            edited = true;
        else if (edits == Edits::Marked && change == 2)
            edited = false;
    }
    CCanvasData* canvasData() override { return canvasRecord; }
    int getNoOfPhotos() const override { return photos; }
    void setFileTitle(const QString& title) override { fileTitle = title; }
    void onCloseDocument() override { ++closed; }
    bool rearrangeAllObjsForNewPageSize(const platform::Size& oldSize,
                                        const platform::Size& newSize) override
    {
        rearranged.push_back({oldSize, newSize});
        if (edits == Edits::Marked)
            edited = true;
        return true;
    }
    void readWriteImageDataInDocFile1(const QString& path, bool blstore) override
    {
        sideFiles.push_back({path, blstore});
    }

    IPageView* view = nullptr;
    FakeView steps;
    platform::Size canvas;
    int dpi = 0;
    int editMode = 0;
    Edits edits = Edits::Marked;
    bool edited = false;
    CCanvasData* canvasRecord = nullptr;
    int photos = 0;
    QString fileTitle;
    int closed = 0;
    std::vector<int> changes;
    std::vector<std::pair<platform::Size, platform::Size>> rearranged;
    std::vector<std::pair<QString, bool>> sideFiles;
    std::vector<QString> saves;
    std::vector<QString> secondSaves;
};

class FakeDocuments : public IDocumentController {
public:
    IPageDocument* currentDocument() override { return current; }
    IPageDocument* current = nullptr;
};

class FakePageObjects : public IPageObjects {
public:
    platform::Rect getObjPaintRect(const CPaintObj&) const override { return paintRect; }
    std::optional<QString> getPhotoFileName(const CPaintObj& object) const override
    {
        if (&object == photo)
            return photoPath;
        return std::nullopt;
    }
    platform::Rect paintRect;
    const CPaintObj* photo = nullptr;
    QString photoPath;
};

// Opens every page into a fresh FakeDocument made by make (a plain one without it), and
// remembers the paths.
class FakeDocumentFactory : public IPageDocumentFactory {
public:
    std::unique_ptr<IPageDocument> openPageDocument(const QString& path) override
    {
        opened.push_back(path);
        return make ? make() : std::make_unique<FakeDocument>();
    }
    std::function<std::unique_ptr<FakeDocument>()> make;
    std::vector<QString> opened;
};

class FakeToolbar : public IToolbarController {
public:
    void setLockUnlockState(int state) override { lockState = state; }
    bool onSaveBtnClk() override { return true; }
    int lockState = -1;
};

// The template panel: the page position it answers, and the quality level it was last told to
// show.
class FakeTemplatePanel : public ITemplateController {
public:
    int getPagePosition() const override { return position; }
    void showQualityIndicator(int level) override
    {
        shownLevel = level;
        ++qualityCalls;
    }
    int position = 0;
    int shownLevel = -1;
    int qualityCalls = 0;
};

// Installs the fakes for the scope's lifetime and removes them afterwards. ControllerAndPage
// installs only the controller and the document controller, leaving the page objects, the
// panels and the page opener to whatever the code under test installs itself.
class Installed {
public:
    enum class Services { All, ControllerAndPage };

    explicit Installed(Services which = Services::All)
        : m_all(which == Services::All)
    {
        AppServices::install(controller);
        PageServices::installDocumentController(documents);
        if (!m_all)
            return;
        PageServices::installPageObjects(objects);
        PanelServices::installToolbarController(toolbar);
        PanelServices::installTemplateController(templates);
        PageServices::installDocumentFactory(factory);
    }
    ~Installed()
    {
        AppServices::install(nullptr);
        PageServices::installDocumentController(nullptr);
        if (!m_all)
            return;
        PageServices::installPageObjects(nullptr);
        PanelServices::installToolbarController(nullptr);
        PanelServices::installTemplateController(nullptr);
        PageServices::installDocumentFactory(nullptr);
    }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

    std::shared_ptr<FakeController> controller = std::make_shared<FakeController>();
    std::shared_ptr<FakeDocuments> documents = std::make_shared<FakeDocuments>();
    std::shared_ptr<FakePageObjects> objects = std::make_shared<FakePageObjects>();
    std::shared_ptr<FakeToolbar> toolbar = std::make_shared<FakeToolbar>();
    std::shared_ptr<FakeTemplatePanel> templates = std::make_shared<FakeTemplatePanel>();
    std::shared_ptr<FakeDocumentFactory> factory = std::make_shared<FakeDocumentFactory>();

private:
    bool m_all;
};

// A page object as the effect renderers see it: every answer is a plain field.
class FakePaintObjectHost : public IPaintObjectHost {
public:
    PaintObjectKind objectKind() const override { return kind; }
    int getIntPropertyValue(unsigned id) const override { return ints.value(id, 0); }
    QString getStringPropertyValue(unsigned id) const override { return strings.value(id); }
    std::optional<platform::BezierPath> getPath() const override { return path; }
    platform::Rect getBaseRect() const override { return baseRect; }
    platform::Rect getPosition() const override { return position; }
    platform::Rect getObjPaintRect() const override { return paintRect; }
    const QUBMacCMBitmap* getBmpImage() const override { return bitmap; }
    int getImageBPP() const override { return imageBPP; }
    int getBmpHeightB4Rotation() const override { return heightB4Rotation; }
    int getBmpWidthB4Rotation() const override { return widthB4Rotation; }
    bool getFlipObjectFlag() const override { return flipped; }
    PaintShapeKind getShapeKind() const override { return shapeKind; }
    platform::Point getHandle(int n) const override
    {
        return n == 9 ? roundnessHandle : platform::Point{};
    }
    void calculatePathForText() override { ++textPathCalculations; }
    platform::BezierPath getTextPath() const override { return textPath; }
    QString getPhotoFileName() const override { return photoFileName; }

    PaintObjectKind kind = PaintObjectKind::Photo;
    QHash<unsigned, int> ints;
    QHash<unsigned, QString> strings;
    std::optional<platform::BezierPath> path;
    platform::Rect baseRect;
    platform::Rect position;
    platform::Rect paintRect;
    const QUBMacCMBitmap* bitmap = nullptr;
    int imageBPP = 24;
    int heightB4Rotation = 0;
    int widthB4Rotation = 0;
    bool flipped = false;
    PaintShapeKind shapeKind = PaintShapeKind::Rectangle;
    platform::Point roundnessHandle;
    int textPathCalculations = 0;
    platform::BezierPath textPath;
    QString photoFileName;
};

// Archives its fill type and, for a solid pattern, its colour (when it has one).
class FakeFillPattern : public IFillPattern {
public:
    explicit FakeFillPattern(int type)
        : type(type)
    {
    }

    int fillType() const override { return type; }
    std::optional<platform::Color> getSolidColor() const override
    {
        return type == kSolid ? colour : std::nullopt;
    }
    void setSolidColor(const platform::Color& c) override
    {
        if (type == kSolid)
            colour = c;
    }
    std::unique_ptr<IFillPattern> Clone() const override
    {
        return std::make_unique<FakeFillPattern>(*this);
    }
    void encodeWithCoder(platform::ArchiveWriter& coder) const override
    {
        coder.encodeBool(colour.has_value());
        coder.encodeColor(colour.value_or(platform::Color()));
    }
    bool initWithCoder(platform::ArchiveReader& coder) override
    {
        const bool hasColour = coder.decodeBool();
        const platform::Color c = coder.decodeColor();
        if (coder.failed())
            return false;
        colour = hasColour ? std::optional(c) : std::nullopt;
        return true;
    }

    int type;
    std::optional<platform::Color> colour;
};

// Installs a factory of fake patterns for the scope's lifetime.
class FillPatternFactoryScope {
public:
    FillPatternFactoryScope()
    {
        IFillPattern::installFactory(
            [](int type) { return std::make_unique<FakeFillPattern>(type); });
    }
    ~FillPatternFactoryScope() { IFillPattern::installFactory({}); }
    FillPatternFactoryScope(const FillPatternFactoryScope&) = delete;
    FillPatternFactoryScope& operator=(const FillPatternFactoryScope&) = delete;
};

} // namespace jorv::test
