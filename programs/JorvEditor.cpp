// The photo editor's entry: one copy per user (a second start brings the running copy forward,
// which then reads the hand-over), the editor's assembly, the event loop.
#include "editor/EditorAssembly.h"

#include "platform/ProgramStart.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The photo named on the command line is decoded while the toolkit and the windows start.
    auto startDecode = editor::PhotoDecode::forArguments(argc, argv);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::ProgramStart start(platform::ProgramNames::kEditor);
    if (!start.isFirstCopy())
        return 0;
    editor::EditorAssembly editor;
    if (!editor.init())
        return 0;
    editor.launch(QCoreApplication::arguments().mid(1), std::move(startDecode));
    return app.exec();
}
