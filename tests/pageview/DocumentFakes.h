// The designer around a page document: the application controller with a real open album, the
// document's host and the album's, with the panels, thumbnail lists and page composer of
// fakes/PageviewFakes.h; and helpers that give objects every effect and draw a page.
#pragma once

#include "pageview/DocumentServices.h"
#include "pageview/document/QUBDocument.h"

#include "QUBArchiving/CAlbumManager.h"
#include "UndoManager/core/CUndoManager.h"

#include "effects/AppServices.h"
#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintObj.h"

#include "fakes/EffectsFakes.h"
#include "fakes/PageviewFakes.h"
#include "fakes/QUBArchivingFakes.h"

#include "PageDrawing.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "platform/Alert.h"
#include "platform/Fs.h"

#include <QHash>
#include <QImage>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

namespace jorv::test::docfakes {

// The application controller keeps the real album of the Environment.
using FakeController = jorv::test::BasicFakeController<IAppController, CAlbumManager>;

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

using jorv::test::drawPage;

// The page document's canvas and objects drawn on white (PageDrawing.h).
inline QImage drawPage(QUBDocument& document)
{
    std::vector<CPaintObj*> objects;
    for (const undo::PaintObjPtr& object : document.getObjects())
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
        albumHost->templateMode = [c = controller.get()] { return c->templateMode; };
        AppServices::install(controller);
        DocumentServices::installHost(host);
        AlbumHostServices::install(albumHost);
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
    jorv::test::FakeAppInfo settings;
    std::shared_ptr<FakeController> controller = std::make_shared<FakeController>();
    std::shared_ptr<jorv::test::FakeDocumentHost> host
        = std::make_shared<jorv::test::FakeDocumentHost>();
    std::shared_ptr<jorv::test::FakeAlbumHost> albumHost
        = std::make_shared<jorv::test::FakeAlbumHost>();
    std::shared_ptr<jorv::test::FakeDocumentPanels> panels
        = std::make_shared<jorv::test::FakeDocumentPanels>();
    std::shared_ptr<jorv::test::FakeComposer> composer
        = std::make_shared<jorv::test::FakeComposer>();
    platform::AlertTestHook alerts;
};

} // namespace jorv::test::docfakes
