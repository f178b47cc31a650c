// The information panels as the controller starts with them.
#include "app/InformationParts.h"

#include "app/NullParts.h"

// Gives each slot a working default, so the controller can call a factory or panel without a null
// check; the open and save panels are single shared objects.
InformationParts::InformationParts()
    : makeProjectInfoPanel([] { return std::make_unique<NullProjectInfoPanel>(); })
    , makePageInfoPanel([] { return std::make_unique<NullPageInfoPanel>(); })
    , makeImageInfoPanel([] { return std::make_unique<NullImageInfoPanel>(); })
    , openPanel(std::make_shared<NullMissingFilePanel>())
    , savePanel(std::make_shared<NullAlbumSavePanel>())
{
}
