// The modes the designer's controller and its parts decide by: the page's edit mode and the
// dialog an export run serves.
#pragma once

#include "effects/PageServices.h"

namespace app {

// What the page's pointer does: the ordinary tools, the crop of a photo, or the lasso.
enum class EditMode : int { Normal = 0, Crop = 1, Lasso = 2 };

// The edit mode of a page; a missing page edits normally.
inline EditMode editModeOf(const IPageDocument* document)
{
    return document ? EditMode(document->getEditMode()) : EditMode::Normal;
}

// The dialog an export run serves (the values the lower floors read through dlgForExport());
// None once a run has ended.
enum class ExportMode : int { None = -1, Export = 0, SlideShow = 1, Email = 2 };

} // namespace app
