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
#include "panels/dialogs/QUBMacColorPicker.h"
#include "panels/widgets/TECustomSlider.h"
#include "panels/widgets/TextField.h"
#include "platform/NotificationCenter.h"

#include <QApplication>
#include <QColor>
#include <QTimer>

#include "fakes/EffectsFakes.h"
#include "fakes/UndoManagerFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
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

// Answers the next fill-effect dialog the code under test runs modally: Apply with the colour as
// its start colour, or Cancel without one. Counts the dialogs answered.
inline int& answeredDialogs()
{
    static int count = 0;
    return count;
}
inline void answerColorDialog(std::optional<platform::Color> color)
{
    QTimer::singleShot(0, [color] {
        auto* picker = qobject_cast<QUBMacColorPicker*>(QApplication::activeModalWidget());
        if (!picker)
            return;
        ++answeredDialogs();
        if (!color) {
            picker->cancelButtonClick();
            return;
        }
        picker->m_dlgPickerData.m_StartColor = *color;
        picker->applyButtonclick();
    });
}

// Types the text into the field and presses Return.
inline void type(TextField* field, const QString& text)
{
    field->setText(text);
    emit field->editingFinished();
}

// One row of a table of field entries: the panel's control, what is typed, the property and
// the value written (and shown); the slider's position where it shows another number.
template <class Panel>
struct EntryCase {
    int Panel::*control;
    const char* typed;
    unsigned id;
    int written;
    std::optional<int> slider = std::nullopt;
};

// Types the row's entry and checks the field, the slider and the object.
template <class Panel>
void expectEntry(Panel& panel, const EntryCase<Panel>& c, const CPaintObj& object)
{
    const int index = panel.*(c.control);
    type(panel.field(index), QString::fromLatin1(c.typed));
    EXPECT_EQ(panel.field(index)->text(), QString::number(c.written)) << c.typed;
    EXPECT_EQ(panel.slider(index)->value(), c.slider.value_or(c.written)) << c.typed;
    EXPECT_EQ(object.getIntPropertyValue(c.id), c.written) << c.typed;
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
        installed.documents->current = &document;
        installed.controller->info = &settings;
        // The page is the undo target while the document controller has it current.
        route->current = [this]() -> IUndoPageDocument* {
            return documents->current == &document ? &document : nullptr;
        };
        UndoPageServices::installDocumentRoute(route);
    }
    void TearDown() override
    {
        UndoPageServices::installDocumentRoute(nullptr);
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
    // Undo selects each restored object alone; the tests keep their selection for what follows.
    int undo()
    {
        const undo::PaintObjList selection = view.selected;
        const int undone = UMUndoStep(&document);
        view.selected = selection;
        return undone;
    }

    // The settings object's preference dictionary, where the panels keep their colours.
    std::optional<platform::Color> preference(const QString& key) const
    {
        const QVariant value = settings.values.value(key);
        if (!value.canConvert<QColor>())
            return std::nullopt;
        const QColor c = value.value<QColor>();
        return platform::Color(float(c.redF()), float(c.greenF()), float(c.blueF()),
                               float(c.alphaF()));
    }

    Installed installed{Installed::Services::ControllerAndPage};
    FakeAppInfo settings;
    FakeUndoPageDocument document;
    std::shared_ptr<FakeUndoDocumentRoute> route = std::make_shared<FakeUndoDocumentRoute>();
    FakeUndoPageView& view = document.view;
    std::shared_ptr<FakeDocuments>& documents = installed.documents;
};

} // namespace jorv::test::effectfakes
