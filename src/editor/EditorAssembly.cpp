// The photo editor put together.
#include "editor/EditorAssembly.h"

#include "editor/AfterFirstPaint.h"
#include "editor/QUBMac_Edtr_ToolbarController.h"
#include "editor/document/QUBMac_Edtr_Document.h"

#include "platform/MessageChannel.h"
#include "platform/ProgramFacts.h"
#include "platform/ProgramStart.h"
#include "platform/QuitQuestion.h"

#include <QGuiApplication>

namespace editor {

EditorAssembly::EditorAssembly(QUBMac_Edtr_Controller::Options options,
                               std::unique_ptr<IPresetSource> presets)
    : m_controller(std::make_unique<QUBMac_Edtr_Controller>(options))
{
    if (presets)
        m_controller->setPresetSource(std::move(presets));
    const auto facts = platform::ProgramFacts::forBundle(
        platform::ProgramFacts::name(platform::ProgramNames::kEditor));
    m_server = std::make_unique<platform::MessageServer>(facts->bundleIdentifier,
                                                         options.messageFolder);
}

EditorAssembly::~EditorAssembly()
{
    m_server.reset();
    m_controller.reset();
    QUBMac_Edtr_ToolbarController::releaseShared();
}

bool EditorAssembly::init()
{
    if (!m_controller->awakeFromNib())
        return false;
    m_controller->applicationWillFinishLaunching();
    return true;
}

void EditorAssembly::launch(const QStringList& files, std::unique_ptr<PhotoDecode> startDecode)
{
    QUBMac_Edtr_Controller& controller = *m_controller;
    controller.setStartDecode(std::move(startDecode));
    m_handOvers = &platform::ProgramStart::answerQuestions(
        *m_server,
        {[this] { takeHandOver(); },
         {},
         [&controller](const QString& path) { controller.applicationOpenFile(path); },
         {},
         {}});
    // As the Quit command (the photos close first: a photo's window refuses the toolkit's own
    // close, which would keep the editor running); the answer tells the designer, quitting,
    // whether the user kept the editor with unsaved corrections.
    platform::QuitQuestion::answer(*m_server, [&controller] { return controller.quitAsked(); });
    m_server->listen();
    // The hand-over is read at start, on a second start's request and on activation, so no
    // launch depends on the window manager's focus.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &controller,
                     [this](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive)
                             takeHandOver();
                     });
    m_handOvers->post([&controller, files] {
        controller.applicationDidBecomeActive();
        for (const QString& path : files)
            controller.applicationOpenFile(path);
        // A photo not opened after all (the hand-over's came first and failed, say) gives its
        // memory back.
        controller.setStartDecode(nullptr);
        // The panels (a file model, the style's icons) are not seen before the user asks for
        // them: on one processor they would hold the photo back.
        const QUBMac_Edtr_Document* shown = QUBMac_Edtr_Document::currentOrFirst();
        runAfterFirstPaint(shown ? shown->window() : nullptr,
                           &QUBMac_Edtr_Controller::makeSharedPanels);
    });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &controller,
                     [&controller] { controller.applicationWillTerminate(); });
}

void EditorAssembly::takeHandOver()
{
    // One take waiting is enough: it reads whatever lies there by its turn.
    if (!m_handOvers || m_handOverTakeWaits)
        return;
    m_handOverTakeWaits = true;
    m_handOvers->post([this] {
        m_handOverTakeWaits = false;
        m_controller->applicationDidBecomeActive();
    });
}

} // namespace editor
