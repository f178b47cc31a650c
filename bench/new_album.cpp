// A new album made through the new-album dialog of the designer, on Qt's offscreen platform with
// a private home and a private folder of the programs that holds the built designer's resources,
// string tables and album configuration.
//
// BM_NewAlbum60Pages: from the press of OK (the square hard-cover photo book, 60 pages: a cover,
// 29 spreads and two single pages) to the album ready: its page files and album file written,
// the dialog closed and page 0 open. The figure to hold under 1 s.
#include "app/controller/QUBController.h"

#include "albumsetup/DlgAlbumPageController.h"
#include "albumsetup/QUBSelectFormatButton.h"

#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBUnarchiver.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "DesignerLaunch.h"
#include "PrivateHome.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

QUBSelectFormatButton* buttonNamed(const QList<QUBSelectFormatButton*>& buttons,
                                   const QString& name)
{
    for (QUBSelectFormatButton* button : buttons)
        if (button->accessibleName() == name)
            return button;
    return nullptr;
}

// Makes the choice in the dialog once it shows and notes when OK was pressed.
void chooseAndPressOk(std::optional<Clock::time_point>& okPressed)
{
    auto* dialog = qobject_cast<DlgAlbumPageController*>(QApplication::activeModalWidget());
    if (!dialog) {
        QTimer::singleShot(1, [&okPressed] { chooseAndPressOk(okPressed); });
        return;
    }
    QUBSelectFormatButton* format = buttonNamed(dialog->formatButtons(), "Square30");
    if (format)
        format->click();
    QUBSelectFormatButton* type = buttonNamed(dialog->coverTypeButtons(), "Hard cover");
    if (!format || !type) {
        // Not the shipped configuration: no album is made, and the run says so.
        dialog->reject();
        return;
    }
    type->click();
    auto* pages = dialog->findChild<QComboBox*>(QStringLiteral("m_popNoOfPages"));
    pages->setCurrentIndex(pages->findText(QStringLiteral("60")));
    okPressed = Clock::now();
    dialog->findChild<QUBuBitmapButton*>(QStringLiteral("m_btnOK"))->click();
}

void BM_NewAlbum60Pages(benchmark::State& state)
{
    platform::AlertTestHook alerts;
    for (auto _ : state) {
        QUBController::Options options;
        options.listen = false;
        DesignerAssembly designer(options);
        if (!launchDesigner(designer, state))
            return;
        QUBController& controller = designer.controller();
        std::optional<Clock::time_point> okPressed;
        QTimer::singleShot(0, [&okPressed] { chooseAndPressOk(okPressed); });
        controller.newDocument();
        const Clock::time_point ready = Clock::now();
        const CAlbumManager* album = controller.album();
        if (!okPressed || !album || album->getNoOfAlbumPages() != 32
            || !QFileInfo::exists(album->get_LBM_FilePath()) || !controller.currentView()) {
            state.SkipWithError("no album of 60 pages was made");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(ready - *okPressed).count());
    }
}
BENCHMARK(BM_NewAlbum60Pages)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    benchhome::usePrivateHome(home.path());
    benchhome::useOffscreenScreen(home.path());
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QString programs = home.path() + QStringLiteral("/programs");
    benchhome::preparePrograms(
        programs, QApplication::applicationFilePath(),
        {"resources", "strings", "AlbumConfiguration.txt", "config_files", "BarCode"});
    ::setenv("JORV_PROGRAMS_DIR", QFile::encodeName(programs).constData(), 0);
    QUBUnarchiver::initXmlLibrary();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
