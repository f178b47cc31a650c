// The controller's resets, the Auto and Manual modes, the preset popup and the one-click
// corrections.
#include "editor/QUBMac_Edtr_Controller.h"

#include "editor/document/QUBMac_Edtr_Document.h"
#include "editor/histogram/QUBMac_Edtr_Histogramdata.h"
#include "editor/manual/ChannelTables.h"
#include "editor/manual/ManualCorrections.h"
#include "editor/manual/QUBMac_Edtr_CurveCtrller.h"
#include "editor/manual/QUBMac_Edtr_LevelsCtrller.h"
#include "editor/manual/QUBMac_Edtr_RGBCtrller.h"
#include "editor/pictures/PictureOperations.h"

#include "platform/Alert.h"
#include "platform/Document.h"

#include <QComboBox>
#include <QMainWindow>
#include <QTabWidget>

namespace editor {

namespace {

const QString kQuestionTitle = QStringLiteral("Jorv Editor");

// A Yes / No question of the editor; answers whether the user said "Yes".
bool askYes(const QString& textKey, bool noAsAlternate)
{
    const QString no = QStringLiteral("No");
    return platform::Alert::question(kQuestionTitle, textKey)
               .withButtons(QStringLiteral("Yes"), noAsAlternate ? no : QString(),
                            noAsAlternate ? QString() : no)
               .run()
        == platform::Alert::DefaultReturn;
}

int tabIndexOf(const QTabWidget* tabs, const QString& identifier)
{
    if (!tabs)
        return -1;
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->objectName() == identifier)
            return i;
    }
    return -1;
}

// The dialog of the run, made on first use as a window of the editor's background window.
template <typename Dialog>
Dialog& toolDialog(QWidget* owner)
{
    Dialog* dialog = owner ? owner->findChild<Dialog*>(QString(), Qt::FindDirectChildrenOnly)
                           : nullptr;
    return dialog ? *dialog : *new Dialog(owner);
}

} // namespace

QUBMac_Edtr_Document* QUBMac_Edtr_Controller::commandDocument(bool firstOpenFallback)
{
    return firstOpenFallback ? QUBMac_Edtr_Document::currentOrFirst()
                             : QUBMac_Edtr_Document::current();
}

void QUBMac_Edtr_Controller::resetControls()
{
    if (QUBMac_Edtr_Document* document = commandDocument(false))
        document->clearManualCorrections();
    showPhotoCorrections();
}

void QUBMac_Edtr_Controller::showPhotoCorrections()
{
    const QUBMac_Edtr_Document* document = commandDocument(false);
    const ManualCorrections none;
    const ManualCorrections& shown = document ? document->manualCorrections() : none;
    if (m_pLevelControl)
        m_pLevelControl->showCorrections(shown);
    if (m_pRGBControl)
        m_pRGBControl->showCorrections(shown);
    if (m_pCurveControl)
        m_pCurveControl->showCorrections(shown);
}

void QUBMac_Edtr_Controller::setToolControls(bool enabled)
{
    if (m_pLevelControl)
        m_pLevelControl->setControls(enabled);
    if (m_pRGBControl)
        m_pRGBControl->setControls(enabled);
    if (m_pCurveControl)
        m_pCurveControl->setControls(enabled);
}

template <typename Dialog>
static void runToolDialog(QWidget* owner)
{
    const QUBMac_Edtr_Document* document = QUBMac_Edtr_Document::currentOrFirst();
    if (!document || !document->activeImage())
        return;
    toolDialog<Dialog>(owner).runFor(*document->activeImage());
}

void QUBMac_Edtr_Controller::onLevels()
{
    runToolDialog<QUBMac_Edtr_LevelsCtrller>(backgroundWindow());
}

void QUBMac_Edtr_Controller::onCurveCorrection()
{
    runToolDialog<QUBMac_Edtr_CurveCtrller>(backgroundWindow());
}

void QUBMac_Edtr_Controller::onRGBCorrection()
{
    runToolDialog<QUBMac_Edtr_RGBCtrller>(backgroundWindow());
}

bool QUBMac_Edtr_Controller::reloadOriginal(QUBMac_Edtr_Document& document)
{
    if (!document.revertToFile())
        return false;
    // The photo as stored has no preset and no manual corrections.
    showConfig(0);
    showPhotoCorrections();
    return true;
}

bool QUBMac_Edtr_Controller::applyPresetFromFile(QUBMac_Edtr_Document& document, int k)
{
    // From the file each time, so presets never accumulate.
    auto picture = PictureOperations::getImageFromPath(document.fileName());
    if (!picture) {
        QUBMac_Edtr_Document::reportLoadFailure(document.fileName());
        return false;
    }
    if (!m_presets || !m_presets->applyPreset(k, *picture))
        return false;
    document.applyPreset(std::move(picture), k);
    showPhotoCorrections();
    return true;
}

