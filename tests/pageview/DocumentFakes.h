// Stand-ins for the designer around a page document: the application controller with a real open
// album, the document host, the panels, the thumbnail lists and the page composer.
#pragma once

#include "pageview/DocumentServices.h"
#include "pageview/document/QUBDocument.h"

#include "QUBArchiving/AlbumHost.h"
#include "QUBArchiving/CAlbumManager.h"
#include "UndoManager/core/CUndoManager.h"

#include "effects/AppServices.h"
#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintObj.h"

#include "fakes/EffectsFakes.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "platform/Alert.h"
#include "platform/BitmapContext.h"
#include "platform/Fs.h"
#include "platform/Strings.h"

#include <QHash>
#include <QImage>
#include <QTemporaryDir>
#include <QVariant>

#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace docfakes {

// The application controller keeps the real album of the Environment.
using FakeController = testfakes::BasicFakeController<IAppController, CAlbumManager>;

class FakeList : public IThumbListCtrl {
public:
    void addFromDir(const QString& path, int index, bool, bool makeNewThumb, int) override
    {
        reloaded.push_back({path, index, makeNewThumb});
    }
    void setBorderColor(int index, const platform::Color&, int size) override
    {
        borders.push_back({index, size});
    }
    void setAlbDict(const QVariantMap& dictionary) override { albDict = dictionary; }
    void addData(const _tag_FILESLIST& entry, const QUBMacCMBitmap&) override
    {
        entries.push_back(entry);
    }

    struct Reload {
        QString path;
        int index;
        bool makeNewThumb;
    };
    std::vector<Reload> reloaded;
    std::vector<std::pair<int, int>> borders;
    QVariantMap albDict;
    std::vector<_tag_FILESLIST> entries;
};

// The page document's host and the album's: answers from the controller's fields, so a test
// sets one object.
class FakeHost : public IDocumentHost, public IAlbumHost {
public:
    bool fromTemplate() const override { return template_; }
    void refreshStoryBoard() override { ++storyboardRefreshes; }
    int dlgForExport() const override { return controller->exportDialog; }
    bool importPages() const override { return controller->importing; }
    QString getPageExt() const override
    {
        return platform::Strings::localized(controller->templateMode
                                                ? QStringLiteral("IDS_TEMPLATEFILE_EXT")
                                                : QStringLiteral("IDS_PAGEFILE_EXT"));
    }
    int docCounter() const override { return counter; }
    void setDocCounter(int count) override { counter = count; }
    bool isNew() const override { return newPage; }
    void setIsNew(bool isNew) override { newPage = isNew; }
    void setCurrentAlbIdx(int index) override { controller->albumIndex = index; }
    CAlbumManager* albumManager() const override { return controller->album; }
    bool fullScreenMode() const override { return false; }
    void setTemplateFlagOn(bool on) override { templateFlagOn = on; }
    void updateFilListFromUndoManager(CPaintObj* object, bool) override
    {
        registered.push_back(object);
    }
    void closeAlbum() override { ++closeAlbumCalls; }
    bool shouldCloseAlbum() const override { return shouldClose; }
    IPageDocument* getActiveDoc() override { return activeDoc; }
    IThumbListCtrl* albumPagesList() override { return &storyboard; }
    IThumbListCtrl* templateList() override { return &templates; }
    void onUpdateprjCatalog(PageThumbHandover& handover) override
    {
        handovers.push_back(handover.entry);
        handoverIndex = handover.pageIndex;
        if (handover.list && handover.thumbnail)
            handover.list->addData(handover.entry, *handover.thumbnail);
    }
    void setFileMissing(bool missing) override { fileMissing_ = missing; }
    bool fileMissing() const override { return fileMissing_; }
    void setMissingFile(const QString& text) override { missingFile = text; }
    QString reportFolder() const override { return {}; }
    bool waterMarkOn() const override { return waterMark; }
    void notifyPageLog(const QString& page, const QString& info, const QString& mode) override
    {
        pageLog.push_back(mode + QLatin1Char('|') + page + QLatin1Char('|') + info);
    }
    void notifyExportLog(const QString& text, bool) override { exportLog.push_back(text); }
    std::optional<std::uint64_t> freeBytes(const QString& folder) const override
    {
        return free ? free : IDocumentHost::freeBytes(folder);
    }

    std::shared_ptr<FakeController> controller;
    bool template_ = false;
    int storyboardRefreshes = 0;
    int counter = 0;
    bool newPage = false;
    bool templateFlagOn = false;
    bool shouldClose = false;
    int closeAlbumCalls = 0;
    IPageDocument* activeDoc = nullptr;
    FakeList storyboard;
    FakeList templates;
    std::vector<_tag_FILESLIST> handovers;
    int handoverIndex = -2;
    std::vector<CPaintObj*> registered;
    bool fileMissing_ = false;
    QString missingFile;
    bool waterMark = false;
    std::vector<QString> pageLog;
    std::vector<QString> exportLog;
    std::optional<std::uint64_t> free;
};

class FakePanels : public IDocumentPanels {
public:
    void documentFilled(const DocumentPanelState& state) override { filled.push_back(state); }
    void documentClosed(bool last) override { closed.push_back(last); }
    void setFlipButtonEnabled(bool enabled) override { flip = enabled; }
    void setPositionBtnEnabled() override { ++positionButtons; }
    std::vector<DocumentPanelState> filled;
    std::vector<bool> closed;
    std::optional<bool> flip;
    int positionButtons = 0;
};

