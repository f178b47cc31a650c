// The installed application controller, and the answers of a missing one.
#include "effects/AppServices.h"

#include "effects/NullServices.h"

#include "platform/Fs.h"
#include "platform/ServiceSlot.h"

namespace {

// The one piece of state behind these static functions; each question fetches the controller from
// here afresh, so a newly installed one answers from the next call on.
platform::ServiceSlot<IAppController> controllerSlot;

// The installed controller (held by the caller for the call), or the missing one.
IAppController& controllerOrNull(const std::shared_ptr<IAppController>& installed)
{
    // Built on first use, which the language makes thread-safe, and shared by every call that
    // finds no controller.
    static NullAppController missing;
    // The reference does not own the controller, so the caller's shared_ptr must outlive its use.
    return installed ? *installed : missing;
}

} // namespace

void AppServices::install(std::shared_ptr<IAppController> controller)
{
    controllerSlot.install(std::move(controller));
}

std::shared_ptr<IAppController> AppServices::controller()
{
    return controllerSlot.get();
}

int AppServices::getProfileInt(const QString& section, const QString& entry, int defaultVal)
{
    // This local copy keeps the controller alive until the call returns, even if another thread
    // replaces it meanwhile.
    const auto app = controller();
    return controllerOrNull(app).getProfileInt(section, entry, defaultVal);
}

QString AppServices::getProfileString(const QString& section, const QString& entry,
                                      const QString& defaultString)
{
    const auto app = controller();
    return controllerOrNull(app).getProfileString(section, entry, defaultString);
}

bool AppServices::writeProfileInt(const QString& section, const QString& entry, int value)
{
    const auto app = controller();
    return controllerOrNull(app).writeProfileInt(section, entry, value);
}

QString AppServices::getConfigurationFolder()
{
    // The empty default makes an absent entry look like an empty one, so both end in the cache
    // folder below.
    const QString config = getProfileString(QStringLiteral("Dorvain"), QStringLiteral("ConfigPath"),
                                            QString());
    return config.isEmpty() ? platform::Fs::userCacheFolder() : config;
}

QString AppServices::getApplicationPath()
{
    const auto app = controller();
    return controllerOrNull(app).getApplicationPath();
}

QString AppServices::browseImageFile(const QString& path, unsigned flag, const platform::Size& size,
                                     const QString& tempFileName, bool isProjectLoading)
{
    // Held for the whole search, however long it runs.
    const auto app = controller();
    return controllerOrNull(app).browseImageFile(path, flag, size, tempFileName, isProjectLoading);
}
