// The photo editor's open and Save As as whole processes, for scripts/bench to time against the
// JPEG tools on the same photo:
//   open <photo.jpg> <folder>            the editor's document reads the photo and its window,
//                                        both sides and the picture view fitted as on opening,
//                                        draws the first picture (offscreen); prints the seconds
//                                        from the process's start to the open call (the program's
//                                        start, to the kernel's clock tick) and from the open call
//                                        to the first picture, as the user's Open in a running
//                                        editor takes it
//   saveas <photo.jpg> <out.jrv> <folder> opens the photo, then saves it as JRV as Save As does;
//                                        prints the seconds of the save alone
// <folder> takes the hand-over list and the reference pictures.
#include "editor/QUBMac_Edtr_DrawWindowCtrller.h"
#include "editor/document/QUBMac_Edtr_Document.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollArea>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

// Seconds since this process was started, from its start time in /proc (clock ticks since boot);
// -1 where that cannot be read.
double secondsSinceProcessStart()
{
    std::ifstream in("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t end = stat.rfind(')');
    if (end == std::string::npos)
        return -1;
    // Field 22 (starttime); the fields after the command's closing parenthesis start at 3.
    const char* cursor = stat.c_str() + end + 1;
    for (int field = 3; field < 22 && *cursor; ++field) {
        while (*cursor == ' ')
            ++cursor;
        while (*cursor && *cursor != ' ')
            ++cursor;
    }
    const double ticks = std::strtod(cursor, nullptr);
    timespec now{};
    if (ticks <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1;
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9 - ticks / double(sysconf(_SC_CLK_TCK));
}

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
        return std::make_unique<editor::QUBMac_Edtr_DrawWindowCtrller>(document);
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
    // A running editor already shows its background and tool band: the toolkit's style, fonts
    // and painting are set up before the user's Open, so a window of the same kind is drawn
    // once first.
    {
        QScrollArea warm;
        warm.setWidget(new QLabel(QStringLiteral("Jorv")));
        warm.resize(200, 100);
        if (warm.grab().isNull())
            return 1;
    }
    const double started = secondsSinceProcessStart();
    QElapsedTimer opening;
    opening.start();
    if (!document.readFromFile(QString::fromLocal8Bit(argv[2])))
        return 1;
    document.makeWindowControllers();
    QWidget* window = document.window();
    if (!window)
        return 1;
    window->resize(1130, 800);
    // As the editor opens a photo: both sides fit the window, and the picture view fits when the
    // window first becomes main.
    auto* draw = editor::QUBMac_Edtr_DrawWindowCtrller::of(&document);
    draw->fitToScreen(editor::QUBMac_Edtr_DrawWindowCtrller::Left);
    draw->fitToScreen(editor::QUBMac_Edtr_DrawWindowCtrller::Right);
    draw->windowDidBecomeMain();
    // The first picture: the window drawn once, as it first appears.
    if (window->grab().isNull())
        return 1;
    if (open) {
        std::printf("%.4f %.4f\n", started, double(opening.nsecsElapsed()) / 1e9);
        return 0;
    }
    QElapsedTimer timer;
    timer.start();
    if (!document.onSaveDocument(QString::fromLocal8Bit(argv[3])))
        return 1;
    std::printf("%.4f\n", double(timer.nsecsElapsed()) / 1e9);
    return 0;
}
