// The installed album host.
#include "QUBArchiving/AlbumHost.h"

#include "platform/ServiceSlot.h"

namespace {

// Holds the one album host of the process: install fills this slot, and host hands out shared
// ownership of its content.
platform::ServiceSlot<IAlbumHost> albumHostSlot;

} // namespace

void AlbumHostServices::install(std::shared_ptr<IAlbumHost> host)
{
    albumHostSlot.install(std::move(host));
}

std::shared_ptr<IAlbumHost> AlbumHostServices::host()
{
    return albumHostSlot.get();
}
