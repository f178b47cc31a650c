// The two pictures a category cell shows behind its title: "SelectCategory.bmp" for the selected
// item, "DeselectCategory.bmp" for every other one, from the programs' resources.
#pragma once

#include <QImage>

namespace gallerycategories {

// The picture, read once per program (a picture that could not be read is tried again on the
// next call); null when the file is missing. GUI thread only.
const QImage& categoryCellPicture(bool selected);

} // namespace gallerycategories
