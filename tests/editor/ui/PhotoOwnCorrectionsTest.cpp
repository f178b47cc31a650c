// Each photo in the editor keeps its own manual corrections: a photo handed over to the running
// editor starts with none, the Levels, Curve and Color panels show those of the photo shown, a
// change corrects that photo alone, and First, Previous, Next and Last bring each photo back
// with its own. The Image menu's dialogs and the one-click corrections stay on the photo when a
// panel changes afterwards.
#include "ManualToolSteps.h"
#include "StartedEditor.h"
#include "TestEnvironment.h"

#include "editor/QUBMac_Edtr_Controller.h"
#include "editor/manual/BSPCurve.h"
#include "editor/manual/QUBMac_Edtr_CurveControl.h"
#include "editor/manual/QUBMac_Edtr_LevelControl.h"
#include "editor/manual/QUBMac_Edtr_RGBControl.h"
#include "editor/manual/QUBMac_Edtr_RGBCtrller.h"
#include "panels/widgets/QUBMac_Edtr_TextField.h"
#include "platform/Alert.h"
#include "platform/EditorRequest.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace photoowncorrectionstest {

using editor::QUBMac_Edtr_CurveControl;
using editor::QUBMac_Edtr_Document;
using editor::QUBMac_Edtr_LevelControl;
using editor::QUBMac_Edtr_RGBControl;
using editortest::colourPhotoAt;
using editortest::currentPhoto;
using editortest::enter;
using editortest::pixelsOf;
using editortest::shownPixels;
using editortest::StartedEditor;
using Steps = std::function<void(StartedEditor&)>;

// Hands the photos to the running editor as the designer does.
void handOver(StartedEditor& editor, const QStringList& paths)
{
    QVERIFY(platform::EditorRequest::write(paths, editor.runtime.path()));
    editor.controller->applicationDidBecomeActive();
}

QString shownName()
{
    return currentPhoto() ? QFileInfo(currentPhoto()->fileName()).fileName() : QString();
}

QUBMac_Edtr_RGBControl* balance(StartedEditor& editor)
{
    return editor.controller->manualTabView()->findChild<QUBMac_Edtr_RGBControl*>();
}

QUBMac_Edtr_LevelControl* levels(StartedEditor& editor)
{
    return editor.controller->manualTabView()->findChild<QUBMac_Edtr_LevelControl*>();
}

QUBMac_Edtr_CurveControl* curves(StartedEditor& editor)
{
    return editor.controller->manualTabView()->findChild<QUBMac_Edtr_CurveControl*>();
}

// The three colour balance fields as the panel shows them.
QStringList balanceShown(StartedEditor& editor)
{
    QStringList shown;
    for (auto axis : {QUBMac_Edtr_RGBControl::CyanRed, QUBMac_Edtr_RGBControl::MagentaGreen,
                      QUBMac_Edtr_RGBControl::YellowBlue})
        shown << balance(editor)->field(axis)->text();
    return shown;
}

void setBalance(StartedEditor& editor, const QString& cyanRed, const QString& yellowBlue)
{
    editor.controller->selectManualTool(QStringLiteral("Color"));
    enter(balance(editor)->field(QUBMac_Edtr_RGBControl::CyanRed), cyanRed);
    enter(balance(editor)->field(QUBMac_Edtr_RGBControl::YellowBlue), yellowBlue);
}

QLineEdit* levelField(StartedEditor& editor, const char* name)
{
    return levels(editor)->findChild<QLineEdit*>(QString::fromLatin1(name));
}

// The levels popup on a channel, as the user picks it.
void levelChannel(StartedEditor& editor, int channel)
{
    levels(editor)->otlSelection()->setCurrentIndex(channel);
    levels(editor)->onSelectionChanged();
}

// Red black input 30 and master white input 220.
void setLevels(StartedEditor& editor)
{
    editor.controller->selectManualTool(QStringLiteral("Levels"));
    levelChannel(editor, 1);
    enter(levelField(editor, "otlLowInputText"), QStringLiteral("30"));
    levelChannel(editor, 0);
    enter(levelField(editor, "otlHighInputText"), QStringLiteral("220"));
}

