// The preview's reduced read of JPEG pictures.
#include "viewer/PreviewDecode.h"

#include "viewer/QUBMac_Vr_WinCtrller.h"

#include "PictureLib/codecs/CPictureJPG.h"
#include "PictureLib/io/CPicIOFile.h"
#include "PictureLib/io/PictureOpenFile.h"
#include "PictureLib/picture/CPicture.h"
#include "PictureLib/support/PictureLoadBudget.h"

#include <QFile>

#include <algorithm>
#include <cstdint>

namespace viewer {

QImage reducedJpegPreview(const QString& path, QSize shown)
{
    if (shown.isEmpty())
        return {};
    const QByteArray file = QFile::encodeName(path);
    const PictureFile opened = OpenPictureFile(file.constData(), nullptr, 0);
    if (!opened)
        return {};
    CPicIOFile stream(opened.get());
    const picturelib::PictureLoadBudget::Scope budget;
    CPicture picture;
    // The shown size has the picture's shape: its larger side is the one to cover.
    const auto side = std::uint32_t(std::max(shown.width(), shown.height()));
    if (!CPictureJPG::DecodeStream(picture, &stream, nullptr, nullptr, side))
        return {};
    return QUBMac_Vr_WinCtrller::createBitmapImageRepFromPicture(picture);
}

} // namespace viewer
