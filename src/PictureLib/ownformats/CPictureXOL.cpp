// The XOL codec object: the shared own-format codec set to the XOL variant.
#include "PictureLib/ownformats/CPictureXOL.h"

CPictureXOL::CPictureXOL()
    : COwnFormatPicture(OwnFormatKind::XOL)
{
}

CPictureXOL::~CPictureXOL() = default;
