// The page the effect panels edit in their tests: a page document and view (the undo floor's
// fakes) made current, a fresh undo manager with the page registered, and page objects put on
// the page and selected; plus the gestures a user makes on a panel's sliders and fields.
#pragma once

#include "UndoManager/core/CArrayOfActionNums.h"
#include "UndoManager/core/CUndoManager.h"
#include "UndoManager/core/UMCmdTargetNotifier.h"
#include "UndoManager/core/UMSteps.h"
#include "effects/PageServices.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "panels/TECustomSlider.h"
#include "panels/TextField.h"
#include "platform/NotificationCenter.h"

#include "fakes/EffectsFakes.h"
#include "fakes/UndoManagerFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace jorv::test::effectfakes {

// Drags the slider to the value as a user's mouse does (the slider's action, no release).
inline void drag(TECustomSlider* slider, int value)
{
    slider->setSliderDown(true);
    slider->setSliderPosition(value);
    slider->setSliderDown(false);
}

// The user lets the slider go: it posts "MouseUpOnSlider".
inline void release(TECustomSlider* slider)
{
    platform::NotificationCenter::defaultCenter().postNotification(
        QString::fromLatin1(TECustomSlider::kMouseUpNotification), slider);
}

// Types the text into the field and presses Return.
inline void type(TextField* field, const QString& text)
{
    field->setText(text);
    emit field->editingFinished();
}

class EffectPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CUndoManager::destroyGlobal();
        CArrayOfActionNums::releaseAllStacks();
        CArrayOfActionNums::setUndoLevelSource(nullptr);
        CUndoManager::createGlobal();
        gUndoManager->RegisterTarget(&document, CUndoManager::kStackCapacity, gUMDefaultNotifier);
        documents->current = &document;
        PageServices::installDocumentController(documents);
    }
    void TearDown() override
    {
        PageServices::installDocumentController(nullptr);
        CUndoManager::destroyGlobal();
        CArrayOfActionNums::releaseAllStacks();
    }

    // Puts an object on the page and adds it to the selection.
    template <class T>
    std::shared_ptr<T> place(std::shared_ptr<T> object)
    {
        document.objects.push_back(object);
        view.selected.push_back(object);
        // A new object is due for its first picture; the tests look at what the panels mark.
        object->m_bValueChanged = false;
        return object;
    }
    std::shared_ptr<CPaintShape> addShape()
    {
        return place(std::make_shared<CPaintShape>(platform::Rect(0, 0, 100, 50), false));
    }
    std::shared_ptr<CPaintPhoto> addPhoto()
    {
        return place(std::make_shared<CPaintPhoto>(platform::Rect(0, 0, 100, 50)));
    }
    std::vector<std::shared_ptr<CPaintPhoto>> addPhotos(int count)
    {
        std::vector<std::shared_ptr<CPaintPhoto>> made;
        for (int i = 0; i < count; ++i)
            made.push_back(addPhoto());
        return made;
    }
    // The actions recorded on the page, and one step taken back (its action count).
    int actions() const { return gUndoManager->GetStackSize(&document, UNDO); }
    int undo() { return UMUndoStep(&document); }

    FakeUndoPageDocument document;
    FakeUndoPageView& view = document.view;
    std::shared_ptr<FakeDocuments> documents = std::make_shared<FakeDocuments>();
};

} // namespace jorv::test::effectfakes
