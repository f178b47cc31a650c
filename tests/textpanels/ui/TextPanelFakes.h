// The page the shapes box and the text dialogs are tested on (the page view's test page in a
// window, with the designer's profile and settings), the window that hosts a box, and a watcher
// that answers the fill-effect dialog when one of them opens it.
#pragma once

#include "PhotoCommandFakes.h"

#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"
#include "panels/dialogs/QUBMacColorPicker.h"
#include "panels/text/TextPanelServices.h"
#include "panels/widgets/TECustomSlider.h"
#include "panels/widgets/TextField.h"
#include "platform/NotificationCenter.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace jorv::test::textui {

using platform::Rect;

// A page of 1000 x 800 pixels at actual size with the text panels' host installed.
struct Page : jorv::test::photocmd::PhotoPage {
    Page()
        : PhotoPage(1000, 800)
    {
        view->doZoomActualSize();
        TextPanelServices::installHost(host);
    }
    ~Page() { TextPanelServices::installHost(nullptr); }

    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> object)
    {
        document->Add(object, false);
        return object;
    }
    std::shared_ptr<CPaintShape> shape(const Rect& rect = Rect(10, 10, 100, 80))
    {
        return add(std::make_shared<CPaintShape>(rect, false));
    }
    std::shared_ptr<CPaintLine> line(const Rect& rect = Rect(20, 20, 200, 50))
    {
        return add(std::make_shared<CPaintLine>(rect));
    }
    std::shared_ptr<CPaintPhoto> photoOnPage()
    {
        return photo(Rect(300, 300, 120, 90), picture(QStringLiteral("p.png"), 12, 9));
    }
    std::shared_ptr<CPaintText> text(const QString& words, const Rect& rect = Rect(50, 50, 0, 0))
    {
        auto text = std::make_shared<CPaintText>(rect);
        text->setTextString(words);
        return add(text);
    }
    int profile(const QString& entry) const
    {
        return designer->getProfileInt(QStringLiteral("Preferences"), entry, -1);
    }
    void undo() { view->onEditUndo(); }
    // The action count of the newest step, which stays on the counts.
    int newestStepCount() const
    {
        const int count = takeNewestStepCount();
        CArrayOfActionNums::getUndoStackObject(document)->pushLastActionNumbers(count);
        return count;
    }

    std::shared_ptr<NullTextPanelHost> host = std::make_shared<NullTextPanelHost>();
};

// A top-level window holding the box, as the gallery panel embeds it.
template <class Box>
struct Hosted {
    Hosted()
    {
        auto* layout = new QVBoxLayout(&window);
        box = new Box(&window);
        layout->addWidget(box);
        window.show();
    }
    QWidget window;
    Box* box = nullptr;
};

// Answers the next fill-effect dialog: act sees it up, then it is applied or cancelled. The watcher
// waits for the dialog by polling the event loop, never for a fixed time.
class FillDialogWatcher {
public:
    using Act = std::function<void(QUBMacColorPicker&)>;
    explicit FillDialogWatcher(Act act, bool apply = true)
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this, act = std::move(act), apply] {
            auto* dialog = qobject_cast<QUBMacColorPicker*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            m_timer.stop();
            ++opened;
            primed = dialog->m_dlgPickerData;
            if (act)
                act(*dialog);
            if (!dialog->isVisible())
                return;
            if (apply)
                dialog->applyButtonclick();
            else
                dialog->cancelButtonClick();
        });
        m_timer.start();
    }
    int opened = 0;
    ClrPicker primed;

private:
    QTimer m_timer;
};

// The slider moved by the user to the value, as a drag would move it.
inline void drag(TECustomSlider* slider, int value)
{
    slider->setSliderPosition(value);
}

// The mouse let go of the slider.
inline void release(TECustomSlider* slider)
{
    platform::NotificationCenter::defaultCenter().postNotification(
        QString::fromLatin1(TECustomSlider::kMouseUpNotification), slider);
}

// Text typed into the field and its editing ended.
inline void enter(TextField* field, const QString& text)
{
    field->setText(text);
    emit field->editingFinished();
}

} // namespace jorv::test::textui
