// Test stand-ins for the services the helpers ask of the application controller, the page
// document, the page objects and the designer's panels, with a scope that installs them.
#pragma once

#include "effects/AppServices.h"
#include "effects/PageServices.h"
#include "effects/PanelServices.h"

#include "platform/Fs.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace servicefakes {

// A page object as the helpers see it: an identity only (the page object model is not linked).
inline const CPaintObj* object(const int& token)
{
    // The address of the token serves as the identity, so the result may be compared but never
    // dereferenced. Pass a named variable that outlives its use: a temporary would leave a
    // dangling address, and two objects need two separate tokens.
    return reinterpret_cast<const CPaintObj*>(&token);
}

// Counts the refreshes and keeps the last enabled state, so a test can check what a helper did to
// the panel.
class FakePanel : public IInfoPanelController {
public:
    bool getProportionCheck() const override { return checked; }
    void setInitialValues() override { ++refreshed; }
    void enableControls(bool enable) override { enabled = enable; }
    bool checked = false;
    int refreshed = 0;
    bool enabled = true;
};

class FakeAlbum : public IAlbumManager {
public:
    IInfoPanelController* oDlgSizePhoto() const override { return panel; }
    QString get_LBM_ParentPath() const override { return parentPath; }
    QString getProjectName() const override { return projectName; }
    int getAlbumOutlineWidth() const override { return outlineWidth; }
    bool hasCoverPage() const override { return coverPage; }
    float coverPageWidth() const override { return coverWidth; }
    float coverPageHeight() const override { return coverHeight; }
    // Not owned: the test keeps the panel alive while the album can hand it out. Null stands for
    // no panel.
    IInfoPanelController* panel = nullptr;
    QString parentPath;
    QString projectName;
    int outlineWidth = 0;
    bool coverPage = false;
    float coverWidth = 0.0f;
    float coverHeight = 0.0f;
};

class FakeAppInfo : public IAppInfo {
public:
    // An unknown key gives an invalid QVariant, not an error.
    QVariant getPrefrenceInfo(const QString& key) const override { return values.value(key); }
    void setPrefrenceInfo(const QString& key, const QVariant& value) override
    {
        values[key] = value;
    }
    bool gridShown() const override { return gridShow; }
    QHash<QString, QVariant> values;
    bool gridShow = true;
};

// Answers from plain fields that a test sets beforehand. The profile map is shared by the profile
// readers, writeProfileInt and set, so a value written by a helper is seen by the next read.
class FakeController : public IAppController {
public:
    int getProfileInt(const QString& section, const QString& entry, int defaultVal) override
    {
        const std::lock_guard lock(mutex);
        // Section and entry are joined with a slash into one key, so section A/B with entry C
        // names the same value as section A with entry B/C.
        const auto it = profile.constFind(section + '/' + entry);
        // The default is used only for a missing key. A stored value that does not convert to a
        // number reads as 0.
        return it == profile.constEnd() ? defaultVal : it->toInt();
    }
    QString getProfileString(const QString& section, const QString& entry,
                             const QString& defaultString) override
    {
        const std::lock_guard lock(mutex);
        const auto it = profile.constFind(section + '/' + entry);
        // The stored type does not matter much here: the number 7 from writeProfileInt reads back
        // as the text 7.
        return it == profile.constEnd() ? defaultString : it->toString();
    }
    bool writeProfileInt(const QString& section, const QString& entry, int value) override
    {
        const std::lock_guard lock(mutex);
        profile[section + '/' + entry] = value;
        return true;
    }
    QString getApplicationPath() override { return applicationPath; }
    QString browseImageFile(const QString& path, unsigned flag, const platform::Size&,
                            const QString& name, bool loading) override
    {
        const std::lock_guard lock(mutex);
        // Noted before any decision, so calls for pictures that exist are recorded too. The size
        // argument is not kept.
        browseCalls.push_back({path, flag, name, loading});
        // Without a search function a missing path comes back unchanged, so the caller cannot take
        // a returned path as proof that the file exists.
        if (platform::Fs::exists(path) || !search)
            return path;
        // The search runs with the mutex still held, and the mutex is not recursive. It must
        // therefore not call the profile methods, set or browseImageFile on this controller.
        return search(path);
    }
    bool isTemplateMode() const override { return templateMode; }
    bool changeModeForFlip() const override { return flipMode; }
    bool flagOpen() const override { return open; }
    int currentAlbIdx() const override { return albumIndex; }
    bool exportOn() const override { return exporting; }
    IAlbumManager* albumData() const override { return album; }
    IAppInfo* appInfo() const override { return info; }

    // Lets a test store a value of a chosen type, where writeProfileInt takes only an int.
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

    // Guards profile and browseCalls inside the methods. The other fields are read without it, so
    // set them before other threads use the controller, and take the lock to look at the guarded
    // ones while such threads run.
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
    // The album and the info are borrowed, and must outlive their use through the controller.
    IAlbumManager* album = nullptr;
    IAppInfo* info = nullptr;
    // What the album model asks of its host (the album tests' host answers from these).
    int exportDialog = 0;
    bool importing = false;
    bool imported = false;
    std::vector<QString> importList;
    std::function<std::unique_ptr<IInfoPanelController>()> panelFactory;
    int dialogWidth = 0;
    int dialogHeight = 0;
};

class FakeView : public IPageView {
public:
    bool isActive() const override { return active; }
    // The null check matters because selected starts as null: without it, asking about a null
    // object would answer true.
    bool isSelected(const CPaintObj* object) const override { return object && object == selected; }
    float zoomScale() const override { return zoom; }
    // Nothing is drawn; the rectangles are kept in call order for the test to compare.
    void setNeedsDisplayInRect(const platform::Rect& rect) override { redrawn.push_back(rect); }
    platform::Rect bounds() const override { return viewBounds; }