// The master curve's middle pulled up.
void bendCurve(StartedEditor& editor)
{
    editor.controller->selectManualTool(QStringLiteral("Curve"));
    editor::BSPCurve* view = curves(editor)->view(0);
    QTRY_VERIFY(view->isVisible());
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(128, 127));
    QTest::mouseMove(view, QPoint(128, 90));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(128, 90));
}

class PhotoOwnCorrectionsTest : public QObject {
    Q_OBJECT

    jorv::test::TempDir m_dir;
    QString m_a;
    QString m_b;

    // The photo shown after the steps on that photo alone, in an editor of its own.
    static QByteArray alone(const QString& photo, const Steps& steps)
    {
        StartedEditor editor;
        handOver(editor, {photo});
        if (steps)
            steps(editor);
        return shownPixels();
    }

private slots:
    void init()
    {
        m_a = colourPhotoAt(m_dir.filePath("a.png"), QSize(48, 32), 0);
        m_b = colourPhotoAt(m_dir.filePath("b.png"), QSize(48, 32), 37);
    }

    void colourBalanceBelongsToThePhotoShown()
    {
        const QByteArray aCorrected = alone(m_a,
                                            [](StartedEditor& e) { setBalance(e, "-60", "70"); });
        const QByteArray bAsStored = alone(m_b, {});
        const QByteArray bCorrected = alone(m_b, [](StartedEditor& e) {
            e.controller->selectManualTool(QStringLiteral("Color"));
            enter(balance(e)->field(QUBMac_Edtr_RGBControl::MagentaGreen), QStringLiteral("10"));
        });

        StartedEditor editor;
        handOver(editor, {m_a});
        setBalance(editor, "-60", "70");
        QUBMac_Edtr_Document* a = currentPhoto();
        QCOMPARE(shownPixels(), aCorrected);
        QVERIFY(a->onSaveDocument(m_dir.filePath("a corrected.png")));

        // A photo handed over later starts with no correction, its panel too.
        handOver(editor, {m_b});
        QCOMPARE(shownName(), QString("b.png"));
        QCOMPARE(balanceShown(editor), QStringList({"0", "0", "0"}));
        QCOMPARE(shownPixels(), bAsStored);
        // A change corrects it alone, by that change alone.
        enter(balance(editor)->field(QUBMac_Edtr_RGBControl::MagentaGreen), QStringLiteral("10"));
        QCOMPARE(shownPixels(), bCorrected);
        QCOMPARE(pixelsOf(a), aCorrected);

        // Every way through the photos shows each with its own corrections.
        const auto showsA = [&] {
            QCOMPARE(shownName(), QString("a.png"));
            QCOMPARE(balanceShown(editor), QStringList({"-60", "0", "70"}));
            QCOMPARE(shownPixels(), aCorrected);
        };
        const auto showsB = [&] {
            QCOMPARE(shownName(), QString("b.png"));
            QCOMPARE(balanceShown(editor), QStringList({"0", "10", "0"}));
            QCOMPARE(shownPixels(), bCorrected);
        };
        editor.controller->onPrevious();
        showsA();
        editor.controller->onNext();
        showsB();
        editor.controller->onFirst();
        showsA();
        editor.controller->onLast();
        showsB();
        // A's shadows were never changed: its other ranges show their own values too.
        editor.controller->onFirst();
        balance(editor)->otlSelection()->setCurrentIndex(0);
        balance(editor)->onSelectionChanged();
        QCOMPARE(balanceShown(editor), QStringList({"0", "0", "0"}));
    }

