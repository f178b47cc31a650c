// The installed page view host.
#include "pageview/PageViewHost.h"

#include "platform/ServiceSlot.h"

namespace {

platform::ServiceSlot<IPageViewHost> viewHostSlot;

} // namespace

void PageViewHostServices::install(std::shared_ptr<IPageViewHost> host)
{
    viewHostSlot.install(std::move(host));
}

// Returned by value, so the caller shares ownership and keeps its host alive even if another is
// installed meanwhile.
std::shared_ptr<IPageViewHost> PageViewHostServices::host()
{
    return viewHostSlot.get();
}
