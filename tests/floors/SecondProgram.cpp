// A second program of the family at its smallest: what the editor, the enhancement tool and the
// viewer will link (the image library, the thumbnail list, the shared widgets, the settings, the
// effect kernels and the order texts) and nothing of the designer; the test "floors" checks its
// link line. Run as a test, it uses each library once and answers 0 when each did its work.
#include "TestEnvironment.h"

#include "PictureLib/picture/CPicture.h"
#include "effects/kernels/GBlur.h"
#include "export/order/OrderFormChecks.h"
#include "panels/widgets/TextField.h"
#include "platform/CProfileStore.h"
#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbListInfo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

int failures = 0;

void check(bool passed, const char* what)
{
    if (!passed) {
        std::fprintf(stderr, "second_program: %s\n", what);
        ++failures;
    }
}

// A 24-bit picture, black on the left half and white on the right, saved and read back by the
// image library.
void pictureAndBlur(const QString& path)
{
    CPicture made(kWidth, kHeight, 24, PICTURE_FORMAT_PNG);
    for (int row = 0; row < kHeight; ++row) {
        std::uint8_t* pixels = made.GetBits(std::uint32_t(row));
        for (int x = 0; x < kWidth * 3; ++x)
            pixels[x] = x < kWidth / 2 * 3 ? 0 : 255;
    }
    check(made.Save(path.toLocal8Bit().constData(), PICTURE_FORMAT_PNG),
          "the image library saves a picture");

    CPicture read;
    check(read.Load(path.toLocal8Bit().constData(), PICTURE_FORMAT_PNG),
          "the image library reads the picture");
    check(read.head.biWidth == kWidth && read.head.biHeight == kHeight,
          "the picture read has the size written");
    if (!read.GetBits())
        return;

    // The blur softens the edge between the halves: both sides of it turn grey.
    GBlur(read.GetBits(), kWidth, kHeight, 3, 3, int(read.info.dwEffWidth), 3);
    const std::uint8_t* middle = read.GetBits(kHeight / 2);
    const std::uint8_t left = middle[(kWidth / 2 - 1) * 3];
    const std::uint8_t right = middle[kWidth / 2 * 3];
    check(left > 0 && left < 255 && right > 0 && right < 255 && left < right,
          "the Gaussian blur softens the edge");
}

void thumbnailList(const QString& folder, QWidget& window)
{
    thumbctrl::_tThumbinfo info;
    info.nWidth = 100;
    info.nHeight = 100;
    info.bAppIcon = 0;
    thumbctrl::QUBThumbListCtrl list;
    check(list.createThumbsCtrl(&window, info, folder + "/_thumbs", 0) != 0,
          "the thumbnail list is made");
    window.show();
    QSignalSpy scanned(&list, &thumbctrl::QUBThumbListCtrl::folderScanned);
    check(list.setFolder(folder, true, 0) == 1, "the thumbnail list finds the picture");
    check(scanned.wait(20000) || !list.isWorkerThreadRunning(), "the folder scan ends");
    check(list.getTotalCount() == 1 && list.imageAt(0) != list.placeholder(),
          "the thumbnail list shows the picture's thumbnail");
    list.clear();
}

void sharedWidget(QWidget& window)
{
    TextField field(&window);
    field.setMaxMinVal(10, 0);
    field.setIntValue(9);
    for (int i = 0; i < 2; ++i) {
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(&field, &up);
    }
    check(field.intValue() == 10, "the number field steps up to its highest value");
}

void settings()
{
    CProfileStore profile;
    check(profile.writeProfileInt("SecondProgram", "Runs", 3), "the profile stores an entry");
    check(CProfileStore().getProfileInt("SecondProgram", "Runs", 0) == 3,
          "the profile reads the entry back");
}

void orderTexts()
{
    check(OrderFormChecks::validateEMailID("anna@example.org"), "a valid e-mail address passes");
    check(!OrderFormChecks::validateEMailID("anna"), "an e-mail address without @ fails");
}

} // namespace

int main(int argc, char** argv)
{
    jorv::test::prepareProcessEnvironment();
    QApplication app(argc, argv);
    const jorv::test::TempDir folder;
    QWidget window;
    window.resize(480, 360);

    pictureAndBlur(folder.filePath("picture.png"));
    thumbnailList(folder.path(), window);
    sharedWidget(window);
    settings();
    orderTexts();
    return failures == 0 ? 0 : 1;
}