void QUBMac_Edtr_Controller::onResetImage()
{
    QUBMac_Edtr_Document* document = commandDocument();
    closeAbout();
    if (!document || !document->isDocumentEdited())
        return;
    sheetDidEnd(askYes(QStringLiteral("4100:Reset"), true) ? platform::Alert::DefaultReturn
                                                           : platform::Alert::AlternateReturn);
}

void QUBMac_Edtr_Controller::sheetDidEnd(int returnCode)
{
    QUBMac_Edtr_Document* document = commandDocument();
    if (returnCode != platform::Alert::DefaultReturn || !document)
        return;
    if (reloadOriginal(*document))
        m_bAutoLevel = m_bAutoColor = m_bAutoContrast = true;
}

void QUBMac_Edtr_Controller::onResetAll()
{
    if (!askYes(QStringLiteral("GetOriginalImagemsg"), false))
        return;
    resetControls();
    if (m_configSelection)
        m_configSelection->setCurrentIndex(0);
    // The reload makes the photo as stored the reference picture too, in this document's own
    // reference folder.
    if (QUBMac_Edtr_Document* document = commandDocument(false))
        reloadOriginal(*document);
}

void QUBMac_Edtr_Controller::onResetAutoMode()
{
    if (m_configSelection)
        m_configSelection->setCurrentIndex(0);
    if (QUBMac_Edtr_Document* document = commandDocument(false))
        reloadOriginal(*document);
}

void QUBMac_Edtr_Controller::onModeSelectionChanged(int index)
{
    if (index <= 0) {
        onResetAutoMode();
        return;
    }
    if (QUBMac_Edtr_Document* document = commandDocument(false))
        applyPresetFromFile(*document, index);
}

void QUBMac_Edtr_Controller::tabViewDidSelect(const QString& identifier)
{
    QUBMac_Edtr_Document* document = commandDocument(false);
    if (identifier == QLatin1String("Color") || identifier == QLatin1String("Curve")
        || identifier == QLatin1String("Levels") || identifier == QLatin1String("Manual")) {
        // The tools show the photo's own corrections, which every change keeps on the photo's
        // reference picture together with the other tools' and the one-off corrections (so
        // nothing is taken for a new reference, which would apply a tool's settings twice); the
        // histogram coming into sight is counted.
        showPhotoCorrections();
    } else if (identifier == QLatin1String("Auto")) {
        if (!document || !document->isDocumentEdited())
            return;
        if (!askYes(QStringLiteral("ManualToAuto"), false)) {
            m_tabView->setCurrentIndex(1);
            return;
        }
        resetControls();
        reloadOriginal(*document);
        if (m_configSelection)
            m_configSelection->setCurrentIndex(0);
    }
}

void QUBMac_Edtr_Controller::selectManualTool(const QString& identifier)
{
    if (!m_tabView)
        return;
    m_tabView->setCurrentIndex(tabIndexOf(m_tabView, QStringLiteral("Manual")));
    if (m_manualTabView)
        m_manualTabView->setCurrentIndex(tabIndexOf(m_manualTabView, identifier));
}

void QUBMac_Edtr_Controller::onAutoColor()
{
    runAutoCorrection(AutoCorrection::Color, true);
}

void QUBMac_Edtr_Controller::onAutoContrast()
{
    runAutoCorrection(AutoCorrection::Contrast, true);
}

void QUBMac_Edtr_Controller::onAutoLevels()
{
    runAutoCorrection(AutoCorrection::Level, false);
}

void QUBMac_Edtr_Controller::runAutoCorrection(AutoCorrection which, bool firstOpenFallback)
{
    QUBMac_Edtr_Document* document = commandDocument(firstOpenFallback);
    closeAbout();
    if (!document)
        return;
    bool& flag = which == AutoCorrection::Color ? m_bAutoColor
        : which == AutoCorrection::Contrast     ? m_bAutoContrast
                                                : m_bAutoLevel;
    // On a clean picture every correction may run; on an edited one not the same twice running.
    if (!document->isDocumentEdited())
        flag = true;
    if (!flag)
        return;
    QUBMac_Edtr_Histogramdata histogram;
    histogram.calcHistData(*document);
    switch (which) {
    case AutoCorrection::Color: histogram.AutoColor(); break;
    case AutoCorrection::Contrast: histogram.AutoContrast(); break;
    case AutoCorrection::Level: histogram.AutoLevel(); break;
    }
    histogram.CalculateLUT();
    // The red, green and blue tables on the picture shown, kept under later manual changes; the
    // photo is edited by them.
    document->correctShownPicture(
        ChannelTables::compose(nullptr, histogram.LUT[1], histogram.LUT[2], histogram.LUT[3]));
    showPhotoCorrections();
    m_bAutoColor = m_bAutoContrast = m_bAutoLevel = true;
    flag = false;
}

} // namespace editor
