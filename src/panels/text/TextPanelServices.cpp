#include "panels/text/TextPanelServices.h"

#include "platform/ServiceSlot.h"

namespace {

platform::ServiceSlot<ITextPanelHost> textPanelHostSlot;

} // namespace

void TextPanelServices::installHost(std::shared_ptr<ITextPanelHost> host)
{
    textPanelHostSlot.install(host ? std::move(host) : std::make_shared<NullTextPanelHost>());
}

ITextPanelHost& TextPanelServices::host()
{
    std::shared_ptr<ITextPanelHost> host = textPanelHostSlot.get();
    if (!host) {
        // Before any install the panels see a null host of their own, kept in the slot so that
        // what they store in it stays until a host is installed.
        host = std::make_shared<NullTextPanelHost>();
        textPanelHostSlot.install(host);
    }
    return *host;
}