    bool active = true;
    const CPaintObj* selected = nullptr;
    float zoom = 1.0f;
    platform::Rect viewBounds;
    std::vector<platform::Rect> redrawn;
};

class FakeDocument : public IPageDocument {
public:
    IPageView* drawView() override { return view; }
    platform::Size getCanvasSize() const override { return canvas; }
    bool isDocumentEdited() const override { return edited; }
    // Records the path and reports success without writing a file. The edited flag stays as it
    // was; only updateChangeCount(2) clears it.
    bool onSaveDocument(const QString& path) override
    {
        saves.push_back(path);
        return true;
    }
    bool onSaveDocument2(const QString& path) override
    {
        secondSaves.push_back(path);
        return true;
    }
    void updateChangeCount(int change) override
    {
        // 0 marks the document as edited and 2 marks it as unchanged; other values leave the flag
        // alone.
        if (change == 0)
            edited = true;
        else if (change == 2)
            edited = false;
    }
    CCanvasData* canvasData() override { return canvasRecord; }
    int getNoOfPhotos() const override { return photos; }
    void setFileTitle(const QString& title) override { fileTitle = title; }
    void onCloseDocument() override { ++closed; }
    bool rearrangeAllObjsForNewPageSize(const platform::Size& oldSize,
                                        const platform::Size& newSize) override
    {
        // Keeps the old and new size as a pair and marks the document edited, but leaves canvas as
        // it is, so getCanvasSize still gives the size the test set.
        rearranged.push_back({oldSize, newSize});
        edited = true;
        return true;
    }
    void readWriteImageDataInDocFile1(const QString& path, bool blstore) override
    {
        // Both directions land in this one list; the flag stored with the path tells the calls
        // apart.
        sideFiles.push_back({path, blstore});
    }

    IPageView* view = nullptr;
    platform::Size canvas;
    bool edited = false;
    CCanvasData* canvasRecord = nullptr;
    int photos = 0;
    QString fileTitle;
    int closed = 0;
    std::vector<std::pair<platform::Size, platform::Size>> rearranged;
    std::vector<std::pair<QString, bool>> sideFiles;
    std::vector<QString> saves;
    std::vector<QString> secondSaves;
};

class FakeDocuments : public IDocumentController {
public:
    IPageDocument* currentDocument() override { return current; }
    // Borrowed, and null until a test sets it, which stands for no open document.
    IPageDocument* current = nullptr;
};

class FakePageObjects : public IPageObjects {
public:
    // The same rectangle for whichever object is asked about, as the argument is ignored.
    platform::Rect getObjPaintRect(const CPaintObj&) const override { return paintRect; }
    std::optional<QString> getPhotoFileName(const CPaintObj& object) const override
    {
        // Compares addresses only, because a reference made from object() has no real page object
        // behind it. With photo left null no object matches, and the answer is nullopt.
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
        // The caller owns the document. A test that wants to inspect it later has to keep a plain
        // pointer from its own make function, and may use it only while the caller keeps the
        // document.
        return make ? make() : std::make_unique<FakeDocument>();
    }
    std::function<std::unique_ptr<FakeDocument>()> make;
    std::vector<QString> opened;
};

class FakeToolbar : public IToolbarController {
public:
    void setLockUnlockState(int state) override { lockState = state; }
    bool onSaveBtnClk() override { return true; }
    // Starts at -1 so that a test can tell an untouched state from 0 or 1.
    int lockState = -1;
};

class FakeTemplatePanel : public ITemplateController {
public:
    int getPagePosition() const override { return position; }
    void showQualityIndicator(int) override {}
    int position = 0;
};

// Installs the fakes for the scope's lifetime and removes them afterwards.
class Installed {
public:
    // The member initialisers below run before this body, so each fake exists by the time it is
    // installed.
    Installed()
    {
        AppServices::install(controller);
        PageServices::installDocumentController(documents);
        PageServices::installPageObjects(objects);
        PanelServices::installToolbarController(toolbar);
        PanelServices::installTemplateController(templates);
        PageServices::installDocumentFactory(factory);
    }
    // The body runs before the members are destroyed, so the services are cleared first. They are
    // set to null, not to what was installed before: an inner scope would also remove the fakes of
    // an outer one, so scopes must not be nested.
    ~Installed()
    {
        AppServices::install(nullptr);
        PageServices::installDocumentController(nullptr);
        PageServices::installPageObjects(nullptr);
        PanelServices::installToolbarController(nullptr);
        PanelServices::installTemplateController(nullptr);
        PageServices::installDocumentFactory(nullptr);
    }
    // A copy would share the same fakes, and its destructor would uninstall them while the first
    // scope is still in use.
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

    // Tests reach the fakes through these members to set answers and read what was recorded.
    std::shared_ptr<FakeController> controller = std::make_shared<FakeController>();
    std::shared_ptr<FakeDocuments> documents = std::make_shared<FakeDocuments>();
    std::shared_ptr<FakePageObjects> objects = std::make_shared<FakePageObjects>();
    std::shared_ptr<FakeToolbar> toolbar = std::make_shared<FakeToolbar>();
    std::shared_ptr<FakeTemplatePanel> templates = std::make_shared<FakeTemplatePanel>();
    std::shared_ptr<FakeDocumentFactory> factory = std::make_shared<FakeDocumentFactory>();
};

} // namespace servicefakes
