// The panels the object-info updaters bring up to date when a page object enters or leaves the
// selection: the gallery panel and its enlarged window, the toolbar and the effects box. They
// live in the floors above; the designer installs them at program start, and until then each is
// its null object (panels/dialogs/NullServices.h). GUI thread only.
#pragma once

#include <memory>

class CPaintObj;
class QUBuBitmapButton;

// A panel that shows the selected object (setValue:) or the nothing-selected state (deselect).
class IObjectInfoTarget {
public:
    virtual ~IObjectInfoTarget() = default;
    virtual void setValue(CPaintObj* object) = 0;
    virtual void deselect() = 0;
};

enum class EffectTab { Outline, Glow, Filter, Shadow, Rotate };

// The effects box, with its effect tab buttons and the filter panel's feather controls.
class IEffectsBoxTarget : public IObjectInfoTarget {
public:
    // The tab's button, or null.
    virtual QUBuBitmapButton* tabButton(EffectTab tab) const = 0;
    // Enables or disables the filter panel's feather slider and field.
    virtual void setFeatherEnabled(bool enabled) = 0;
};

class ObjectInfoTargets {
public:
    // Null removes an installed panel.
    static void installGallery(std::shared_ptr<IObjectInfoTarget> gallery);
    static void installBigGallery(std::shared_ptr<IObjectInfoTarget> bigGallery);
    static void installToolbar(std::shared_ptr<IObjectInfoTarget> toolbar);
    static void installEffectsBox(std::shared_ptr<IEffectsBoxTarget> effectsBox);
    // The installed panels, or their null objects.
    static IObjectInfoTarget& gallery();
    static IObjectInfoTarget& bigGallery();
    static IObjectInfoTarget& toolbar();
    static IEffectsBoxTarget& effectsBox();
};
