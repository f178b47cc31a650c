// The preview of a page being sent: the page file read by the image library beside the upload
// and made into an upright image of at most the preview's size.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace ordering {

// The page's picture with the first own-format password, version 1, flipped from its stored row
// order and scaled to fit `fit`; a null image when the file is no readable picture. Any thread.
QImage pagePreview(const QString& path, const QSize& fit);

} // namespace ordering