    void levelsAndCurvesBelongToThePhotoShown()
    {
        const Steps corrected = [](StartedEditor& e) {
            setLevels(e);
            bendCurve(e);
        };
        const QByteArray aCorrected = alone(m_a, corrected);
        const QByteArray bAsStored = alone(m_b, {});
        const QByteArray bCorrected = alone(m_b, [](StartedEditor& e) {
            e.controller->selectManualTool(QStringLiteral("Levels"));
            enter(levelField(e, "otlLowInputText"), QStringLiteral("20"));
        });

        StartedEditor editor;
        handOver(editor, {m_a});
        corrected(editor);
        QCOMPARE(shownPixels(), aCorrected);

        handOver(editor, {m_b});
        QCOMPARE(shownName(), QString("b.png"));
        QCOMPARE(shownPixels(), bAsStored);
        QCOMPARE(curves(editor)->view(0)->curve().getNumPoints(), 2);
        editor.controller->selectManualTool(QStringLiteral("Levels"));
        for (int channel : {1, 0}) {
            levelChannel(editor, channel);
            QCOMPARE(levelField(editor, "otlLowInputText")->text(), QString("0"));
            QCOMPARE(levelField(editor, "otlHighInputText")->text(), QString("255"));
        }
        enter(levelField(editor, "otlLowInputText"), QStringLiteral("20"));
        QCOMPARE(shownPixels(), bCorrected);

        editor.controller->onPrevious();
        QCOMPARE(shownName(), QString("a.png"));
        QCOMPARE(shownPixels(), aCorrected);
        QCOMPARE(curves(editor)->view(0)->curve().getNumPoints(), 3);
        levelChannel(editor, 1);
        QCOMPARE(levelField(editor, "otlLowInputText")->text(), QString("30"));
        levelChannel(editor, 0);
        QCOMPARE(levelField(editor, "otlHighInputText")->text(), QString("220"));
        QCOMPARE(levelField(editor, "otlLowInputText")->text(), QString("0"));

        editor.controller->onNext();
        QCOMPARE(shownPixels(), bCorrected);
        QCOMPARE(curves(editor)->view(0)->curve().getNumPoints(), 2);
        QCOMPARE(levelField(editor, "otlLowInputText")->text(), QString("20"));
    }

    // A correction of the Image menu's dialog, or a one-click one, stays on the photo when a
    // panel changes afterwards and goes back to neutral: the panel replaces its own change only.
    void dialogsAndOneClickCorrectionsStayUnderLaterChanges()
    {
        StartedEditor editor;
        handOver(editor, {m_a});
        editor.controller->selectManualTool(QStringLiteral("Levels"));
        const QByteArray asStored = shownPixels();
        auto* blackIn = levelField(editor, "otlLowInputText");
        // A levels step and its undoing leave the photo as it was.
        const auto levelsStepKeeps = [&](const QByteArray& photo) {
            enter(blackIn, QStringLiteral("40"));
            QVERIFY(shownPixels() != photo);
            enter(blackIn, QStringLiteral("0"));
            QCOMPARE(shownPixels(), photo);
        };

        editor.controller->onAutoContrast();
        const QByteArray contrasted = shownPixels();
        QVERIFY(contrasted != asStored);
        levelsStepKeeps(contrasted);

        QMenu* image = nullptr;
        for (QAction* action : editor.controller->menuBar()->actions()) {
            if (action->menu() && action->text() == QString("Image"))
                image = action->menu();
        }
        QVERIFY(image);
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<editor::QUBMac_Edtr_RGBCtrller*>(
                QApplication::activeModalWidget());
            if (!dialog)
                return;
            enter(dialog->balance()->field(QUBMac_Edtr_RGBControl::CyanRed), QStringLiteral("50"));
            // The first OK ends the field's editing, the second one corrects the photo.
            dialog->otlOk()->click();
            dialog->otlOk()->click();
        });
        image->actions().at(2)->trigger();
        const QByteArray balanced = shownPixels();
        QVERIFY(balanced != contrasted);
        levelsStepKeeps(balanced);
    }
};

} // namespace photoowncorrectionstest

JORV_QTEST_MAIN(photoowncorrectionstest::PhotoOwnCorrectionsTest)
#include "PhotoOwnCorrectionsTest.moc"
