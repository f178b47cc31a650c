// The preview's read of a large JPEG picture: decoded reduced, not whole.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace viewer {

// The JPEG picture at path decoded by the decoder's own scaling (eighths of its size) to the
// smallest size that still covers `shown`, the size of the same shape it is drawn at: far fewer
// samples are made than for the whole picture. Upright, red first. A null image when the file is
// not a JPEG picture that can be read, or `shown` is empty.
QImage reducedJpegPreview(const QString& path, QSize shown);

} // namespace viewer
