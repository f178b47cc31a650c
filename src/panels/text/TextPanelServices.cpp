#include "panels/text/TextPanelServices.h"

namespace {

std::shared_ptr<ITextPanelHost>& slot()
{
    static std::shared_ptr<ITextPanelHost> host = std::make_shared<NullTextPanelHost>();
    return host;
}

} // namespace

void TextPanelServices::installHost(std::shared_ptr<ITextPanelHost> host)
{
    slot() = host ? std::move(host) : std::make_shared<NullTextPanelHost>();
}

ITextPanelHost& TextPanelServices::host()
{
    return *slot();
}
