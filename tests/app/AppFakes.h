// A stand-in for the designer's controller in the tests of the application library: the profile
// calls go to a real profile store, the settings object is the one the test names.
#pragma once

#include "app/settings/CProfileStore.h"

#include "platform/Fs.h"

#include "NullAppController.h"

#include <memory>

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
