// The fill-effect dialog driven as a user drives it: its pages, colour fields, directions,
// textures, the three ways it closes and what Apply and Set-default store.
#include "TestEnvironment.h"

#include "panels/dialogs/PreviewView.h"
#include "panels/dialogs/QUBMacColorPicker.h"

#include "panels/widgets/ColorWell.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/Stepper.h"
#include "panels/widgets/TextField.h"
#include "platform/Alert.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbCache.h"
#include "thumbctrl/ThumbCacheIndex.h"
#include "thumbctrl/ThumbListInfo.h"
#include "thumbctrl/ThumbScan.h"

#include "fakes/PanelDialogFakes.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

using namespace jorv::test;

namespace {

// Runs the dialog modally; while it is up, act runs once. A check that fails inside act leaves
// the dialog up, so it is closed afterwards in any case.
int runWith(QUBMacColorPicker& picker, std::function<void()> act)
{
    // The timer fires from the event loop that runModal starts, so act finds the dialog already
    // up. A failing check inside act returns from act alone, and the test then carries on behind
    // runWith.
    QTimer::singleShot(0, &picker, [&picker, act = std::move(act)] {
        act();
        if (picker.isVisible())
            picker.done(QDialog::Rejected);
    });
    return picker.runModal();
}

void typeInto(TextField* field, const QString& text)
{
    // Setting the text from code does not finish an edit, so the signal that the dialog reacts to
    // is emitted by hand.
    field->setText(text);
    emit field->editingFinished();
}

void chooseDirection(QUBMacColorPicker& picker, int index)
{
    picker.m_CmbTypeOfGradient->setCurrentIndex(index);
    // A combo box emits activated only when the user makes the choice; setCurrentIndex alone would
    // not send it.
    emit picker.m_CmbTypeOfGradient->activated(index);
}

// Three small pictures in a folder of textures.
void writeTextures(const QString& folder)
{
    // The names sort in the order of the cells, which the tests rely on: b.png is the second cell
    // and c.png the third. QVERIFY returns only from this function, not from the test that called
    // it.
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(folder + '/' + QString::fromLatin1(name)));
    }
}

// Many pictures, so that a scan of the folder is still running when the dialog closes.
void writeManyTextures(const QString& folder, int count)
{
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(Qt::darkYellow);
    for (int i = 0; i < count; ++i)
        QVERIFY(picture.save(QStringLiteral("%1/t%2.png").arg(folder).arg(i, 3, 10, QChar('0'))));
}

// The upper-cased names the index file of a folder lists; empty when it is missing or damaged.
QStringList indexedNames(const QString& folder)
{
    // CacheFileBase gives the common path of two files of the folder: .idx with the entries, and
    // .ctl, whose length decodeIndex is given as well.
    const QString base = thumbctrl::ThumbCache::CacheFileBase(folder, "_thumbs");
    QFile index(base + ".idx");
    if (!index.open(QIODevice::ReadOnly))
        return {};
    const auto entries = thumbctrl::cachefile::decodeIndex(
        index.readAll(), std::uint64_t(QFileInfo(base + ".ctl").size()));
    QStringList names;
    for (const auto& entry : entries.value_or(std::vector<thumbctrl::cachefile::IndexEntry>{}))
        names << QString::fromUtf8(entry.name);
    // Sorted, as made() sorts too: workers need not finish in a fixed order, and the comparison is
    // about which names are there.
    names.sort();
    return names;
}

// The names of the thumbnails the scan's workers make (upper-cased, as the index keeps them).
class MadeThumbnails {
public:
    MadeThumbnails()
    {
        // The hook captures this and is called by the scan's workers, so the list is touched only
        // under the mutex. It stays installed until the destructor, so the object has to outlive
        // any scan that may still call it.
        thumbctrl::ThumbScan::setMakeHookForTesting([this](const QString& path) {
            const std::lock_guard lock(m_mutex);
            m_made << path.section(u'/', -1).toUpper();
            m_changed.notify_all();
        });
    }
    ~MadeThumbnails() { thumbctrl::ThumbScan::setMakeHookForTesting(nullptr); }
    void waitFor(qsizetype count)
    {
        // Blocks the calling thread without a timeout, so count must not exceed the number of
        // pictures the scan will make. No events are handled on this thread meanwhile.
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_made.size() >= count; });
    }
    QStringList made() const
    {
        const std::lock_guard lock(m_mutex);
        QStringList names = m_made;
        names.sort();
        return names;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    QStringList m_made;
};

} // namespace

class FillDialogTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        // QtTest runs this slot after each test function. The colour panel is shared and outlives
        // the dialogs, so a test that ends halfway could leave it visible for the next one.
        if (QColorDialog* panel = ColorWell::sharedColorPanel())
            panel->hide();
    }

    void singleColourCallersSeeOnlyTheSolidPage()
    {
        PanelDialogScope scope;
        QUBMacColorPicker picker;
        // These fields are set before runModal because the dialog arranges its pages as it opens.
        // With them the gradient and texture buttons are hidden, and the solid page is chosen with
        // its well active and the colour panel up.
        picker.m_blHide = 1;
        picker.m_nObjectType = kFillSingleColor;
        picker.m_szColorPickerTitle = QStringLiteral("Outline colour");
        const int result = runWith(picker, [&] {
            QVERIFY(picker.isVisible());
            QVERIFY(!picker.gradientButton->isVisible());
            QVERIFY(!picker.textureButton->isVisible());
            QVERIFY(picker.solidButton->isVisible());
            QCOMPARE(picker.solidButton->state(), 1);
            QVERIFY(ColorWell::sharedColorPanel()->isVisible());
            QVERIFY(picker.hiddenColorWell->isActive());
            QCOMPARE(picker.windowTitle(), QStringLiteral("Outline colour"));
            picker.cancelbutton->click();
        });
        QCOMPARE(result, int(kResultCancel));
        QVERIFY(!ColorWell::sharedColorPanel()->isVisible());
    }

    void theColourPanelBelongsToTheDialogAndTakesClicks()
    {
        PanelDialogScope scope;
        QUBMacColorPicker picker;
        picker.m_dlgPickerData.m_StartColor = platform::Color::black();
        runWith(picker, [&] {
            // One colour panel, owned by the modal dialog, so that the dialog does not block it.
            QColorDialog* panel = ColorWell::sharedColorPanel();
            QVERIFY(panel->isVisible());
            QCOMPARE(panel->parentWidget(), &picker);
            QCOMPARE(QApplication::activeModalWidget(), &picker);
            QCOMPARE(panel->windowTitle(), QStringLiteral("Colours"));
            int colourPanels = 0;
            for (QWidget* window : QApplication::topLevelWidgets())
                colourPanels += window->isVisible() && qobject_cast<QColorDialog*>(window) ? 1 : 0;
            QCOMPARE(colourPanels, 1);
            // A click into its basic colours, as the window system delivers it, picks a colour.
            QWidget* wells = nullptr;
            // The colour grid's class is private to Qt, so it is looked up by its class name; the
            // first visible match is the one clicked.
            for (QWidget* child : panel->findChildren<QWidget*>())
                if (!wells && child->isVisible()
                    && QByteArray(child->metaObject()->className()).contains("WellArray"))
                    wells = child;
            QVERIFY(wells);
            QVERIFY(QTest::qWaitForWindowExposed(panel));
            const QPoint inWindow = wells->mapTo(panel, wells->rect().center());
            // The click goes to the window and not to the widget. Qt drops input for a window
            // blocked by a modal dialog at that level, while a click sent straight to the widget
            // would get through even if the panel were blocked.
            QTest::mouseClick(panel->windowHandle(), Qt::LeftButton, {}, inWindow);
            QTRY_VERIFY(picker.m_dlgPickerData.m_StartColor != platform::Color::black());
            QCOMPARE(picker.solidGradRedVal->text(), QString::number(panel->currentColor().red()));
            // The gradient's wells use the same panel, still the dialog's.
            picker.gradientButton->click();
            picker.gradColor2->activate(true);
            QVERIFY(panel->isVisible());
            QCOMPARE(panel->parentWidget(), &picker);
            // Changes the panel's colour as a pick in it would. The colour goes to the well
            // activated last, here the one of the end colour.
            panel->setCurrentColor(QColor(0, 0, 255));
            QCOMPARE(picker.m_dlgPickerData.m_EndColor, (platform::Color{0.0f, 0.0f, 1.0f, 1.0f}));
            picker.cancelbutton->click();
        });
        // After the dialog the panel is a window of its own again, for the panels' wells.
        QVERIFY(ColorWell::sharedColorPanel()->isWindow());
        QVERIFY(ColorWell::sharedColorPanel()->parentWidget() == nullptr);
        QVERIFY(!ColorWell::sharedColorPanel()->isVisible());
    }

    void typingAChannelChangesTheSolidColourOnce()
    {
        PanelDialogScope scope;
        QUBMacColorPicker picker;
        picker.m_dlgPickerData.m_StartColor = platform::Color::black();
        // Prepares the dialog without a modal loop, so the checks can run in the test itself;
        // done() ends it at the bottom.
        picker.awakeFromNib();
        QCOMPARE(picker.solidGradRedVal->text(), QStringLiteral("0"));
        typeInto(picker.solidGradRedVal, QStringLiteral("255"));
        QCOMPARE(picker.m_dlgPickerData.m_StartColor, (platform::Color{1.0f, 0.0f, 0.0f, 1.0f}));
        QCOMPARE(picker.hiddenColorWell->color(), QColor(Qt::red));
        QCOMPARE(picker.solidGradPreviewView->colorOfPanelSolid,
                 (platform::Color{1.0f, 0.0f, 0.0f, 1.0f}));
        QCOMPARE(picker.redSpinControl->value(), 255);

        // The same value again: the well already has it, so nothing is stored.
        const platform::Color sentinel{0.0f, 0.0f, 1.0f, 1.0f};
        // The record is changed without the well knowing. If typing 255 again stored the well's
        // colour once more, this blue would turn red.
        picker.m_dlgPickerData.m_StartColor = sentinel;
        typeInto(picker.solidGradRedVal, QStringLiteral("255"));
        QCOMPARE(picker.m_dlgPickerData.m_StartColor, sentinel);

        // An emptied field shows 0 and the stepper follows.
        typeInto(picker.solidGradGreenVal, QString());
        QCOMPARE(picker.solidGradGreenVal->text(), QStringLiteral("0"));
        picker.greenSpinControl->setValue(128);
        QCOMPARE(picker.solidGradGreenVal->text(), QStringLiteral("128"));
        QCOMPARE(picker.hiddenColorWell->color().green(), 128);
        picker.done(QDialog::Rejected);
    }

    void directionsSetTheBrushAndApplyStoresTheCode()
    {
        PanelDialogScope scope;
        QUBMacColorPicker picker;
        picker.m_nObjectType = kFillShapes;
        const int result = runWith(picker, [&] {
            picker.gradientButton->click();
            QCOMPARE(picker.solidGradFlag, std::uint8_t(0));
            QVERIFY(picker.grad2ColorView->isVisible());
            QCOMPARE(picker.m_dlgPickerData.m_BrushType, int(kBrushLinearGradient));
            // Entry 4 is the direction from the corners: a rectangular brush with m_bToCenter set.
            // Going back to 0 has to undo the brush type, and 4 is then chosen again so that Apply
            // stores 9006 and not the 9002 of entry 0.
            chooseDirection(picker, 4);
            QCOMPARE(picker.m_dlgPickerData.m_BrushType, int(kBrushRectGradient));
            QCOMPARE(picker.m_dlgPickerData.m_bToCenter, std::uint8_t(1));
            QCOMPARE(picker.solidGradPreviewView->selection, 4);
            chooseDirection(picker, 0);
            QCOMPARE(picker.m_dlgPickerData.m_BrushType, int(kBrushLinearGradient));
            QCOMPARE(picker.m_dlgPickerData.m_linearFillMode, 0);
            chooseDirection(picker, 4);
            picker.applyButton->click();
        });
        QCOMPARE(result, int(kResultApply));
        QCOMPARE(scope.settings.values.value("PrevFillModeForSHAPES").toInt(), 1);
        QCOMPARE(scope.settings.values.value("PrevGradientFillTypeForSHAPES").toInt(), 9006);
        QCOMPARE(scope.host->settingsWrites, 1);
        QCOMPARE(scope.host->appliedBrushes, std::vector<int>{kBrushRectGradient});
    }

    void primedGradientsOpenOnTheirDirection_data()
    {
        QTest::addColumn<int>("brush");
        QTest::addColumn<int>("linear");
        QTest::addColumn<int>("toCenter");
        // The entry is the place in the direction list. For brush 4 it equals the linear mode, 0
        // or 3 here; brush 3 has the entries 4 and 5, told apart by toCenter.
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("code");
        QTest::newRow("9006 from corners") << 3 << 0 << 1 << 4 << 9006;
        QTest::newRow("9005 from center") << 3 << 0 << 0 << 5 << 9005;
        QTest::newRow("9002 vertical") << 4 << 0 << 0 << 0 << 9002;
        QTest::newRow("9004 backward") << 4 << 3 << 0 << 3 << 9004;
    }

    void primedGradientsOpenOnTheirDirection()
    {
        QFETCH(int, brush);
        QFETCH(int, linear);
        QFETCH(int, toCenter);
        QFETCH(int, entry);
        QFETCH(int, code);
        PanelDialogScope scope;
        QUBMacColorPicker picker;
        picker.m_nObjectType = kFillShapes;
        // The record is filled before the dialog opens. Opening has to select the matching entry
        // and must not write a default brush over the gradient.
        picker.m_dlgPickerData.m_BrushType = brush;
        picker.m_dlgPickerData.m_linearFillMode = linear;
        picker.m_dlgPickerData.m_bToCenter = std::uint8_t(toCenter);
        const int result = runWith(picker, [&] {
            QCOMPARE(picker.solidGradFlag, std::uint8_t(0));
            QCOMPARE(picker.m_CmbTypeOfGradient->currentIndex(), entry);
            QCOMPARE(picker.solidGradPreviewView->selection, entry);
            QCOMPARE(picker.m_dlgPickerData.m_BrushType, brush);
            // Apply untouched keeps the gradient as it was primed.
            picker.applyButton->click();
        });
        QCOMPARE(result, int(kResultApply));
        QCOMPARE(scope.settings.values.value("PrevGradientFillTypeForSHAPES").toInt(), code);
    }

    void aTexturePrimedRecordOpensOnTheSolidPage()
    {
        PanelDialogScope scope;
        QUBMacColorPicker picker;
        // Unlike a gradient, a texture does not open on its own page: the record is turned into a
        // solid fill and its path is dropped, so nothing of the texture is left for Apply.
        picker.m_dlgPickerData.m_BrushType = kBrushTexture;
        picker.m_dlgPickerData.m_fileName = QStringLiteral("/t.jpg");
        picker.awakeFromNib();
        QCOMPARE(picker.solidGradFlag, std::uint8_t(1));
        QCOMPARE(picker.m_dlgPickerData.m_BrushType, int(kBrushSolid));
        QVERIFY(picker.m_dlgPickerData.m_fileName.isEmpty());
        picker.done(QDialog::Rejected);
    }

    void aTextureClickChoosesTheTexture()
    {
        PanelDialogScope scope;
        QUBMacColorPicker picker;
        picker.m_nObjectType = kFillText;
        const int result = runWith(picker, [&] {
            // An index of -1 means no thumbnail: the click is ignored although it carries a path.
            // It has to come before the real click, because the check relies on the brush still
            // being solid.
            picker.OnThumbClicked({{"INDEX", -1}, {"PATH", "/ignored.jpg"}});
            QCOMPARE(picker.m_dlgPickerData.m_BrushType, int(kBrushSolid));
            // Set by hand so that the texture click below can be seen to clear it.
            picker.m_dlgPickerData.m_bToCenter = 1;
            picker.OnThumbClicked({{"INDEX", 2}, {"PATH", "/textures/p.jpg"}});
            QCOMPARE(picker.m_dlgPickerData.m_BrushType, int(kBrushTexture));
            QCOMPARE(picker.m_dlgPickerData.m_fileName, QStringLiteral("/textures/p.jpg"));
            QCOMPARE(picker.m_szFileName, QStringLiteral("/textures/p.jpg"));
            QCOMPARE(picker.m_dlgPickerData.m_bToCenter, std::uint8_t(0));
            picker.applyButton->click();
        });
        QCOMPARE(result, int(kResultApply));
        QCOMPARE(scope.settings.values.value("PrevFillModeForTEXT").toInt(), 2);
        QCOMPARE(scope.settings.values.value("PrevTextureFileNameInText").toString(),
                 QStringLiteral("/textures/p.jpg"));
    }

    void aDoubleClickIsApply()
    {
        PanelDialogScope scope;
        QUBMacColorPicker picker;
        const int result = runWith(picker, [&] {
            // The double click alone ends the dialog with the result of Apply; the button is not
            // touched.
            picker.OnThumbDblClicked({{"INDEX", 0}, {"PATH", "/p.jpg"}});
        });
        QCOMPARE(result, int(kResultApply));
    }

    void cancelAndTheCloseBoxStoreNothing_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<int>("expected");
        QTest::newRow("cancel") << false << int(kResultCancel);
        QTest::newRow("close box") << true << int(kResultClosed);
    }

    void cancelAndTheCloseBoxStoreNothing()
    {
        QFETCH(bool, closeBox);
        QFETCH(int, expected);
        PanelDialogScope scope;
        // A value other than the 2 that the dialog switches the host to, so that restoring it can
        // be seen on both ways out.
        scope.host->mode = 4;
        QUBMacColorPicker picker;
        picker.m_nObjectType = kFillShapes;
        const int result = runWith(picker, [&] {
            QCOMPARE(scope.host->mode, 2);
            // Picks a texture that Apply would have stored; without it the empty dictionary at the
            // end would prove little.
            picker.OnThumbClicked({{"INDEX", 1}, {"PATH", "/p.jpg"}});
            if (closeBox)
                picker.close();
            else
                picker.cancelbutton->click();
        });
        QCOMPARE(result, expected);
        QCOMPARE(scope.host->mode, 4);
        QVERIFY(scope.settings.values.isEmpty());
        QCOMPARE(scope.host->settingsWrites, 0);
    }

    void setDefaultAsksFirstAndKeepsTheDialogOpen()
    {
        PanelDialogScope scope;
        QUBMacColorPicker picker;
        picker.m_nObjectType = kFillSingleColor;
        picker.m_iDefaultColor = 3;
        picker.m_blHide = 1;
        picker.m_dlgPickerData.m_StartColor = {0.0f, 1.0f, 0.0f, 1.0f};
        platform::AlertTestHook alerts;
        // The answers are used in order: the first click on Set-default is declined and stores
        // nothing, the second is confirmed. The hook has to be in place before the clicks, since
        // it answers the question instead of a user.
        alerts.scriptAnswers({platform::Alert::AlternateReturn, platform::Alert::DefaultReturn});
        const int result = runWith(picker, [&] {
            picker.setDefaultButton->click();
            QVERIFY(scope.settings.values.isEmpty());
            picker.setDefaultButton->click();
            QVERIFY(picker.isVisible());
            picker.cancelbutton->click();
        });
        QCOMPARE(result, int(kResultCancel));
        QCOMPARE(alerts.count(), 2);
        const platform::AlertRecord asked = alerts.records().front();
        QCOMPARE(asked.request.textKey, QStringLiteral("IDS_SaveDefault"));
        QCOMPARE(asked.request.titleKey, QStringLiteral("IDS_TITLE_SET_DEFAULT"));
        QCOMPARE(asked.request.style, platform::AlertStyle::Question);
        QCOMPARE(asked.defaultButton, QStringLiteral("Yes"));
        // The 3 in m_iDefaultColor selects the slot, which is why the one colour key of that slot
        // appears and no fill mode beside it.
        QCOMPARE(scope.settings.values.keys(), QStringList{"DefaultOutsideOutlineColor"});
        QCOMPARE(scope.settings.values.value("DefaultOutsideOutlineColor").value<QColor>(),
                 QColor(Qt::green));
    }

    void closingTheColourPanelLocksTheFields()
    {
        PanelDialogScope scope;
        QUBMacColorPicker picker;
        picker.awakeFromNib();
        QVERIFY(!picker.solidGradRedVal->isReadOnly());
        ColorWell::sharedColorPanel()->hide();
        // The text fields are made read-only while the steppers are disabled, hence two different
        // checks for the same lock.
        QVERIFY(picker.solidGradRedVal->isReadOnly());
        QVERIFY(!picker.blueSpinControl->isEnabled());
        // A gradient well brings them back.
        picker.gradientButton->click();
        picker.gradColor2->activate(true);
        QVERIFY(!picker.solidGradRedVal->isReadOnly());
        QVERIFY(picker.blueSpinControl->isEnabled());
        picker.done(QDialog::Rejected);
    }

    void gradientWellsFeedTheRecordAndThePreview()
    {
        PanelDialogScope scope;
        QUBMacColorPicker picker;
        picker.m_dlgPickerData.m_BrushType = kBrushLinearGradient;
        picker.awakeFromNib();
        picker.gradColor2->activate(true);
        ColorWell::sharedColorPanel()->setCurrentColor(QColor(0, 0, 255));
        QCOMPARE(picker.m_dlgPickerData.m_EndColor, (platform::Color{0.0f, 0.0f, 1.0f, 1.0f}));
        QCOMPARE(picker.solidGradPreviewView->colorOfPanelGrad2,
                 (platform::Color{0.0f, 0.0f, 1.0f, 1.0f}));
        QCOMPARE(picker.solidGradBlueVal->text(), QStringLiteral("255"));
        // The fields edit the active well, so green is added to the blue it already has, giving
        // (0, 1, 1). The start colour keeps the white it had from the beginning.
        typeInto(picker.solidGradGreenVal, QStringLiteral("255"));
        QCOMPARE(picker.m_dlgPickerData.m_EndColor, (platform::Color{0.0f, 1.0f, 1.0f, 1.0f}));
        QCOMPARE(picker.m_dlgPickerData.m_StartColor, platform::Color::white());
        picker.done(QDialog::Rejected);
    }

    void thePreviewPaintsTheGradientDirections()
    {
        PreviewView view;
        // The last argument is 0 for a gradient and 1 for a solid fill. With entry 5 the start
        // colour, red, is in the middle and blue at the corners; entry 4 turns this round. The
        // limit of 200 leaves room for pixels that are already blended a little.
        view.updatecolor({1, 0, 0, 1}, {0, 0, 1, 1}, 0);
        view.gradPopDownSelection(5);
        const QImage centre = view.drawPreview(QSize(60, 60));
        QVERIFY(qRed(centre.pixel(30, 30)) > 200);
        QVERIFY(qBlue(centre.pixel(1, 1)) > 200);
        view.gradPopDownSelection(4);
        const QImage corners = view.drawPreview(QSize(60, 60));
        QVERIFY(qBlue(corners.pixel(30, 30)) > 200);
        view.updatecolor({0, 1, 0, 1}, {0, 1, 0, 1}, 1);
        QCOMPARE(view.drawPreview(QSize(10, 10)).pixelColor(5, 5), QColor(Qt::green));
        // Entry 9 matches no direction the preview draws, so the gradient paints nothing and the
        // pixel has the value 0, fully transparent.
        view.gradPopDownSelection(9);
        view.updatecolor({1, 0, 0, 1}, {0, 0, 1, 1}, 0);
        QCOMPARE(view.drawPreview(QSize(10, 10)).pixel(5, 5), 0u);
    }

    void theTexturePageListsTheCategorysPictures()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        writeTextures(second.path());
        PanelDialogScope scope({"Stone", "Wood"});
        scope.host->categories = {{"Stone", {first.path(), "*.png"}},
                                  {"Wood", {second.path(), "*.png"}}};
        // The remembered category is number 1, Wood, whose folder has the pictures, while the
        // folder of Stone is empty. Opening the page on the wrong category would therefore show a
        // count of 0.
        scope.settings.values = {{"PrevDrawerForTexture", 1}};
        QUBMacColorPicker picker;
        picker.m_nObjectType = kFillShapes;
        const int result = runWith(picker, [&] {
            picker.texturebuttonClick();
            QCOMPARE(picker.textureButton->state(), 1);
            QVERIFY(picker.TextureView->isVisible());
            QVERIFY(!picker.solidGradPreviewView->isVisible());
            QCOMPARE(picker.categoryList().selectedItemText(), QStringLiteral("Wood"));
            QCOMPARE(picker.szPathName, second.path());
            QCOMPARE(scope.host->rememberedIndex, 1);
            QCOMPARE(picker.nListCount, 3);
            QCOMPARE(picker.m_ListCtrl->getTotalCount(), 3);
            // The brush changes only with a click on a thumbnail.
            QCOMPARE(picker.m_dlgPickerData.m_BrushType, int(kBrushSolid));
            thumbctrl::QUBMacThumbnailMatrix* matrix = picker.m_ListCtrl->getThumbnailMatrix();
            // Row 0, column 1 is the second cell, which holds b.png.
            QTest::mouseClick(matrix, Qt::LeftButton, {}, matrix->cellFrame(0, 1).center());
            QCOMPARE(picker.m_dlgPickerData.m_BrushType, int(kBrushTexture));
            QCOMPARE(picker.m_dlgPickerData.m_fileName, second.filePath("b.png"));
            // Another category empties the list for its own pictures.
            picker.categoryList().setSelectedByIndex(0);
            QCOMPARE(picker.nListCount, 0);
            QCOMPARE(picker.m_ListCtrl->getTotalCount(), 0);
            // The list is empty by now, but the record still holds b.png from the earlier click,
            // and that is what Apply stores.
            picker.applyButton->click();
        });
        QCOMPARE(result, int(kResultApply));
        QCOMPARE(scope.settings.values.value("PrevTextureFileNameInShapes").toString(),
                 second.filePath("b.png"));
    }

    void thumbnailNotificationsPickAndApplyTheTexture()
    {
        QTemporaryDir folder;
        writeTextures(folder.path());
        PanelDialogScope scope({"Wood"});
        scope.host->categories = {{"Wood", {folder.path(), "*.png"}}};
        QUBMacColorPicker picker;
        picker.m_nObjectType = kFillShapes;
        const int result = runWith(picker, [&] {
            picker.texturebuttonClick();
            thumbctrl::QUBMacThumbnailMatrix* matrix = picker.m_ListCtrl->getThumbnailMatrix();
            // The thumbnails arrive on the scan's worker; the cells are there at once.
            QTRY_VERIFY(!picker.m_ListCtrl->isWorkerThreadRunning());
            // The matrix names no item with the unsigned form of -1.
            picker.OnThumbClicked({{"INDEX", thumbctrl::kNoItemIndex}});
            QCOMPARE(picker.m_dlgPickerData.m_BrushType, int(kBrushSolid));
            // A double click as the platform delivers it: a click, then a press counted twice.
            const int columns = matrix->numberOfColumns();
            // Turns item index 2 into row and column: with 2 columns it is row 1, column 0; with 4
            // columns it is row 0, column 2.
            const QPoint third = matrix->cellFrame(2 / columns, 2 % columns).center();
            QTest::mouseClick(matrix, Qt::LeftButton, {}, third);
            QCOMPARE(picker.m_szFileName, folder.filePath("c.png"));
            QTest::mouseDClick(matrix, Qt::LeftButton, {}, third);
            QTest::mouseRelease(matrix, Qt::LeftButton, {}, third);
        });
        // This result comes from the double click, as nothing in the lambda presses Apply.
        QCOMPARE(result, int(kResultApply));
        QCOMPARE(picker.m_dlgPickerData.m_BrushType, int(kBrushTexture));
        QCOMPARE(picker.m_szFileName, folder.filePath("c.png"));
        QCOMPARE(scope.settings.values.value("PrevTextureFileNameInShapes").toString(),
                 folder.filePath("c.png"));
    }

    void closingStopsTheScanBeforeTheIndexIsRewritten()
    {
        QTemporaryDir folder;
        writeManyTextures(folder.path(), 150);
        PanelDialogScope scope({"Stone"});
        scope.host->categories = {{"Stone", {folder.path(), "*.png"}}};
        // Declared before the dialog's block, so that the hook outlives the picker and the names
        // can still be read once the picker is gone.
        MadeThumbnails made;
        {
            QUBMacColorPicker picker;
            runWith(picker, [&] {
                picker.texturebuttonClick();
                QCOMPARE(picker.nListCount, 150);
                // The names are listed at once, the thumbnails are not. Waiting for three makes
                // sure that the scan has begun and that the two lists compared below are not both
                // empty.
                made.waitFor(3);
                picker.cancelbutton->click();
                // The scan ended with the window: its worker wrote every thumbnail it made into
                // the folder's index before the window was gone.
                QVERIFY(!picker.m_ListCtrl->isWorkerThreadRunning());
                QCOMPARE(picker.m_ListCtrl->getTotalCount(), 0);
                QCOMPARE(indexedNames(folder.path()), made.made());
            });
        }
        // Releasing the dialog rewrites the index without losing any of it.
        QCOMPARE(indexedNames(folder.path()), made.made());
    }

    void withoutCategoriesTheListStaysEmpty()
    {
        // No category names are passed, so the texture page has no folder to list when it opens.
        PanelDialogScope scope;
        QUBMacColorPicker picker;
        picker.awakeFromNib();
        picker.texturebuttonClick();
        QCOMPARE(picker.nListCount, 0);
        QVERIFY(picker.m_blInitDialog == 1);
        picker.done(QDialog::Rejected);
    }

    void theWindowFrameIsRemembered()
    {
        PanelDialogScope scope;
        {
            // The first dialog is destroyed before the second is made, so the size cannot come
            // from a living window: it is kept somewhere that outlasts the dialog. Leaving with
            // Cancel is enough to keep it.
            QUBMacColorPicker picker;
            runWith(picker, [&] {
                picker.resize(640, 420);
                picker.cancelbutton->click();
            });
        }
        QUBMacColorPicker again;
        const int result = runWith(again, [&] {
            QCOMPARE(again.size(), QSize(640, 420));
            again.close();
        });
        QCOMPARE(result, int(kResultClosed));
    }

    void resetRestoresTheValuesAfterCreation()
    {
        // The dialog is made and reset but not opened, which needs none of the panel fakes, so
        // there is no PanelDialogScope here.
        QUBMacColorPicker picker;
        QCOMPARE(picker.m_dlgPickerData.m_EndColor, (platform::Color{1.0f, 0.0f, 0.0f, 1.0f}));
        // Each of these values differs from the one after creation, so reset has something to
        // undo: the brush goes back to 1, the other two to 0.
        picker.m_dlgPickerData.m_BrushType = 3;
        picker.m_blHide = 2;
        picker.m_iDefaultColor = 5;
        picker.reset();
        QCOMPARE(picker.m_dlgPickerData.m_BrushType, 1);
        QCOMPARE(picker.m_blHide, 0);
        QCOMPARE(picker.m_iDefaultColor, 0);
        QCOMPARE(picker.m_dlgPickerData.m_StartColor, platform::Color::white());
    }
};

JORV_QTEST_MAIN(FillDialogTest)
#include "FillDialogTest.moc"
