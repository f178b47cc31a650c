// The page object's effect properties in one table: for each property ID, the effect record (by
// its key) that holds it and the value the object reports while it has no such record.
#pragma once

#include "platform/Color.h"

namespace pageobjects {

// The value type of a property: which of CPaintObj's setProperty/get…PropertyValue pairs carries
// it.
enum class PropertyKind { Int, Color, String };

struct PaintObjProperty {
    // The object's own settings (a line's width and opacity, a shape's texture), not a record.
    static constexpr int kObjectItself = 0;

    unsigned id;
    PropertyKind kind;
    // The EffectKey of the record that holds the property, or kObjectItself.
    int key;
    // Int properties: the value while the object has no record.
    int defaultValue = 0;
    // Color properties: the preference holding the colour last used, and the colour when that
    // preference is not set either.
    const char* previousColorKey = nullptr;
    platform::Color fixedColor = {};
};

// The entry of the ID, or null for an ID no page object carries.
const PaintObjProperty* findPaintObjProperty(unsigned id);

} // namespace pageobjects
