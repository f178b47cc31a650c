// Test stand-ins for the services the helpers ask of the application controller, the page
// document and the page objects, with a scope that installs them.
#pragma once

#include "AppServices.h"
#include "PageServices.h"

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
    return reinterpret_cast<const CPaintObj*>(&token);
}

class FakePanel : public IInfoPanelController {
public:
    bool getProportionCheck() const override { return checked; }
    bool checked = false;
};

class FakeAlbum : public IAlbumManager {
public:
    IInfoPanelController* oDlgSizePhoto() const override { return panel; }
    IInfoPanelController* panel = nullptr;
};

class FakeAppInfo : public IAppInfo {
public:
    QVariant getPrefrenceInfo(const QString& key) const override { return values.value(key); }
    void setPrefrenceInfo(const QString& key, const QVariant& value) override { values[key] = value; }
    QHash<QString, QVariant> values;
};

class FakeController : public IAppController {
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
        const std::lock_guard lock(mutex);
        profile[section + '/' + entry] = value;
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
    IAlbumManager* albumData() const override { return album; }
    IAppInfo* appInfo() const override { return info; }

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
    IAlbumManager* album = nullptr;
    IAppInfo* info = nullptr;
};

class FakeView : public IPageView {
public:
    bool isActive() const override { return active; }
    bool isSelected(const CPaintObj* object) const override { return object && object == selected; }
    float zoomScale() const override { return zoom; }
    void setNeedsDisplayInRect(const platform::Rect& rect) override { redrawn.push_back(rect); }

    bool active = true;
    const CPaintObj* selected = nullptr;
    float zoom = 1.0f;
    std::vector<platform::Rect> redrawn;
};

class FakeDocument : public IPageDocument {
public:
    IPageView* drawView() override { return view; }
    platform::Size getCanvasSize() const override { return canvas; }
    IPageView* view = nullptr;
    platform::Size canvas;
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

// Installs the fakes for the scope's lifetime and removes them afterwards.
class Installed {
public:
    Installed()
    {
        AppServices::install(controller);
        PageServices::installDocumentController(documents);
        PageServices::installPageObjects(objects);
    }
    ~Installed()
    {
        AppServices::install(nullptr);
        PageServices::installDocumentController(nullptr);
        PageServices::installPageObjects(nullptr);
    }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

    std::shared_ptr<FakeController> controller = std::make_shared<FakeController>();
    std::shared_ptr<FakeDocuments> documents = std::make_shared<FakeDocuments>();
    std::shared_ptr<FakePageObjects> objects = std::make_shared<FakePageObjects>();
};

} // namespace servicefakes
