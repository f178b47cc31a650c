// Undo and redo in the real designer as a user drives them from the Edit menu: a thickness typed
// into the outline panel and a text block typed on several lines are one step each, which undo
// takes back and redo brings again as often as asked.
#include "RealPagesFixture.h"

#include "app/windows/QUBEffectsBoxController.h"
#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "pageview/view/QUBDrawView.h"
#include "panels/effects/CDlgFXOutline.h"
#include "panels/text/XOLMultiLineTextController.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/TextField.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QtTest>

using jorv::test::designerui::RealPagesFixture;

namespace {

// The texts of the page's text blocks, in page order.
QStringList blockTexts(const QUBDocument& page)
{
    QStringList texts;
    for (const undo::PaintObjPtr& object : page.getObjects())
        if (const auto* block = dynamic_cast<const CPaintMultiLineText*>(object.get()))
            texts << block->getTextString();
    return texts;
}

} // namespace

class UndoRoadTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_pages = std::make_unique<RealPagesFixture>();
        QVERIFY(m_pages->start());
        QVERIFY(m_pages->openAlbum());
    }
    void cleanup() { m_pages.reset(); }

    void aTypedOutlineThicknessGoesAndComesBackWithUndoAndRedo()
    {
        QUBDrawView* view = m_pages->pageView();
        const undo::PaintObjPtr shape = view->qubDocument()->getObjects().front();
        view->select(shape, false);
        QVERIFY(m_pages->trigger(QStringLiteral("onEffectsMenuClk:")));
        QUBEffectsBoxController* box = m_pages->controller().effectsBoxController();
        QTest::mouseClick(box->otlOutlineBtn, Qt::LeftButton);
        auto* outline = dynamic_cast<CDlgFXOutline*>(box->m_dlgOutline.get());
        QVERIFY(outline);
        TextField* thickness = nullptr;
        for (int i = 0; i < outline->controlCount(); ++i)
            if (outline->control(i).propertyId == EffectProperty::OuterOutlineWidth)
                thickness = outline->field(i);
        QVERIFY(thickness && thickness->isVisible() && thickness->isEnabled());
        const auto width = [&shape] {
            return shape->getIntPropertyValue(EffectProperty::OuterOutlineWidth);
        };
        const int before = width();

        // Typed and entered: the page window takes the keyboard back, which ends the entry once
        // more; the thickness is one step all the same.
        thickness->setFocus();
        thickness->selectAll();
        QTest::keyClicks(thickness, QStringLiteral("12"));
        QTest::keyClick(thickness, Qt::Key_Return);
        QCOMPARE(width(), 12);

        QVERIFY(m_pages->trigger(QStringLiteral("undoClicked:")));
        QCOMPARE(width(), before);
        QVERIFY(!m_pages->menuItemEnabled(QStringLiteral("undoClicked:")));
        for (int twice = 0; twice < 2; ++twice) {
            QVERIFY(m_pages->trigger(QStringLiteral("redoClicked:")));
            QCOMPARE(width(), 12);
            // The undo after a redo takes the step back again.
            QVERIFY(m_pages->trigger(QStringLiteral("undoClicked:")));
            QCOMPARE(width(), before);
        }
    }

    void aTextBlockTypedOnSeveralLinesIsOneStep()
    {
        QUBDocument* page = m_pages->pageView()->qubDocument();
        QVERIFY(m_pages->trigger(QStringLiteral("onMultiLnTextMenuClick:")));
        XOLMultiLineTextController* dialog = nullptr;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* found = qobject_cast<XOLMultiLineTextController*>(widget))
                dialog = found;
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        QPlainTextEdit* words = dialog->m_otlMultiLineTextView;
        words->setFocus();
        QTest::keyClicks(words, QStringLiteral("Day one at the harbour"));
        QTest::keyClick(words, Qt::Key_Return);
        QTest::keyClicks(words, QStringLiteral("Day two"));
        const QStringList typed{QStringLiteral("Day one at the harbour\nDay two")};
        QCOMPARE(blockTexts(*page), typed);

        // One undo takes the new block away, one redo brings it back whole.
        QVERIFY(m_pages->trigger(QStringLiteral("undoClicked:")));
        QVERIFY(blockTexts(*page).isEmpty());
        QVERIFY(!m_pages->menuItemEnabled(QStringLiteral("undoClicked:")));
        QVERIFY(m_pages->trigger(QStringLiteral("redoClicked:")));
        QCOMPARE(blockTexts(*page), typed);
        QVERIFY(m_pages->trigger(QStringLiteral("undoClicked:")));
        QVERIFY(blockTexts(*page).isEmpty());
    }

private:
    std::unique_ptr<RealPagesFixture> m_pages;
};

JORV_QTEST_MAIN(UndoRoadTest)
#include "UndoRoadTest.moc"
