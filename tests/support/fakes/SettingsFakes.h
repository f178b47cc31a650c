// The stand-ins the settings floor's tests share: an application controller whose profile calls
// go to a real profile store, installed for a scope.
#pragma once

#include "platform/CProfileStore.h"

#include "effects/AppServices.h"

#include "NullAppController.h"

#include "platform/Fs.h"

#include <memory>

namespace jorv::test {

class ProfileController : public NullAppController {
public:
    explicit ProfileController(CProfileStore& profile)
        : m_profile(profile)
    {
    }

    int getProfileInt(const QString& section, const QString& entry, int defaultVal) override
    {
        return m_profile.getProfileInt(section, entry, defaultVal);
    }
    QString getProfileString(const QString& section, const QString& entry,
                             const QString& defaultString) override
    {
        return m_profile.getProfileString(section, entry, defaultString);
    }
    bool writeProfileInt(const QString& section, const QString& entry, int value) override
    {
        return m_profile.writeProfileInt(section, entry, value);
    }
    QString getApplicationPath() override { return platform::Fs::programsFolder(); }
    IAppInfo* appInfo() const override { return settings; }

    IAppInfo* settings = nullptr;

private:
    CProfileStore& m_profile;
};

// Installs a controller for the life of the object.
class InstalledController {
public:
    explicit InstalledController(std::shared_ptr<IAppController> controller)
    {
        AppServices::install(std::move(controller));
    }
    ~InstalledController() { AppServices::install(nullptr); }
    InstalledController(const InstalledController&) = delete;
    InstalledController& operator=(const InstalledController&) = delete;
};

} // namespace jorv::test
