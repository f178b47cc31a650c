// The photo editor as the program puts it together: the controller with its panels and tool
// window, the questions of the family answered on its socket, the hand-over read at start, on a
// second start's request and on activation, and the hand-back when it quits. The program and the
// tests start the editor through it. What it is handed (the hand-over file, a second start's
// photos) is opened in the program's hand-over queue, one hand-over after the other and never
// inside an alert another one shows.
#pragma once

#include "editor/PhotoDecode.h"
#include "editor/PresetSource.h"
#include "editor/QUBMac_Edtr_Controller.h"

#include "platform/HandOverQueue.h"

#include <QPointer>
#include <QStringList>

#include <memory>

namespace platform {
class MessageServer;
} // namespace platform

namespace editor {

class EditorAssembly {
public:
    // presets: the presets of the "Auto" tab (null: the preset file's).
    explicit EditorAssembly(QUBMac_Edtr_Controller::Options options = {},
                            std::unique_ptr<IPresetSource> presets = nullptr);
    ~EditorAssembly();
    EditorAssembly(const EditorAssembly&) = delete;
    EditorAssembly& operator=(const EditorAssembly&) = delete;

    // The screen check, the menus, the main panel and the tool window; false (the alert shown)
    // when the screen is too small for the editor.
    bool init();
    // Answers the family's questions and, once the event loop runs, reads the hand-over and opens
    // the files given on the command line; `startDecode` (PhotoDecode::forArguments) is the
    // decode of the first of them begun before the editor, taken by its open and given up after.
    void launch(const QStringList& files, std::unique_ptr<PhotoDecode> startDecode = nullptr);

    QUBMac_Edtr_Controller& controller() { return *m_controller; }

private:
    // Reads the hand-over file in its turn in the hand-over queue.
    void takeHandOver();

    std::unique_ptr<QUBMac_Edtr_Controller> m_controller;
    std::unique_ptr<platform::MessageServer> m_server;
    // The server's; gone with it.
    QPointer<platform::HandOverQueue> m_handOvers;
    bool m_handOverTakeWaits = false;
};

} // namespace editor
