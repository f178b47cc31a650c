// The controller's profile and settings as test stand-ins keep them: entries in a map keyed
// "section/entry", pictures found where their paths say.
#pragma once

#include "effects/AppServices.h"

#include "platform/Fs.h"

#include <QHash>
#include <QString>
#include <QVariant>

namespace testfakes {

class MapAppInfo : public IAppInfo {
public:
    QVariant getPrefrenceInfo(const QString& key) const override { return values.value(key); }
    void setPrefrenceInfo(const QString& key, const QVariant& value) override
    {
        values[key] = value;
    }
    QHash<QString, QVariant> values;
};

// Controller is IAppController or an interface derived from it.
template <class Controller>
class MapProfileController : public Controller {
public:
    int getProfileInt(const QString& section, const QString& entry, int defaultVal) override
    {
        return profile.value(section + '/' + entry, defaultVal).toInt();
    }
    QString getProfileString(const QString& section, const QString& entry,
                             const QString& d) override
    {
        return profile.value(section + '/' + entry, d).toString();
    }
    bool writeProfileInt(const QString& section, const QString& entry, int value) override
    {
        profile[section + '/' + entry] = value;
        return true;
    }
    bool writeProfileString(const QString& section, const QString& entry,
                            const QString& value) override
    {
        profile[section + '/' + entry] = value;
        return true;
    }
    QString getApplicationPath() override { return platform::Fs::programsFolder(); }
    QString browseImageFile(const QString& path, unsigned, const platform::Size&, const QString&,
                            bool) override
    {
        return path;
    }

    QHash<QString, QVariant> profile;
};

} // namespace testfakes
