// The sound playback backend of the slide-show windows.
#include "SlideShow/MediaBackend.h"

#include <QAudioDevice>
#include <QByteArray>
#include <QMediaDevices>

namespace slideshow {

bool canPlaySound()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", QByteArrayLiteral("ffmpeg"));
    return !QMediaDevices::defaultAudioOutput().isNull();
}

} // namespace slideshow
