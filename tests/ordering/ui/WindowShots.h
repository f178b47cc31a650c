// Pictures of the order dialog for a person to look at: with JORV_ORDERING_SHOTS naming a folder,
// a test runs on the X display of DISPLAY and saves the window at the steps it names there.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>

namespace jorv::test {

inline QString orderingShotsFolder()
{
    return qEnvironmentVariable("JORV_ORDERING_SHOTS");
}

// Before the application: pictures come from a real X display, never the offscreen one.
inline void prepareOrderingShots()
{
    if (!orderingShotsFolder().isEmpty())
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// Saves the window's contents as "<number>-<name>.png"; false when it could not be
// saved. Nothing (true) when no pictures are asked for.
// A web page is drawn by its engine some time after it loaded: with `page`, the picture waits
// (up to ten seconds) until that view shows more than one colour; false if it never does.
inline bool saveOrderingShot(QWidget& window, int number, const QString& name,
                             QWidget* page = nullptr)
{
    const QString folder = orderingShotsFolder();
    if (folder.isEmpty())
        return true;
    QDir().mkpath(folder);
    // The window draws what changed before it is taken.
    QCoreApplication::processEvents();
    if (page
        && !QTest::qWaitFor(
            [page] {
                const QImage image = page->grab().toImage();
                const QRgb first = image.pixel(0, 0);
                for (int y = 0; y < image.height(); y += 4)
                    for (int x = 0; x < image.width(); x += 4)
                        if (image.pixel(x, y) != first)
                            return true;
                return false;
            },
            10000))
        return false;
    return window.grab().save(
        QStringLiteral("%1/%2-%3.png").arg(folder).arg(number, 2, 10, QLatin1Char('0')).arg(name));
}

} // namespace jorv::test
