// The QUC codec object: the shared own-format codec set to the QUC variant.
#include "PictureLib/ownformats/CPictureQUC.h"

CPictureQUC::CPictureQUC()
    : COwnFormatPicture(OwnFormatKind::QUC)
{
}

CPictureQUC::~CPictureQUC() = default;
