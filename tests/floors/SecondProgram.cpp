// A second program of the family at its smallest: what the image viewer links (the image library,
// the thumbnail list, the shared widgets, the gradient and the platform) and nothing of the
// designer; the test "floors" checks its link line. Run as a test, it uses each library once and
// answers 0 when each did its work.
#include "TestEnvironment.h"

#include "PictureLib/picture/CPicture.h"
#include "panels/gradient/TEDrawGradient.h"
#include "panels/widgets/TextField.h"
#include "platform/BitmapContext.h"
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
void picture(const QString& path)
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
    const std::uint8_t* middle = read.GetBits(kHeight / 2);
    check(middle && middle[0] == 0 && middle[(kWidth - 1) * 3] == 255,
          "the picture read holds the pixels written");
}

// A black-to-white gradient filled across a bitmap: it brightens from left to right.
void gradient()
{
    QImage image(kWidth, 1, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::transparent);
    {
        platform::BitmapContext context(image);
        platform::CurrentContextScope current(context);
        TEDrawGradient::gradientWithBeginningColor(platform::Color(0, 0, 0),
                                                   platform::Color(1, 1, 1))
            .fillRect(platform::Rect(0, 0, kWidth, 1), 0.0f);
    }
    const int left = qRed(image.pixel(1, 0));
    const int middle = qRed(image.pixel(kWidth / 2, 0));
    const int right = qRed(image.pixel(kWidth - 2, 0));
    check(left < middle && middle < right && left < 32 && right > 223,
          "the gradient brightens across the bitmap");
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

} // namespace

int main(int argc, char** argv)
{
    jorv::test::prepareProcessEnvironment();
    QApplication app(argc, argv);
    const jorv::test::TempDir folder;
    QWidget window;
    window.resize(480, 360);

    picture(folder.filePath("picture.png"));
    gradient();
    thumbnailList(folder.path(), window);
    sharedWidget(window);
    settings();
    return failures == 0 ? 0 : 1;
}
