// The application controller of a program with no album and no settings: profile reads answer
// their defaults, writes are refused, pictures load from where they are and no mode is on.
// Fakes derive from it and answer only what their tests need.
#pragma once

#include "effects/AppServices.h"

namespace jorv::test {

class NullAppController : public IAppController {
public:
    int getProfileInt(const QString&, const QString&, int defaultVal) override
    {
        return defaultVal;
    }
    QString getProfileString(const QString&, const QString&, const QString& defaultString) override
    {
        return defaultString;
    }
    bool writeProfileInt(const QString&, const QString&, int) override { return false; }
    bool writeProfileString(const QString&, const QString&, const QString&) override
    {
        return false;
    }
    QString getApplicationPath() override { return {}; }
    QString browseImageFile(const QString& path, unsigned, const platform::Size&, const QString&,
                            bool) override
    {
        return path;
    }
    bool isTemplateMode() const override { return false; }
    bool changeModeForFlip() const override { return false; }
    bool flagOpen() const override { return false; }
    int currentAlbIdx() const override { return 0; }
    bool exportOn() const override { return false; }
    IAlbumManager* albumData() const override { return nullptr; }
    IAppInfo* appInfo() const override { return nullptr; }
    void deselectEffectsBox() override {}
};

} // namespace jorv::test
