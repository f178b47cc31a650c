// The installed fill-pattern factory.
#include "effects/services/IFillPattern.h"

#include <mutex>

namespace {

std::mutex& factoryMutex()
{
    static std::mutex mutex;
    return mutex;
}

IFillPattern::Factory& installedFactory()
{
    static IFillPattern::Factory factory;
    return factory;
}

} // namespace

void IFillPattern::installFactory(Factory factory)
{
    const std::lock_guard lock(factoryMutex());
    installedFactory() = std::move(factory);
}

std::unique_ptr<IFillPattern> IFillPattern::make(int fillType)
{
    if (fillType != kSolid && fillType != kGradient && fillType != kTexture)
        return nullptr;
    Factory factory;
    {
        const std::lock_guard lock(factoryMutex());
        factory = installedFactory();
    }
    return factory ? factory(fillType) : nullptr;
}
