// The album model's tests' scope: the effect helpers' fakes and the album's host, whose page
// extension follows the fake controller's template mode as the designer's does.
#pragma once

#include "fakes/EffectsFakes.h"
#include "fakes/QUBArchivingFakes.h"

#include "QUBArchiving/AlbumHost.h"

#include <memory>

namespace jorv::test::albumfakes {

// The effect helpers' fakes and the album host, for the scope's lifetime.
struct Installed : jorv::test::Installed {
    Installed()
    {
        host->templateMode = [c = controller.get()] { return c->templateMode; };
        AlbumHostServices::install(host);
    }
    ~Installed() { AlbumHostServices::install(nullptr); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

    std::shared_ptr<jorv::test::FakeAlbumHost> host = std::make_shared<jorv::test::FakeAlbumHost>();
};

} // namespace jorv::test::albumfakes
