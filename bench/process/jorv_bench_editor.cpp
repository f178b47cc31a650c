// The photo editor's open and Save As as whole processes, for scripts/bench to time against the
// JPEG tools on the same photo:
//   open <photo.jpg> <folder>            the editor's document reads the photo and its window,
//                                        both sides and the picture view fitted as on opening,
//                                        draws the first picture (offscreen); exits 0 on success
//   saveas <photo.jpg> <out.jrv> <folder> opens the photo, then saves it as JRV as Save As does;
//                                        prints the seconds of the save alone
// <folder> takes the hand-over list and the reference pictures.
#include "editor/QUBMac_Edtr_DrawWindowCtrller.h"
#include "editor/document/QUBMac_Edtr_Document.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {

class BenchHost final : public editor::DocumentHost {
public:
    explicit BenchHost(QString folder)
        : m_folder(std::move(folder))
    {
    }
    editor::PhotoPaths& photoPaths() override { return m_paths; }
    std::unique_ptr<editor::DocumentWindow> makeWindowController(
        editor::QUBMac_Edtr_Document& document) override
    {
        return std::make_unique<editor::QUBMac_Edtr_DrawWindowCtrller>(document.fileName());
    }
    std::optional<std::uint64_t> availableMemory() const override
    {
        return DocumentHost::availableMemory();
    }
    QString handOverFolder() const override { return m_folder; }
    void postFileUpdated() override {}

private:
    QString m_folder;
    editor::PhotoPaths m_paths;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool open = argc == 4 && std::strcmp(argv[1], "open") == 0;
    const bool save = argc == 5 && std::strcmp(argv[1], "saveas") == 0;
    if (!open && !save) {
        std::fprintf(stderr, "usage: open <photo> <folder> | saveas <photo> <out.jrv> <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[argc - 1]);
    qputenv("XDG_CACHE_HOME", folder.toLocal8Bit());
    BenchHost host(folder);
    editor::QUBMac_Edtr_Document document(host);
    if (!document.readFromFile(QString::fromLocal8Bit(argv[2])))
        return 1;
    document.makeWindowControllers();
    QWidget* window = document.window();
    if (!window)
        return 1;
    window->resize(1130, 800);
    // As the editor opens a photo: both sides fit the window, and the picture view fits when the
    // window first becomes main.
    auto* draw = static_cast<editor::QUBMac_Edtr_DrawWindowCtrller*>(document.windowController());
    draw->fitToScreen(editor::QUBMac_Edtr_DrawWindowCtrller::Left);
    draw->fitToScreen(editor::QUBMac_Edtr_DrawWindowCtrller::Right);
    draw->windowDidBecomeMain();
    // The first picture: the window drawn once, as it first appears.
    if (window->grab().isNull())
        return 1;
    if (open)
        return 0;
    QElapsedTimer timer;
    timer.start();
    if (!document.onSaveDocument(QString::fromLocal8Bit(argv[3])))
        return 1;
    std::printf("%.4f\n", double(timer.nsecsElapsed()) / 1e9);
    return 0;
}
