// The encoding side of the slide-show movie over the FFmpeg libraries: a "mov" file with an
// MPEG-4 video stream and, optionally, an AAC sound stream fed from any audio file the libraries
// can decode.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>

namespace slideshow {

class MovieEncoder {
public:
    MovieEncoder();
    ~MovieEncoder();
    MovieEncoder(const MovieEncoder&) = delete;
    MovieEncoder& operator=(const MovieEncoder&) = delete;

    // Opens the output with a video stream of the size; with a sound source when audioPath is
    // not empty and decodable (soundSkipped() tells when it was not).
    bool open(const QString& path, QSize size, double secondsPerFrame, const QString& audioPath);
    // Appends one frame, shown for secondsPerFrame; the picture is scaled to the movie's size.
    bool addFrame(const QImage& picture);
    // Ends the sound at the end of the last frame, flushes and closes the file.
    bool finish();
    bool soundSkipped() const;
    QString error() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace slideshow
