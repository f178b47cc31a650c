// The unsafe-area overlay of the previewed page picture: drawn into the preview image only.
#include "viewer/QUBMac_Vr_WinCtrller.h"

#include "viewer/UnsafeArea.h"

#include "PictureLib/picture/CPicture.h"

namespace viewer {

// The order matters: showPicture stores the image in m_imgPrw, and drawUnsafeArea starts from what
// is stored there.
void QUBMac_Vr_WinCtrller::setImage(const QImage& image)
{
    showPicture(image);
    drawUnsafeArea();
}

void QUBMac_Vr_WinCtrller::drawUnsafeArea()
{
    if (!m_pImage || m_imgPrw.isNull())
        return;
    CCustomFileStructure sections = m_pImage->GetCustomFileStructure();
    const PageSections values = readPageSections(sections);
    // A QImage copy shares its pixels until it is painted on, so the overlay reaches m_imgPrw only
    // through showPicture.
    QImage drawn = m_imgPrw;
    paintUnsafeArea(drawn, values);
    showPicture(drawn);
}

bool QUBMac_Vr_WinCtrller::areaInterSectsObject(int id)
{
    if (!m_pImage)
        return false;
    CCustomFileStructure sections = m_pImage->GetCustomFileStructure();
    return viewer::areaInterSectsObject(sections, id);
}

} // namespace viewer
