#include "pageview/DocumentServices.h"

#include "platform/Fs.h"

#include <mutex>

std::optional<std::uint64_t> IDocumentHost::freeBytes(const QString& folder) const
{
    return platform::Fs::freeBytes(folder);
}

QString IDocumentHost::pageReportPath(const QString& pageName) const
{
    const QString folder = reportFolder();
    if (folder.isEmpty() || pageName.isEmpty() || pageName.contains(QLatin1Char('/')) || pageName == QLatin1String("..")
        || pageName == QLatin1String("."))
        return {};
    return folder + QLatin1Char('/') + pageName + QStringLiteral(".inf");
}

namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<IDocumentHost> host;
    std::shared_ptr<IDocumentPanels> panels;
    std::shared_ptr<IPageComposer> composer;
};

Installed& installed()
{
    static Installed services;
    return services;
}

template <class T>
void put(std::shared_ptr<T> Installed::*field, std::shared_ptr<T> value)
{
    std::lock_guard lock(installed().mutex);
    installed().*field = std::move(value);
}

template <class T>
std::shared_ptr<T> get(std::shared_ptr<T> Installed::*field)
{
    std::lock_guard lock(installed().mutex);
    return installed().*field;
}

} // namespace

void DocumentServices::installHost(std::shared_ptr<IDocumentHost> host) { put(&Installed::host, std::move(host)); }
std::shared_ptr<IDocumentHost> DocumentServices::host() { return get(&Installed::host); }
void DocumentServices::installPanels(std::shared_ptr<IDocumentPanels> panels) { put(&Installed::panels, std::move(panels)); }
std::shared_ptr<IDocumentPanels> DocumentServices::panels() { return get(&Installed::panels); }
void DocumentServices::installComposer(std::shared_ptr<IPageComposer> composer) { put(&Installed::composer, std::move(composer)); }
std::shared_ptr<IPageComposer> DocumentServices::composer() { return get(&Installed::composer); }
