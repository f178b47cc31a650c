/*
 * Reads and writes integers in the preference dictionary of the controller's settings object, and
 * reads the shape from the profile store. Without a settings object a dictionary read gives the
 * caller's default and a write is dropped.
 */
#include "gallery/GalleryPrefs.h"

#include "effects/AppServices.h"

namespace gallery::prefs {

namespace {

IAppInfo* appInfo()
{
    const std::shared_ptr<IAppController> controller = AppServices::controller();
    return controller ? controller->appInfo() : nullptr;
}

} // namespace

int preferenceInt(const char* key, int defaultValue)
{
    const IAppInfo* info = appInfo();
    if (info == nullptr)
        return defaultValue;
    bool ok = false;
    // A value that is no integer leaves ok false and gives the default, while a stored 0 is
    // returned as 0.
    const int value = info->getPrefrenceInfo(QString::fromLatin1(key)).toInt(&ok);
    return ok ? value : defaultValue;
}

void setPreferenceInt(const char* key, int value)
{
    if (IAppInfo* info = appInfo())
        info->setPrefrenceInfo(QString::fromLatin1(key), value);
}

int selectedShape()
{
    return AppServices::getProfileInt(QStringLiteral("Preferences"),
                                      QStringLiteral("SelectedShape"), 1);
}

} // namespace gallery::prefs
