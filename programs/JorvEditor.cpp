// The photo editor's entry: one copy per user (a second start brings the running copy forward,
// which then reads the hand-over, and has it open the photos named on its command line), the
// editor's assembly, the event loop.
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
    const QStringList files = QCoreApplication::arguments().mid(1);
    if (!start.isFirstCopy(files))
        return start.secondCopyExitCode();
    editor::EditorAssembly editor;
    if (!editor.init())
        return 0;
    editor.launch(files, std::move(startDecode));
    return app.exec();
}
