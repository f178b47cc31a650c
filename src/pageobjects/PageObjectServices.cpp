// The page objects' side of the effects library's service interfaces, and settings helpers.
#include "pageobjects/PageObjectServices.h"

#include "pageobjects/CFillPattern.h"
#include "pageobjects/CPaintObj.h"
#include "pageobjects/I_UI_Object_Info_Updater.h"
#include "pageobjects/NullServices.h"

#include "effects/AppServices.h"
#include "effects/PageServices.h"
#include "effects/records/CEffectRecord.h"

#include "platform/ServiceSlot.h"

#include <mutex>

namespace {

// Forwards the effects library's questions to the object itself, so that library needs only the
// interface.
class PageObjects final : public IPageObjects {
public:
    platform::Rect getObjPaintRect(const CPaintObj& object) const override
    {
        return object.getObjPaintRect();
    }
    std::optional<QString> getPhotoFileName(const CPaintObj& object) const override
    {
        return object.getPhotoFileName();
    }
};

// Holds the factory behind a shared pointer; while it is empty, make() hands out null updaters.
platform::ServiceSlot<ObjectInfoUpdaters::Factory> updaterFactorySlot;

} // namespace

namespace pageobjects::services {

// Cheap enough to repeat: later calls only test the service slot and the once flag.
void ensureInstalled()
{
    // Tests and the application may replace the page-object service; a missing one comes back.
    if (!PageServices::pageObjects())
        PageServices::installPageObjects(std::make_shared<PageObjects>());
    // Unlike the service above, the fill-pattern factory is installed a single time, so a factory
    // that replaces it later is not overwritten by the next call.
    static std::once_flag once;
    std::call_once(once, [] {
        IFillPattern::installFactory([](int fillType) -> std::unique_ptr<IFillPattern> {
            return CFillPattern::make(fillType);
        });
    });
}

// Either the controller or its settings object may be absent; both cases give an invalid QVariant,
// which the callers can tell from a stored value.
QVariant preference(const QString& key)
{
    const auto controller = AppServices::controller();
    const IAppInfo* settings = controller ? controller->appInfo() : nullptr;
    return settings ? settings->getPrefrenceInfo(key) : QVariant();
}

// The default also stands in for a value that does not convert: a stored "12" gives 12, "abc"
// gives the default, and a stored 0 stays 0.
int preferenceInt(const QString& key, int defaultValue)
{
    const QVariant value = preference(key);
    bool ok = false;
    const int number = value.isValid() ? value.toInt(&ok) : 0;
    return ok ? number : defaultValue;
}

std::optional<platform::Color> preferenceColor(const QString& key)
{
    return CEffectRecord::preferenceColor(key);
}

void setPreference(const QString& key, const QVariant& value)
{
    const auto controller = AppServices::controller();
    if (IAppInfo* settings = controller ? controller->appInfo() : nullptr)
        settings->setPrefrenceInfo(key, value);
}

int profileInt(const QString& entry, int defaultValue)
{
    return AppServices::getProfileInt(QStringLiteral("Preferences"), entry, defaultValue);
}

} // namespace pageobjects::services

// An empty factory clears the slot instead of being wrapped, because make() tests just the pointer
// before calling through it.
void ObjectInfoUpdaters::install(Factory factory)
{
    updaterFactorySlot.install(factory ? std::make_shared<Factory>(std::move(factory)) : nullptr);
}

// Never returns null: a missing factory and a factory that returns null both end in a
// NullObjectInfoUpdater, so select and deselect use the result unchecked. The local shared pointer
// keeps the factory alive during the call even if another one is installed meanwhile.
std::unique_ptr<I_UI_Object_Info_Updater> ObjectInfoUpdaters::make(Kind kind)
{
    const std::shared_ptr<Factory> factory = updaterFactorySlot.get();
    std::unique_ptr<I_UI_Object_Info_Updater> updater = factory ? (*factory)(kind) : nullptr;
    return updater ? std::move(updater) : std::make_unique<NullObjectInfoUpdater>();
}

// The object gets the updater first, and then the updater is told of the object. The updater is
// destroyed on return, so neither side may keep a pointer to it.
void ObjectInfoUpdaters::select(CPaintObj& object, Kind kind)
{
    auto updater = make(kind);
    object.onSelectUpdateUI(updater.get());
    updater->On_Object_Enter(&object);
}

// Makes a fresh updater rather than reusing the one from select, so nothing an updater holds
// itself carries over between the two calls.
void ObjectInfoUpdaters::deselect(CPaintObj& object, Kind kind)
{
    auto updater = make(kind);
    object.onDeSelectUpdateUI(updater.get());
    updater->On_Object_Leave(&object);
}
