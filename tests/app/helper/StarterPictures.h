// The gallery pictures the designer ships, drawn for it: backgrounds, frames, masks and cliparts,
// each in the picture format and with the alpha its gallery kind expects.
#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace jorv::starter {

// One shipped picture: where it lies below the folder of the programs
// ("Backgrounds/Scenes/Sky.jpg") and how it is drawn. File names are unique over all kinds, since
// a page whose stored path is gone finds its picture again by name.
struct StarterPicture {
    const char* path;
    std::function<QImage()> draw;
};

// Backgrounds: opaque JPEG pictures, stretched over a page or a spread, so smooth enough to be
// stretched.
std::vector<StarterPicture> backgroundPictures();
// Frames ("Borders"): PNG pictures with alpha whose window, where the photo shows, has the alpha
// of the frame's window band (kFrameWindowAlpha); everything else covers the photo.
std::vector<StarterPicture> framePictures();
// Masks: opaque PNG pictures, white where the object stays, black where it goes.
std::vector<StarterPicture> maskPictures();
// Cliparts ("Brushes"): PNG pictures with alpha, transparent around their motif.
std::vector<StarterPicture> clipartPictures();

// The alpha of a frame's window: the middle of the band (125 to 145) in which the frame renderer
// shows the photo.
inline constexpr int kFrameWindowAlpha = 135;

// Draws every shipped picture into folder (made when missing); false with the failing file in
// *failed.
bool drawStarterPictures(const QString& folder, QString* failed);

} // namespace jorv::starter
