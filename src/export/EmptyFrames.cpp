/*
 * Tells an unfilled template frame from a real photo; the picture's path is tested only for
 * objects of kind 0.
 */
#include "export/EmptyFrames.h"

#include "effects/AppServices.h"
#include "pageobjects/CPaintObj.h"
#include "pageview/geometry/PageViewMarks.h"

namespace exportlib {

bool isEmptyFrame(const CPaintObj& object)
{
    return object.isPhotoOfType0()
        && pageview::marks::isPlaceholderPath(object.getPhotoFileName(),
                                              AppServices::getApplicationPath());
}

} // namespace exportlib
