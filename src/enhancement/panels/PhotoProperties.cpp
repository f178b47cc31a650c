#include "enhancement/panels/PhotoProperties.h"

#include "enhancement/document/CDrawPhoto.h"
#include "enhancement/document/DocumentView.h"

#include <vector>

namespace enhancement::photoproperty {

void applyReadyTones(CDrawPhoto& photo, int tone)
{
    if (tone < 1 || tone > int(kReadyTones.size()))
        return;
    const auto& shift = kReadyTones[std::size_t(tone - 1)];
    photo.m_nRed = shift[0];
    photo.m_nGreen = shift[1];
    photo.m_nBlue = shift[2];
    photo.m_nGrayscale = 1;
}

bool setField(CDrawPhoto& photo, int code, int value)
{
    switch (code) {
    case kGrayscale: photo.m_nGrayscale = value; return true;
    case kSharp: photo.m_nSharp = value; return true;
    case kFeather: photo.m_nFeather = value; return true;
    case kOpacity: photo.m_nOpacity = value; return true;
    case kBrightness: photo.m_nBrightness = value; return true;
    case kContrast: photo.m_nContrast = value; return true;
    case kGamma: photo.m_nGamma = value; return true;
    case kRed: photo.m_nRed = value; return true;
    case kGreen: photo.m_nGreen = value; return true;
    case kBlue: photo.m_nBlue = value; return true;
    default: break;
    }
    if (code >= kReadyTone1 && code <= kReadyTone6) {
        applyReadyTones(photo, code - 10);
        return true;
    }
    return false;
}

void setPropertyOfPhoto(IDocumentView& view, CDrawPhoto& photo, int code, int value)
{
    view.beginEdit(&photo);
    setField(photo, code, value);
    view.endEdit();
    photo.m_blValueChanged = true;
}

int applyObjProperties(IDocumentView& view, int code, int value)
{
    // A copy: an edit may change the selection.
    const std::vector<CDrawObj*> selected = view.selection();
    int changed = 0;
    for (CDrawObj* object : selected) {
        CDrawPhoto* photo = regionPhotoOf(object);
        if (!photo)
            continue;
        setPropertyOfPhoto(view, *photo, code, value);
        ++changed;
    }
    if (changed)
        view.setNeedsDisplay();
    return changed;
}

} // namespace enhancement::photoproperty
