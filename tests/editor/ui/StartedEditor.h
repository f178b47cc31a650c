// The editor as the program starts it (the controller's panels, the tool window), with photos
// opened as the desktop would; closed and forgotten at the end.
#pragma once

#include "TestEnvironment.h"

#include "editor/EditorAssembly.h"
#include "editor/QUBMac_Edtr_Controller.h"
#include "editor/QUBMac_Edtr_DrawWindowCtrller.h"
#include "editor/QUBMac_Edtr_ToolbarController.h"
#include "editor/document/QUBMac_Edtr_Document.h"
#include "platform/Alert.h"
#include "platform/Document.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <memory>

namespace editortest {

inline QString photoAt(const QString& path, QSize size = QSize(64, 48))
{
    QDir().mkpath(QFileInfo(path).path());
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    picture.save(path);
    return path;
}

inline editor::QUBMac_Edtr_DrawWindowCtrller* windowOf(platform::Document* document)
{
    return editor::QUBMac_Edtr_DrawWindowCtrller::of(
        editor::QUBMac_Edtr_Document::fromDocument(document));
}

struct StartedEditor {
    jorv::test::TempDir runtime;
    std::unique_ptr<editor::EditorAssembly> assembly;
    editor::QUBMac_Edtr_Controller* controller = nullptr;

    explicit StartedEditor(std::unique_ptr<editor::IPresetSource> presets = nullptr)
    {
        assembly = std::make_unique<editor::EditorAssembly>(
            editor::QUBMac_Edtr_Controller::Options{runtime.path(), runtime.path()},
            std::move(presets));
        controller = &assembly->controller();
        // A fresh user: no recent photos from the windows of the tests before.
        controller->clearRecentMenu();
        assembly->init();
    }
    // Opens the photo as the desktop would (application:openFile:); its document.
    platform::Document* open(const QString& path)
    {
        if (!controller->applicationOpenFile(path))
            return nullptr;
        return platform::DocumentController::sharedDocumentController().currentDocument();
    }
    ~StartedEditor()
    {
        // Edited photos close without their save question.
        platform::AlertTestHook discard(platform::Alert::AlternateReturn);
        controller->onCloseAll();
        assembly.reset();
    }
};

} // namespace editortest
