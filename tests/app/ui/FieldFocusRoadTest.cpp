// The effects box's fields as a user types into them with the window system's own pointer and
// keyboard (a virtual screen with a window manager): a value entered with Return makes the page
// window key again, and the click into the next field right after it gives that field the keys,
// so the value typed there is the one the object takes.
#include "RealInput.h"
#include "RealPagesFixture.h"

#include "app/windows/QUBEffectsBoxController.h"
#include "effects/records/EffectPropertyIds.h"
#include "panels/effects/QUBEffectsShadow.h"
#include "panels/widgets/TextField.h"

#include <QtTest>

namespace realinput = jorv::test::realinput;
using jorv::test::designerui::RealPagesFixture;

class FieldFocusRoadTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_pages = std::make_unique<RealPagesFixture>();
        QVERIFY(m_pages->startDesigner());
        QVERIFY(m_pages->openAlbum());
    }
    void cleanup() { m_pages.reset(); }

    void theClickAfterAnEntryGivesTheNextFieldTheKeys()
    {
        // The user works in the page, the shape selected.
        QUBDrawView* view = m_pages->pageView();
        view->window()->activateWindow();
        QTRY_VERIFY(view->window()->isActiveWindow());
        const undo::PaintObjPtr shape = view->qubDocument()->getObjects().front();
        view->select(shape, false);
        QVERIFY(m_pages->trigger(QStringLiteral("onEffectsMenuClk:")));
        QUBEffectsBoxController* box = m_pages->controller().effectsBoxController();
        QTest::mouseClick(box->otlShadowBtn, Qt::LeftButton);
        auto* shadow = dynamic_cast<QUBEffectsShadow*>(box->m_dlgShadow.get());
        QVERIFY(shadow);
        TextField* fields[] = {shadow->field(shadow->m_nDepth), shadow->field(shadow->m_nSoftness),
                               shadow->field(shadow->m_nOpacity)};
        QWidget* boxWindow = box->window();
        QVERIFY(QTest::qWaitForWindowExposed(boxWindow));
        for (TextField* field : fields)
            QTRY_VERIFY(field->isVisible() && field->isEnabled());
        QVERIFY(view->window()->isActiveWindow());

        const struct {
            unsigned property;
            const char* typed;
            int taken;
        } entries[] = {{EffectProperty::ShadowDepth, "12", 12},
                       {EffectProperty::ShadowSoftness, "35", 35},
                       {EffectProperty::ShadowOpacity, "60", 60}};
        for (std::size_t i = 0; i < std::size(entries); ++i) {
            // One click into the field; the keys follow as the user gives them.
            QVERIFY(realinput::clickInto(*fields[i]));
            QTRY_VERIFY(boxWindow->isActiveWindow());
            QVERIFY(realinput::type(QString::fromLatin1(entries[i].typed)));
            QVERIFY(realinput::key(QStringLiteral("Return")));
            QTRY_COMPARE(shape->getIntPropertyValue(entries[i].property), entries[i].taken);
            QCOMPARE(fields[i]->text(), QString::number(entries[i].taken));
        }
    }

private:
    std::unique_ptr<RealPagesFixture> m_pages;
};

JORV_QTEST_MAIN_PREPARED(FieldFocusRoadTest, realinput::onTheRealDisplay)
#include "FieldFocusRoadTest.moc"
