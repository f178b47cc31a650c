// The installed page view host.
#include "pageview/PageViewHost.h"

#include "platform/ServiceSlot.h"

namespace {

platform::ServiceSlot<IPageViewHost> hostSlot;

} // namespace

void PageViewHostServices::install(std::shared_ptr<IPageViewHost> host) { hostSlot.install(std::move(host)); }

std::shared_ptr<IPageViewHost> PageViewHostServices::host() { return hostSlot.get(); }