// Composes any page as a 24-bit picture: the top half red, the bottom half blue (rows top first),
// or as compose makes it where a test gives it.
class FakeComposer : public IPageComposer {
public:
    using Compose = std::function<std::unique_ptr<QUBMacCMBitmap>(
        const platform::Size&, const std::vector<CPaintObj*>&, CCanvasData&)>;

    std::unique_ptr<QUBMacCMBitmap> createThumbnailImage(const platform::Size& size,
                                                         const std::vector<CPaintObj*>& objects,
                                                         CCanvasData& canvas, bool, bool) override
    {
        sizes.push_back(size);
        objectCounts.push_back(int(objects.size()));
        if (fail)
            return nullptr;
        if (compose)
            return compose(size, objects, canvas);
        const long w = long(size.width);
        const long h = long(size.height);
        auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, w, h, 8, 3, false,
                                                           ((w * 3 + 3) / 4) * 4, 24);
        for (long y = 0; y < h; ++y) {
            std::uint8_t* row = bitmap->bitmapData() + y * bitmap->bytesPerRow();
            for (long x = 0; x < w; ++x) {
                const bool top = y < h / 2;
                row[3 * x] = top ? 255 : 0;
                row[3 * x + 1] = 0;
                row[3 * x + 2] = top ? 0 : 255;
            }
        }
        return bitmap;
    }
    Compose compose;
    std::vector<platform::Size> sizes;
    std::vector<int> objectCounts;
    bool fail = false;
};

// Every effect record on the object: alpha, blur, colour, the three outlines, rotation, shadow,
// both glows and skew.
inline void giveEveryEffect(CPaintObj& object)
{
    namespace P = EffectProperty;
    const std::pair<unsigned, int> values[] = {
        {P::AlphaSoftness, 10},    {P::AlphaFeather, 4},      {P::Opacity, 80},
        {P::BlurSharpAmount, -2},  {P::ColorBrightness, 5},   {P::ColorContrast, 5},
        {P::InnerOutlineWidth, 2}, {P::OuterOutlineWidth, 3}, {P::CenterOutlineWidth, 1},
        {P::RotationAngle, 7},     {P::ShadowDepth, 4},       {P::ShadowOpacity, 60},
        {P::InnerGlowSize, 4},     {P::OuterGlowSize, 6},     {P::SkewDeltaX, 3},
        {P::SkewDeltaY, 2},
    };
    for (const auto& [id, value] : values)
        object.setProperty(id, value);
    object.setProperty(P::ShadowColor, platform::Color(0.2, 0.1, 0.5, 1.0));
    object.setProperty(P::OuterGlowColor, platform::Color(0.9, 0.8, 0.1, 1.0));
    object.m_bValueChanged = true;
}

// The page's canvas and objects burnt into a premultiplied picture of the canvas size as the page
// view draws them (y down from the page's top-left corner).
inline QImage drawPage(CCanvasData& canvas, const std::vector<CPaintObj*>& objects)
{
    const platform::Size size = canvas.getCanvasSize();
    QImage page(int(size.width), int(size.height), QImage::Format_RGBA8888_Premultiplied);
    page.fill(Qt::white);
    platform::BitmapContext context(page);
    context.translateCTM(0, page.height());
    context.scaleCTM(1, -1);
    context.translateCTM(size.width / 2.0, size.height / 2.0);
    platform::CurrentContextScope current(context);
    canvas.PaintCanvas(nullptr, CPaintObj::kScreenMapMode);
    for (CPaintObj* object : objects)
        object->Burn(nullptr, CPaintObj::kScreenMapMode);
    return page;
}

inline QImage drawPage(QUBDocument& document)
{
    std::vector<CPaintObj*> objects;
    for (const PaintObjPtr& object : document.getObjects())
        objects.push_back(object.get());
    return drawPage(*document.getCanvasData(), objects);
}

// An album in a temporary project folder (or the given one), the fakes installed, the global undo
// manager made, and alerts answered by their default button and recorded.
class Environment {
public:
    Environment()
        : Environment(QString())
    {
    }
    explicit Environment(const QString& folder)
        : temporary(folder.isEmpty() ? std::make_unique<QTemporaryDir>() : nullptr)
        , projectFolder(folder.isEmpty() ? temporary->path() : folder)
    {
        CUndoManager::createGlobal();
        album.setProjPath(projectFolder);
        album.setProjName(QStringLiteral("Album"));
        album.setAlbumWidth(600);
        album.setAlbumHeight(400);
        album.setDPI(300);
        settings.gridShow = false;
        controller->album = &album;
        controller->info = &settings;
        host->controller = controller;
        AppServices::install(controller);
        DocumentServices::installHost(host);
        AlbumHostServices::install(host);
        DocumentServices::installPanels(panels);
        DocumentServices::installComposer(composer);
    }
    ~Environment()
    {
        DocumentServices::installComposer(nullptr);
        DocumentServices::installPanels(nullptr);
        AlbumHostServices::install(nullptr);
        DocumentServices::installHost(nullptr);
        AppServices::install(nullptr);
        CUndoManager::destroyGlobal();
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    // The project folder, and a path in it.
    QString root() const { return projectFolder; }
    QString path(const QString& name) const { return projectFolder + QLatin1Char('/') + name; }

    std::unique_ptr<QTemporaryDir> temporary;
    QString projectFolder;
    CAlbumManager album;
    testfakes::FakeAppInfo settings;
    std::shared_ptr<FakeController> controller = std::make_shared<FakeController>();
    std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
    std::shared_ptr<FakePanels> panels = std::make_shared<FakePanels>();
    std::shared_ptr<FakeComposer> composer = std::make_shared<FakeComposer>();
    platform::AlertTestHook alerts;
};

} // namespace docfakes
