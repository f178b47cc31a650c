// The JRV codec object: the shared own-format codec set to the JRV variant.
#include "PictureLib/ownformats/CPictureJRV.h"

CPictureJRV::CPictureJRV()
    : COwnFormatPicture(OwnFormatKind::JRV)
{
}

CPictureJRV::~CPictureJRV() = default;
