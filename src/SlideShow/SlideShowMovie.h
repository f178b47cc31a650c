// The slide-show movie: one MPEG-4 ("mp4v") frame per page, each shown for a fixed time, at a
// high fixed quality; the user's audio as a sound track from the first to the last frame (cut,
// or padded with silence); the information archive as two "wtra" metadata items. Written into a
// temporary file beside the target and renamed into place, so a failure leaves no movie and
// never damages an existing one. Uses files and QImage only: any thread.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace slideshow {

struct MovieRequest {
    // Frame files in order; one that cannot be read shows black for its time.
    QStringList frames;
    // Empty: no sound track.
    QString audioPath;
    QByteArray archive;
    QString outputPath;
    double secondsPerFrame = 5.0;
    // The movie's frame size; empty: the size of the first readable frame.
    QSize frameSize;
    // Asked between frames; false stops the writing (nothing is written).
    std::function<bool()> running;
};

struct MovieResult {
    bool written = false;
    // An audio file was given but could not be decoded (MIDI, damaged): the movie has no sound.
    bool soundSkipped = false;
    QString error;
};

MovieResult writeSlideShowMovie(const MovieRequest& request);

} // namespace slideshow
