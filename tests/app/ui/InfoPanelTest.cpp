// The object information panel, driven through its fields and buttons: entries limited to their
// ranges, the proportion switch, swap and reset, the ruler origin, and what reaches the page view
// in page pixels. The rulers count in inches and the page has 300 DPI, so one unit is 300 pixels.
#include "ArrangementTestMain.h"
#include "DesignerFixture.h"

#include "app/windows/QUBMacInfoPanelController.h"

#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintShape.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

using jorv::test::designerui::DesignerFixture;

using platform::Rect;

namespace {

constexpr float kDpi = 300.0f;

// Types the text into the field as a user would and confirms it with Return.
void type(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

bool near(float actual, float expected)
{
    return std::fabs(actual - expected) <= 0.05f;
}

} // namespace

class InfoPanelTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_designer = std::make_unique<DesignerFixture>();
        QVERIFY(m_designer->start());
        QUBController& c = m_designer->controller();
        c.settings().m_LastRuler.nMode = CLastRulerInfo::Inches;
        c.settings().m_LastRuler.bl0FromCenter = 1;
        m_document = m_designer->addPage(0);
        m_designer->pages->current = m_document;
        c.reArrangeWindows();
        c.onViewInfoWindowONOFF();
        m_panel = dynamic_cast<QUBMacInfoPanelController*>(c.album()->oDlgSizePhoto());
        QVERIFY(m_panel);
        QVERIFY(m_panel->window()->isVisible());
    }
    void cleanup()
    {
        if (m_designer && m_document)
            view()->selected.clear();
        m_designer.reset();
        m_objects.clear();
    }

    void entriesAreBroughtIntoTheirRanges_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<float>("appliedPixels");
        QTest::addColumn<QString>("told");
        // The lowest size is 10 page pixels: 0.0333 inch, shown rounded up.
        QTest::newRow("W below the lowest size")
            << "W"
            << "0"
            << "0.04" << 0.04f * kDpi << "Please enter a value between 0.04 and 999.99 in.";
        QTest::newRow("W above the highest size")
            << "W"
            << "1234"
            << "999.99" << 999.99f * kDpi << "Please enter a value between 0.04 and 999.99 in.";
        QTest::newRow("H of 5 inches") << "H"
                                       << "5"
                                       << "5.00" << 5.0f * kDpi << "";
        QTest::newRow("W of a tenth") << "W"
                                      << "0.1"
                                      << "0.10" << 0.1f * kDpi << "";
        QTest::newRow("X below the lowest position")
            << "X"
            << "-2000"
            << "-1000.99" << -1000.99f * kDpi
            << "Please enter a value between -1000.99 and 1000.99 in.";
        QTest::newRow("Y above the highest position")
            << "Y"
            << "2000"
            << "1000.99" << 1000.99f * kDpi
            << "Please enter a value between -1000.99 and 1000.99 in.";
        QTest::newRow("X within the range") << "X"
                                            << "12.5"
                                            << "12.50" << 12.5f * kDpi << "";
    }
    void entriesAreBroughtIntoTheirRanges()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(float, appliedPixels);
        QFETCH(QString, told);
        select(Rect(-1800, -2250, 3600, 4500));
        QLineEdit* edit = fieldNamed(field);
        platform::AlertTestHook alerts;
        type(edit, typed);
        QCOMPARE(edit->text(), shown);
        // A value moved to a limit is said, with the range and the unit.
        QCOMPARE(alerts.count(), told.isEmpty() ? 0 : 1);
        if (!told.isEmpty())
            QCOMPARE(alerts.records().front().text, told);
        // The panel handed the geometry to the page view once, in page pixels: the view found it
        // confirmed, with the typed value in its field.
        QCOMPARE(int(view()->appliedGeometries.size()), 1);
        QCOMPARE(view()->appliedGeometries.size(), std::size_t(1));
        const pageview::InfoPanelGeometry& geometry = view()->appliedGeometries.front();
        QVERIFY(geometry.confirmed);
        const float applied = field == "W" ? geometry.width
            : field == "H"                 ? geometry.height
            : field == "X"                 ? geometry.x
                                           : geometry.y;
        QVERIFY2(near(applied, appliedPixels), qPrintable(QString::number(applied)));
    }

    void theFieldsTakeOnlyNumbers()
    {
        select(Rect(-1800, -2250, 3600, 4500));
        // Letters, a second point and a seventh character are refused while typing.
        m_panel->otlWField->clear();
        QTest::keyClicks(m_panel->otlWField, "1a2.5.1");
        QCOMPARE(m_panel->otlWField->text(), QString("12.51"));
        m_panel->otlWField->clear();
        QTest::keyClicks(m_panel->otlWField, "1234567");
        QCOMPARE(m_panel->otlWField->text(), QString("123456"));
        // Sizes are never negative; positions may be.
        m_panel->otlHField->clear();
        QTest::keyClicks(m_panel->otlHField, "-3");
        QCOMPARE(m_panel->otlHField->text(), QString("3"));
        m_panel->otlXField->clear();
        QTest::keyClicks(m_panel->otlXField, "-3");
        QCOMPARE(m_panel->otlXField->text(), QString("-3"));
    }

    void theSelectionFillsThePanel()
    {
        select(Rect(-1800, -2250, 3600, 4500));
        QCOMPARE(m_panel->otlWField->text(), QString("12.00"));
        QCOMPARE(m_panel->otlHField->text(), QString("15.00"));
        QCOMPARE(m_panel->otlXField->text(), QString("-6.00"));
        QCOMPARE(m_panel->otlYField->text(), QString("-7.50"));
        QCOMPARE(m_panel->oldWidth, 12.0f);
        QCOMPARE(m_panel->initHeight, 15.0f);
        for (QWidget* control : std::initializer_list<QWidget*>{
                 m_panel->otlWField, m_panel->otlHField, m_panel->otlXField, m_panel->otlYField,
                 m_panel->otlSwap, m_panel->otlReset, m_panel->otlProportionSwitch,
                 m_panel->otlCancel})
            QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    }

    void rulersFromTheCornerShowAnObjectAtTheCentreAtHalfTheCanvas()
    {
        QUBController& c = m_designer->controller();
        c.settings().m_LastRuler.bl0FromCenter = 0;
        // The canvas is 1200 x 900 pixels: 4 x 3 inches.
        select(Rect(0, 0, 3000, 3000));
        QCOMPARE(m_panel->otlXField->text(), QString("2.00"));
        QCOMPARE(m_panel->otlYField->text(), QString("1.50"));
        // Applying the values unchanged leaves the object where it is.
        m_panel->onOK();
        QVERIFY(near(applied().x, 0.0f));
        QVERIFY(near(applied().y, 0.0f));
        // From the centre the same object shows 0, 0.
        c.settings().m_LastRuler.bl0FromCenter = 1;
        m_panel->setInitialValues();
        QCOMPARE(m_panel->otlXField->text(), QString("0.00"));
        QCOMPARE(m_panel->otlYField->text(), QString("0.00"));
    }

    void aLineDisablesEveryControlButClose()
    {
        auto line = std::make_unique<CPaintLine>(Rect(0, 0, 3000, 3000));
        view()->selected = {line.get()};
        m_panel->setInitialValues();
        for (QWidget* control : std::initializer_list<QWidget*>{
                 m_panel->otlWField, m_panel->otlHField, m_panel->otlXField, m_panel->otlYField,
                 m_panel->otlSwap, m_panel->otlReset, m_panel->otlProportionSwitch})
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        QVERIFY(m_panel->otlCancel->isEnabled());
        view()->selected.clear();
    }

    void theProportionSwitchKeepsTheSizeAtSelection()
    {
        // 4 x 2 inches at selection.
        select(Rect(-600, -300, 1200, 600));
        QTest::mouseClick(m_panel->otlProportionSwitch, Qt::LeftButton, {},
                          QPoint(4, m_panel->otlProportionSwitch->height() / 2));
        QVERIFY(m_panel->getProportionCheck());
        type(m_panel->otlWField, "8");
        // H follows the width as typed and is not limited again.
        QCOMPARE(m_panel->otlHField->text(), QString("4.00"));
        QCOMPARE(m_panel->otlWField->text(), QString("8.00"));
        type(m_panel->otlHField, "30");
        QCOMPARE(m_panel->otlWField->text(), QString("60.00"));
        QCOMPARE(m_panel->otlHField->text(), QString("30.00"));
        QVERIFY(near(applied().width, 60.0f * kDpi));
    }

    void aZeroSizeAtSelectionIsNeverDividedBy()
    {
        // An object without width: the partner keeps its value, nothing divides by 0.
        select(Rect(0, 0, 0, 600));
        QCOMPARE(m_panel->oldWidth, 0.0f);
        m_panel->otlProportionSwitch->setChecked(true);
        type(m_panel->otlWField, "20");
        QCOMPARE(m_panel->otlWField->text(), QString("20.00"));
        QCOMPARE(m_panel->otlHField->text(), QString("2.00"));
        QVERIFY(std::isfinite(applied().width) && std::isfinite(applied().height));
        QVERIFY(near(applied().height, 2.0f * kDpi));
        // The height the other way round: the old height is 2 inches, the old width 0.
        type(m_panel->otlHField, "12");
        QCOMPARE(m_panel->otlWField->text(), QString("0.00"));
        QVERIFY(std::isfinite(applied().width));
    }

    void withoutProportionsOneSizeLeavesTheOther()
    {
        // 4 x 6.75 inches at selection, the proportion switch off.
        select(Rect(-600, -1012.5, 1200, 2025));
        QVERIFY(!m_panel->getProportionCheck());
        platform::AlertTestHook alerts;
        type(m_panel->otlWField, "5");
        QCOMPARE(m_panel->otlWField->text(), QString("5.00"));
        QCOMPARE(m_panel->otlHField->text(), QString("6.75"));
        QVERIFY(near(applied().width, 5.0f * kDpi));
        QVERIFY(near(applied().height, 6.75f * kDpi));
        type(m_panel->otlHField, "5");
        QCOMPARE(m_panel->otlHField->text(), QString("5.00"));
        QCOMPARE(m_panel->otlWField->text(), QString("5.00"));
        QVERIFY(near(applied().height, 5.0f * kDpi));
        QCOMPARE(alerts.count(), 0);
    }

    void theFieldsShowTheRulerUnit()
    {
        select(Rect(-600, -300, 1200, 600));
        QVERIFY(m_panel->otlUnit->isVisible());
        QCOMPARE(m_panel->otlUnit->text(), QString("in"));
        QUBController& c = m_designer->controller();
        c.onScaleRuler(CLastRulerInfo::Centimetres);
        QCOMPARE(m_panel->otlUnit->text(), QString("cm"));
        // 1200 pixels at 300 DPI are 10.16 cm.
        QCOMPARE(m_panel->otlWField->text(), QString("10.16"));
        c.onScaleRuler(CLastRulerInfo::Millimetres);
        QCOMPARE(m_panel->otlUnit->text(), QString("mm"));
        // The lowest size follows the unit: 10 pixels are 0.85 mm.
        QCOMPARE(m_panel->lowestSize(), 0.85f);
    }

    void swapAsksFirst()
    {
        select(Rect(-1800, -2250, 3600, 4500));
        {
            platform::AlertTestHook no(platform::Alert::AlternateReturn);
            QTest::mouseClick(m_panel->otlSwap, Qt::LeftButton);
            QCOMPARE(no.count(), 1);
            QCOMPARE(no.records().front().request.textKey, QString("IDS_SWAP_VAL_MSG"));
            QVERIFY(no.records().front().request.style == platform::AlertStyle::Question);
            QCOMPARE(no.records().front().title, QString("Swap width and height"));
            QCOMPARE(no.records().front().defaultButton, QString("Yes"));
            QCOMPARE(no.records().front().alternateButton, QString("No"));
        }
        // "No" changes nothing.
        QCOMPARE(m_panel->otlWField->text(), QString("12.00"));
        QCOMPARE(m_panel->otlHField->text(), QString("15.00"));
        QCOMPARE(int(view()->appliedGeometries.size()), 0);
        platform::AlertTestHook yes(platform::Alert::DefaultReturn);
        QTest::mouseClick(m_panel->otlSwap, Qt::LeftButton);
        QCOMPARE(m_panel->otlWField->text(), QString("15.00"));
        QCOMPARE(m_panel->otlHField->text(), QString("12.00"));
        QCOMPARE(m_panel->oldWidth, 15.0f);
        QCOMPARE(m_panel->oldHeight, 12.0f);
        QCOMPARE(int(view()->appliedGeometries.size()), 1);
        // The page view found the swapped size, in page pixels.
        const pageview::InfoPanelGeometry& swapped = view()->appliedGeometries.back();
        QVERIFY(swapped.confirmed);
        QVERIFY(near(swapped.width, 15.0f * kDpi));
        QVERIFY(near(swapped.height, 12.0f * kDpi));
    }

    void resetGoesBackToTheValuesAtSelection()
    {
        select(Rect(-1800, -2250, 3600, 4500));
        type(m_panel->otlWField, "20");
        type(m_panel->otlXField, "3");
        QTest::mouseClick(m_panel->otlReset, Qt::LeftButton);
        QCOMPARE(m_panel->otlWField->text(), QString("12.00"));
        QCOMPARE(m_panel->otlHField->text(), QString("15.00"));
        QCOMPARE(m_panel->otlXField->text(), QString("-6.00"));
        QCOMPARE(m_panel->otlYField->text(), QString("-7.50"));
        // The third geometry the page view found is the one at selection.
        QCOMPARE(int(view()->appliedGeometries.size()), 3);
        const pageview::InfoPanelGeometry& reset = view()->appliedGeometries.back();
        QVERIFY(reset.confirmed);
        QVERIFY(near(reset.width, 3600.0f));
        QVERIFY(near(reset.height, 4500.0f));
        QVERIFY(near(reset.x, -1800.0f));
        QVERIFY(near(reset.y, -2250.0f));
    }

    void closeHidesThePanel()
    {
        QUBController& c = m_designer->controller();
        QTest::mouseClick(m_panel->otlCancel, Qt::LeftButton);
        QVERIFY(!m_panel->window()->isVisible());
        QVERIFY(!c.flagOpen());
        QVERIFY(!m_panel->otlCancel->toolTip().isEmpty());
    }

    void leavingAFieldAppliesOnlyAnEditedEntry()
    {
        select(Rect(-1800, -2250, 3600, 4500));
        // Moving the focus through the fields applies nothing.
        for (QLineEdit* field :
             {m_panel->otlXField, m_panel->otlYField, m_panel->otlWField, m_panel->otlHField})
            field->setFocus();
        m_panel->otlXField->setFocus();
        QCOMPARE(int(view()->appliedGeometries.size()), 0);
        // An edited entry is applied when the field is left.
        m_panel->otlHField->setFocus();
        m_panel->otlHField->selectAll();
        QTest::keyClicks(m_panel->otlHField, "20");
        m_panel->otlWField->setFocus();
        QCOMPARE(int(view()->appliedGeometries.size()), 1);
        QCOMPARE(m_panel->otlHField->text(), QString("20.00"));
        QVERIFY(near(applied().height, 20.0f * kDpi));
    }

    void anEntryLeftOpenWhenTheDesignerEndsAppliesNothing()
    {
        select(Rect(-1800, -2250, 3600, 4500));
        m_panel->otlWField->setFocus();
        m_panel->otlWField->selectAll();
        QTest::keyClicks(m_panel->otlWField, "30");
        // The entry is open: edited, not yet applied.
        QVERIFY(m_panel->otlWField->isModified());
        QCOMPARE(int(view()->appliedGeometries.size()), 0);
        std::vector<pageview::InfoPanelGeometry> applied;
        view()->onApplied = [&applied](const pageview::InfoPanelGeometry& geometry) {
            applied.push_back(geometry);
        };
        view()->selected.clear();
        m_designer.reset();
        m_document = nullptr;
        // The field lost the focus as its window went: nothing reached the page view.
        QCOMPARE(int(applied.size()), 0);
    }

    void aGuideDragShowsThePointerPosition()
    {
        // A horizontal guide through the page's centre is current; the tools report the
        // pointer's page position through the panel interface while they drag it, and the guide's
        // field follows the pointer, not the guide's start.
        auto guide = std::make_shared<GridLine>();
        guide->setGirddLine_Start_Point(platform::Point{0, 0});
        CActiveAlbumPage* page = m_designer->controller().album()->getActiveAlbumPage(0);
        QVERIFY(page);
        page->setCurrentActiveGridLine(guide);
        IInfoPanelController& panel = *m_panel;
        panel.setInitialValues();
        const float atStart = m_panel->otlYField->text().toFloat();
        panel.setInitialValues(platform::Point{600, 900});
        const float dragged = m_panel->otlYField->text().toFloat();
        QVERIFY2(near(std::fabs(dragged - atStart), 900.0f / kDpi),
                 qPrintable(m_panel->otlYField->text()));
    }

    void theSharedPanelIsMadeOnce()
    {
        QUBMacInfoPanelController* shared = QUBMacInfoPanelController::sharedInfoPanelController();
        QVERIFY(shared);
        QCOMPARE(QUBMacInfoPanelController::sharedInfoPanelController(), shared);
        QVERIFY(shared != m_panel);
    }

private:
    jorv::test::FakeDesignerView* view() { return m_designer->pages->view(m_document); }
    // The last geometry the panel handed to the page view (all zero before the first).
    pageview::InfoPanelGeometry applied()
    {
        const auto& geometries = view()->appliedGeometries;
        return geometries.empty() ? pageview::InfoPanelGeometry{} : geometries.back();
    }

    QLineEdit* fieldNamed(const QString& name) const
    {
        return name == "W" ? m_panel->otlWField
            : name == "H"  ? m_panel->otlHField
            : name == "X"  ? m_panel->otlXField
                           : m_panel->otlYField;
    }

    // Selects one shape of the position rectangle (page pixels) and fills the panel from it.
    void select(const Rect& position)
    {
        m_objects.push_back(std::make_unique<CPaintShape>(position, false));
        view()->selected = {m_objects.back().get()};
        m_panel->setInitialValues();
    }

    std::unique_ptr<DesignerFixture> m_designer;
    jorv::test::FakeDocument* m_document = nullptr;
    QUBMacInfoPanelController* m_panel = nullptr;
    std::vector<std::unique_ptr<CPaintObj>> m_objects;
};

JORV_QTEST_MAIN_1280(InfoPanelTest)
#include "InfoPanelTest.moc"
