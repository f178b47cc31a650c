// What the process benchmarks share: 24-bit pictures made in memory, the best or the median time
// of several runs, and a peer tool run on one thread.
#pragma once

#include "PictureLib/QUBMacCMBitmap.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace bench {

// Gradients with a checker texture and noise over the whole value range.
inline std::unique_ptr<QUBMacCMBitmap> photoLikeBitmap(long width, long height)
{
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 3, false,
                                                       width * 3, 24);
    std::uint32_t noise = 1;
    for (long y = 0; y < height; ++y) {
        std::uint8_t* p = bitmap->bitmapData() + y * bitmap->bytesPerRow();
        for (long x = 0; x < width; ++x, p += 3) {
            noise = noise * 1664525u + 1013904223u;
            const int n = int(noise >> 27) - 16;
            p[0] = std::uint8_t(std::clamp(int(30 + x * 180 / width) + n, 0, 255));
            p[1] = std::uint8_t(std::clamp(int(20 + y * 200 / height) + n / 2, 0, 255));
            p[2] = std::uint8_t(std::clamp(int(60 + ((x / 40 + y / 40) % 2) * 90) + n, 0, 255));
        }
    }
    return bitmap;
}

// Smooth diagonal ramps in every sample: a picture without flat areas, cheap to make at 24 MP.
inline std::unique_ptr<QUBMacCMBitmap> rampBitmap(long width, long height)
{
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 3, false,
                                                       width * 3, 24);
    for (long y = 0; y < height; ++y) {
        std::uint8_t* row = bitmap->bitmapData() + y * bitmap->bytesPerRow();
        for (long x = 0; x < width * 3; ++x)
            row[x] = std::uint8_t((x * 7 + y * 3) >> 4);
    }
    return bitmap;
}

// The median of the times given (the upper one of an even count).
inline double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The best of `rounds` runs, in milliseconds.
inline double bestOf(int rounds, const std::function<void()>& run)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

// Runs a peer tool to its end with the image tool's worker threads limited to one; whether it
// succeeded.
inline bool runSingleThreaded(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VIPS_CONCURRENCY"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

} // namespace bench
