// The poster picture of a movie file: its first video frame, decoded by the system's video
// libraries. Thumbnail lists show it for ".mov" files; the slide show reads movies the same way.
#pragma once

#include <QImage>
#include <QString>

namespace platform {

class MoviePoster {
public:
    // The first decodable video frame of the file as a 32-bit RGBA picture of the frame's size;
    // a null image when the file cannot be opened, holds no video stream or no frame decodes.
    static QImage firstFrame(const QString& path);
};

} // namespace platform
