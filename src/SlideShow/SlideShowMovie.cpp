// Writes the slide-show movie into a temporary file beside the target and renames it into place.
#include "SlideShow/SlideShowMovie.h"

#include "SlideShow/MovieEncoder.h"
#include "SlideShow/MovieMetadata.h"

#include "platform/Fs.h"

#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryFile>

#include <cstdio>
#include <future>

#include <sys/stat.h>

namespace slideshow {

namespace {

constexpr QSize kDefaultFrameSize(1024, 768);

QImage readFrame(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(false);
    return reader.read();
}

QSize movieSize(const MovieRequest& request)
{
    if (!request.frameSize.isEmpty())
        return request.frameSize;
    for (const QString& frame : request.frames) {
        const QSize size = QImageReader(frame).size();
        if (size.isValid() && !size.isEmpty())
            return size;
    }
    return kDefaultFrameSize;
}

} // namespace

MovieResult writeSlideShowMovie(const MovieRequest& request)
{
    MovieResult result;
    const QFileInfo target(request.outputPath);
    // Not named ".mov", so that no library lists the movie before it is complete.
    QTemporaryFile temporary(target.absolutePath() + QLatin1Char('/') + target.completeBaseName()
                             + QStringLiteral("-XXXXXX.part"));
    if (!temporary.open()) {
        result.error = QStringLiteral("no temporary movie can be made in ") + target.absolutePath();
        return result;
    }
    temporary.close();
    {
        MovieEncoder encoder;
        bool ok = encoder.open(temporary.fileName(), movieSize(request), request.secondsPerFrame,
                               request.audioPath);
        // The next frame is read while the encoder works on the current one.
        std::future<QImage> next;
        auto readAhead = [&](qsizetype index) {
            if (index < request.frames.size())
                next = std::async(std::launch::async, readFrame, request.frames[index]);
        };
        readAhead(0);
        for (qsizetype i = 0; ok && i < request.frames.size(); ++i) {
            QImage frame = next.get();
            if (request.running && !request.running()) {
                result.error = QStringLiteral("stopped");
                return result;
            }
            readAhead(i + 1);
            ok = encoder.addFrame(frame);
        }
        ok = ok && encoder.finish();
        result.soundSkipped = encoder.soundSkipped();
        if (!ok) {
            result.error = encoder.error();
            return result;
        }
    }
    if (!appendWtraItems(temporary.fileName(), request.archive, &result.error))
        return result;
    // The temporary file is private; the movie is the user's like any file he saves.
    if (::chmod(QFile::encodeName(temporary.fileName()).constData(),
                static_cast<mode_t>(platform::Fs::defaultFileMode()))
        != 0) {
        result.error = QStringLiteral("the movie's permissions cannot be set");
        return result;
    }
    // rename(2) replaces an existing movie in one step.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData())
        != 0) {
        result.error = QStringLiteral("the movie cannot be put in place");
        return result;
    }
    temporary.setAutoRemove(false);
    result.written = true;
    return result;
}

} // namespace slideshow
