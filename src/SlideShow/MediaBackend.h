// The sound playback the slide-show windows use: Qt Multimedia over the FFmpeg libraries, which
// the movie writing needs anyway. Qt's GStreamer backend crashes where GStreamer's base plug-ins
// are not installed, so it is only used when the user asks for it (QT_MEDIA_BACKEND); and a
// player without a sound output crashes its render thread, so none is made then.
#pragma once

namespace slideshow {

// Chooses the backend (FFmpeg unless QT_MEDIA_BACKEND names one) and answers whether there is a
// sound output to play to. GUI thread, before any media player is made.
bool canPlaySound();

} // namespace slideshow
