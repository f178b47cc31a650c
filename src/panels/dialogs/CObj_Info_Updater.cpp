/*
 * Carries a page object's arrival and departure to the panels that ObjectInfoTargets hands out. On
 * entry the panels get the object and the effect tabs are bordered after the updater's flags; on
 * leaving the same flags decide which borders go, and the panels are deselected. The flags must
 * therefore be filled in through flags() before either call.
 */
#include "panels/dialogs/CObj_Info_Updater.h"

#include "panels/dialogs/ObjectInfoTargets.h"

#include "effects/AppServices.h"
#include "pageobjects/CPaintLine.h"
#include "panels/widgets/QUBuBitmapButton.h"

#include <array>
#include <utility>

namespace {

using Flag = I_UI_Object_Info_Updater::Flag;

// A tab without a button is passed over, as with the null effects box, which has none.
void setBorder(EffectTab tab, bool border)
{
    if (QUBuBitmapButton* button = ObjectInfoTargets::effectsBox().tabButton(tab))
        button->setBorder(border);
}

bool isOn(EffectTab tab)
{
    const QUBuBitmapButton* button = ObjectInfoTargets::effectsBox().tabButton(tab);
    return button && button->state() == 1;
}

} // namespace

void CObj_Info_Updater::On_Object_Enter(CPaintObj* object)
{
    ObjectInfoTargets::gallery().setValue(object);
    ObjectInfoTargets::toolbar().setValue(object);
    // Lines stop here: they are shown in the gallery and the toolbar only, and the effect tabs
    // keep the borders they had.
    if (dynamic_cast<CPaintLine*>(object))
        return;
    ObjectInfoTargets::effectsBox().setValue(object);
    ObjectInfoTargets::bigGallery().setValue(object);
    // The flag is passed on whether set or not, so a border left from an earlier object is removed
    // when this one does not use the effect.
    setBorder(EffectTab::Outline, flag(Outline));
    setBorder(EffectTab::Glow, flag(Glow));
    setBorder(EffectTab::Filter, flag(Filter));
    setBorder(EffectTab::Shadow, flag(Shadow));
    setBorder(EffectTab::Rotate, flag(Rotate));
}

void CObj_Info_Updater::On_Object_Leave(CPaintObj* object)
{
    IEffectsBoxTarget& effectsBox = ObjectInfoTargets::effectsBox();
    // With none of the other four tabs on, Outline is switched on. The button states are read
    // before the effects box is deselected below.
    if (!isOn(EffectTab::Glow) && !isOn(EffectTab::Filter) && !isOn(EffectTab::Shadow)
        && !isOn(EffectTab::Rotate))
        if (QUBuBitmapButton* outline = effectsBox.tabButton(EffectTab::Outline))
            outline->setState(1);
    static constexpr std::array<std::pair<EffectTab, Flag>, 5> kTabs{{
        {EffectTab::Outline, Outline},
        {EffectTab::Filter, Filter},
        {EffectTab::Shadow, Shadow},
        {EffectTab::Glow, Glow},
        {EffectTab::Rotate, Rotate},
    }};
    // Only tabs whose flag is clear lose their border here; a tab with a set flag keeps it.
    for (const auto& [tab, which] : kTabs)
        if (!flag(which))
            setBorder(tab, false);
    ObjectInfoTargets::bigGallery().deselect();
    ObjectInfoTargets::gallery().deselect();
    effectsBox.deselect();
    if (object)
        effectsBox.setFeatherEnabled(object->m_bIsImage32Bit);
    ObjectInfoTargets::toolbar().deselect();
    const auto controller = AppServices::controller();
    IAlbumManager* album = controller ? controller->albumData() : nullptr;
    // The photo size controls are zeroed and disabled only when the controller reports its open
    // flag and the album has that dialog.
    if (controller && controller->flagOpen() && album && album->oDlgSizePhoto()) {
        album->oDlgSizePhoto()->setEditToZero();
        album->oDlgSizePhoto()->enableControls(false);
    }
}

void installObjectInfoUpdaters()
{
    ObjectInfoUpdaters::install(
        [](ObjectInfoUpdaters::Kind kind) -> std::unique_ptr<I_UI_Object_Info_Updater> {
            switch (kind) {
            case ObjectInfoUpdaters::Kind::Line: return std::make_unique<CLine_Obj_Info_Updater>();
            case ObjectInfoUpdaters::Kind::Photo:
                return std::make_unique<CPhoto_Obj_Info_Updater>();
            case ObjectInfoUpdaters::Kind::Shape:
                return std::make_unique<CShape_Obj_Info_Updater>();
            case ObjectInfoUpdaters::Kind::Text: return std::make_unique<CText_Obj_Info_Updater>();
            }
            // Reached only by a value outside the four kinds; the plain updater serves it, so the
            // factory never returns null.
            return std::make_unique<CObj_Info_Updater>();
        });
}
