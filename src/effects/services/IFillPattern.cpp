// The installed fill-pattern factory.
#include "effects/services/IFillPattern.h"

#include "platform/ServiceSlot.h"

namespace {

platform::ServiceSlot<IFillPattern::Factory> fillPatternFactorySlot;

} // namespace

void IFillPattern::installFactory(Factory factory)
{
    // An empty std::function is stored as a null pointer, so make() needs only its pointer check
    // and cannot call an empty factory.
    fillPatternFactorySlot.install(factory ? std::make_shared<Factory>(std::move(factory))
                                           : nullptr);
}

std::unique_ptr<IFillPattern> IFillPattern::make(int fillType)
{
    if (fillType != kSolid && fillType != kGradient && fillType != kTexture)
        return nullptr;
    // This reference keeps the factory alive through the call, even if installFactory() replaces
    // it meanwhile.
    const std::shared_ptr<Factory> factory = fillPatternFactorySlot.get();
    return factory ? (*factory)(fillType) : nullptr;
}
