// The preferences dialog, driven through its controls: the checks of OK with their alerts, the
// formatters, the pages, Close, the album folder, and what lands in the profile's file on disk.
#include "ArrangementTestMain.h"
#include "DesignerFixture.h"

#include "app/windows/QUBMacPreferencesController.h"

#include "panels/widgets/Stepper.h"
#include "panels/widgets/TextField.h"
#include "platform/Alert.h"
#include "platform/PreferencesStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using jorv::test::designerui::DesignerFixture;

namespace {

// Asks the shared store where it keeps this domain, so the tests look at the file on disk and not
// at values the running designer holds in memory.
QString profilePath()
{
    return platform::PreferencesStore::shared().domainFilePath(QStringLiteral("com.Jorv"));
}

// The profile's sections as they are in the file.
QJsonArray storedSections()
{
    QFile file(profilePath());
    // A file that is missing or cannot be opened reads as a profile without sections. Text that
    // does not parse ends the same way, because each step of the chain below then yields an empty
    // value.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value("JORVMAC").toArray();
}

// The file as raw bytes, for checks that nothing at all was written: comparing parsed sections
// would miss a rewrite that changes only the layout of the text.
QByteArray storedBytes()
{
    QFile file(profilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps the order of the array and any repeated name, so one comparison shows which sections
// exist, where they stand and whether one was written twice.
QStringList sectionNames(const QJsonArray& sections)
{
    QStringList names;
    for (const QJsonValue& section : sections)
        names << section.toObject().value("_name").toString();
    return names;
}

// The entry of the last section of the name, as stored.
QJsonValue storedEntry(const QString& section, const QString& entry)
{
    // Stays null when no section has the entry; toInt() then gives 0 and toString() an empty
    // string.
    QJsonValue value;
    for (const QJsonValue& element : storedSections()) {
        const QJsonObject object = element.toObject();
        // The loop does not stop at the first match, so a later section wins. A later section of
        // the same name that lacks the entry leaves the value found before it.
        if (object.value("_name").toString() == section && object.contains(entry))
            value = object.value(entry);
    }
    return value;
}

QJsonObject section(const QString& name, const QJsonObject& entries)
{
    QJsonObject object = entries;
    // Inserted last, so the name given here wins over a "_name" among the entries.
    object.insert("_name", name);
    return object;
}

// Every entry of the dialog in the profile, with an extra section after them.
QJsonArray fullProfile(int undoLevel, int imageSize)
{
    // Margins are stored as strings with six decimals, the other entries as numbers. "Other"
    // stands last on purpose: a save moves the dialog's two sections behind it, so the order of
    // the names tells whether the dialog has written.
    return {section("Dorvain", {{"PrintLeftMargin", "0.500000"}, {"PrintTopMargin", "0.750000"}}),
            section("Preferences",
                    {{"UndoLevel", undoLevel},
                     {"SafeAreaBasedAlignment", 1},
                     {"WorkingBitmapSize", imageSize}}),
            section("Other", {{"Kept", 7}})};
}

// The click is delivered before this returns, so a test can check alerts, fields and file on the
// next line.
void clickOk(QUBMacPreferencesController& p)
{
    QTest::mouseClick(p.otlOk, Qt::LeftButton);
}

} // namespace

// Each test, and each row of a data-driven one, runs with a designer of its own and a profile file
// that was deleted first. The usual course is setProfile(), open(), changes to the controls,
// clickOk(), and then a look at both the controls and the file.
class PreferencesTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Must come before the designer starts, or it would begin with what the previous test
        // saved. The result is not checked, since a file that is not there is just as good.
        QFile::remove(profilePath());
        m_designer = std::make_unique<DesignerFixture>();
        QVERIFY(m_designer->start());
    }
    // The designer is gone before the next init() deletes the file, so an old one cannot put its
    // values back.
    void cleanup() { m_designer.reset(); }

    // The rows fix a wider rule than the name isInteger tells: digits with at most one point, at
    // least one character, no sign and no letter. So 1.5 passes and -3 does not.
    void isIntegerAllowsOnePoint_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::newRow("digits") << "25" << true;
        QTest::newRow("one point") << "1.5" << true;
        QTest::newRow("two points") << "1.5.2" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("sign") << "-3" << false;
        QTest::newRow("letter") << "2a" << false;
    }
    void isIntegerAllowsOnePoint()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QCOMPARE(QUBMacPreferencesController::isInteger(text), number);
    }

    void theDialogShowsItsTitlesAndTheProfile()
    {
        // 7 and 5 differ from the defaults 10 and 2, as do the margins and the alignment of
        // fullProfile() from theirs, so the values shown below can only come from the profile.
        setProfile(fullProfile(7, 5));
        QUBMacPreferencesController& p = open();
        QCOMPARE(p.window()->windowTitle(), QString("Preferences"));
        QCOMPARE(p.otlOk->text(), QString("OK"));
        QCOMPARE(p.otlCancel->text(), QString("Close"));
        QCOMPARE(p.otlUndo->text(), QString("Undo levels"));
        QCOMPARE(p.otlSafeAlign->text(), QString("Align within Safe Area (Page Based)"));
        QCOMPARE(p.otlSelPrefs->count(), 3);
        QCOMPARE(p.otlSelPrefs->itemText(2), QString("Set Album Path"));
        QCOMPARE(p.otlTextUndolevel->text(), QString("7"));
        QCOMPARE(p.otlStepperUndolevel->value(), 7);
        QVERIFY(p.otlSafeAlign->isChecked());
        // Stored as "0.500000", shown with two decimals.
        QCOMPARE(p.otlPrnMarLeft->text(), QString("0.50"));
        QCOMPARE(p.otlPrnMarTop->text(), QString("0.75"));
        // A stored size other than 1 selects the custom cell, and the field beside it takes the
        // number.
        QVERIFY(p.otlCustomImage->isChecked());
        QCOMPARE(p.otlTextWrkSize->text(), QString("5"));
        // Nothing was missing, so loading wrote nothing: the other section is still last.
        QCOMPARE(sectionNames(storedSections()), QStringList({"Dorvain", "Preferences", "Other"}));
        // The album folder shows the default beside the programs.
        QVERIFY(p.txtAlbumPath->text().endsWith("/Projects"));
        // Page 0: only the undo level group.
        QVERIFY(p.otlGBUndolevel->isVisible());
        // The controls of the other pages are hidden but already filled: the alignment box was
        // found checked above.
        QVERIFY(!p.otlSafeAlign->isVisible());
        QVERIFY(!p.otlAlbumPathBox->isVisible());
        QVERIFY(!p.otlGBPrnMar->isVisible() && !p.otlGBWrkImgSz->isVisible()
                && !p.otlGBChoLang->isVisible());
    }

    // A level outside 1 to 25 is moved to the nearer end of the range: 30 becomes 25, and 0
    // becomes 1.
    void anUndoLevelOutOfRangeKeepsTheDialogOpen_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("corrected");
        QTest::newRow("above 25") << "30"
                                  << "25";
        QTest::newRow("below 1") << "0"
                                 << "1";
    }
    void anUndoLevelOutOfRangeKeepsTheDialogOpen()
    {
        QFETCH(QString, entered);
        QFETCH(QString, corrected);
        setProfile(fullProfile(10, 2));
        QUBMacPreferencesController& p = open();
        p.otlTextUndolevel->setText(entered);
        // In place before the click, so that it records the alert OK raises.
        platform::AlertTestHook alerts;
        clickOk(p);
        QCOMPARE(alerts.count(), 1);
        const platform::AlertRecord alert = alerts.records().front();
        QCOMPARE(alert.title, QString("Error"));
        QCOMPARE(alert.defaultButton, QString("OK"));
        QVERIFY(!alert.text.startsWith("IDS_"));
        QCOMPARE(p.otlTextUndolevel->text(), corrected);
        // The stepper has to follow the corrected text, or the two controls would show different
        // levels.
        QCOMPARE(p.otlStepperUndolevel->value(), corrected.toInt());
        QVERIFY(p.window()->isVisible());
        // A refused OK saves nothing: the file still has the 10 from the start.
        QCOMPARE(storedEntry("Preferences", "UndoLevel").toInt(), 10);
        // The second OK reads the corrected field and saves it.
        clickOk(p);
        // Still the one alert from the first OK: the corrected value passes without another.
        QCOMPARE(alerts.count(), 1);
        QVERIFY(!p.window()->isVisible());
        QCOMPARE(storedEntry("Preferences", "UndoLevel").toInt(), corrected.toInt());
        // The two sections of the dialog are the last two of the array, in that order.
        QCOMPARE(sectionNames(storedSections()), QStringList({"Other", "Dorvain", "Preferences"}));
    }

    void aMarginOutOfRangeKeepsTheDialogOpen()
    {
        setProfile(fullProfile(10, 2));
        QUBMacPreferencesController& p = open();
        // One above the upper limit. It is set by program because the field's formatter stops
        // typing after five characters, so a user could not key in these six.
        p.otlPrnMarLeft->setText("100000");
        platform::AlertTestHook alerts;
        clickOk(p);
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records().front().text,
                 QString("Please enter an integer between 0 and 99999"));
        QCOMPARE(p.otlPrnMarLeft->text(), QString("99999"));
        QVERIFY(p.window()->isVisible());
        clickOk(p);
        QVERIFY(!p.window()->isVisible());
        // The corrected 99999 is saved in the stored form of a margin, a string with six decimals.
        // The top margin goes through the same save and keeps its value.
        QCOMPARE(storedEntry("Dorvain", "PrintLeftMargin").toString(), QString("99999.000000"));
        QCOMPARE(storedEntry("Dorvain", "PrintTopMargin").toString(), QString("0.750000"));
    }

    void aMarginThatIsNoNumberIsNotSaved()
    {
        setProfile(fullProfile(10, 2));
        QUBMacPreferencesController& p = open();
        // An emptied field fails the number check, which has an alert of its own that names no
        // range.
        p.otlPrnMarTop->setText("");
        platform::AlertTestHook alerts;
        clickOk(p);
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records().front().text, QString("Please enter an integer"));
        QVERIFY(p.window()->isVisible());
        QCOMPARE(storedEntry("Dorvain", "PrintTopMargin").toString(), QString("0.750000"));
        // 1.5 is a number.
        p.otlPrnMarTop->setText("1.5");
        clickOk(p);
        QVERIFY(!p.window()->isVisible());
        QCOMPARE(storedEntry("Dorvain", "PrintTopMargin").toString(), QString("1.500000"));
    }

    // The formatters limit characters and length, not the value. An undo level may have three
    // digits, so 500 stays although it is above 25, while the fourth key of 1250 is refused and
    // leaves 125. A margin holds five characters with the point counted, so 123.456 stops at
    // 123.4. A refused key is dropped by itself: "a2b" leaves 2.
    void theFormattersRefuseWhileTyping_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("undo level above 25 is typed whole") << "undo"
                                                            << "500"
                                                            << "500";
        QTest::newRow("undo level of four digits") << "undo"
                                                   << "1250"
                                                   << "125";
        QTest::newRow("undo level letters") << "undo"
                                            << "a2b"
                                            << "2";
        QTest::newRow("custom size above 10 is typed whole") << "size"
                                                             << "11"
                                                             << "11";
        QTest::newRow("margin of six characters") << "margin"
                                                  << "123.456"
                                                  << "123.4";
        QTest::newRow("margin negative") << "margin"
                                         << "-2"
                                         << "2";
    }
    void theFormattersRefuseWhileTyping()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QUBMacPreferencesController& p = open();
        // The casts give the branches of the conditional one common type.
        QLineEdit* edit = field == "undo" ? static_cast<QLineEdit*>(p.otlTextUndolevel)
            : field == "size"             ? static_cast<QLineEdit*>(p.otlTextWrkSize)
                                          : p.otlPrnMarLeft;
        // The custom size field is disabled while the full image is chosen, and a disabled field
        // takes no keys.
        edit->setEnabled(true);
        edit->clear();
        // Sent key by key, so the formatter judges each character as it comes; setText() would
        // hand over the whole text at once.
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
    }

    void anUndoLevelTypedTooLargeIsAnsweredWithTheRange()
    {
        setProfile(fullProfile(10, 2));
        QUBMacPreferencesController& p = open();
        // The range is shown beside the field.
        QVERIFY(p.otlUndoRange->isVisible());
        QCOMPARE(p.otlUndoRange->text(), QString("(1 to 25)"));
        // The field needs the real keyboard focus here, because Tab has to take it away again, and
        // focus goes to a widget of the active window.
        QApplication::setActiveWindow(p.window());
        p.otlTextUndolevel->setFocus();
        // The keys then replace the 10 shown instead of being added to it.
        p.otlTextUndolevel->selectAll();
        QTest::keyClicks(p.otlTextUndolevel, "500");
        QCOMPARE(p.otlTextUndolevel->text(), QString("500"));
        platform::AlertTestHook alerts;
        // Leaving the field enters it.
        QTest::keyClick(p.otlTextUndolevel, Qt::Key_Tab);
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records().front().text,
                 QString("Please enter an integer between 1 and 25"));
        QCOMPARE(p.otlTextUndolevel->text(), QString("25"));
        QCOMPARE(p.otlStepperUndolevel->value(), 25);
        // Leaving the field corrects what is shown; the file keeps the old level until OK saves.
        QCOMPARE(storedEntry("Preferences", "UndoLevel").toInt(), 10);
    }

    void theDialogKeepsOneSizeOnEveryPage()
    {
        QUBMacPreferencesController& p = open();
        // The size is read once the window is on the screen, so that it is the laid-out size the
        // pages are compared with.
        QVERIFY(QTest::qWaitForWindowExposed(p.window()));
        const QSize size = p.window()->size();
        // Goes over all three pages and comes back to 2, so a size that changes only on the return
        // would show too.
        for (int page : {2, 1, 0, 2}) {
            p.setPrefSelection(page);
            // A layout asks for its new size through a posted event. Delivering it now lets a
            // resize happen before the comparison; without this the check could pass too early.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCOMPARE(p.window()->size(), size);
        }
        // The album folder's page fits: its group is as wide as it asks to be.
        QVERIFY(p.otlAlbumPathBox->width() >= p.otlAlbumPathBox->sizeHint().width());
        // Closed on page 2 and opened again (on page 2), the dialog has the same size.
        clickOk(p);
        QVERIFY(!p.window()->isVisible());
        // Written outright, so that the page opened next does not depend on what OK stored.
        m_designer->controller().writeProfileInt("Preferences", "LastPreferences", 2);
        QUBMacPreferencesController& again = open();
        QVERIFY(QTest::qWaitForWindowExposed(again.window()));
        QCOMPARE(again.otlSelPrefs->currentIndex(), 2);
        QCOMPARE(again.window()->size(), size);
    }

    void fullImageSizeIsStoredAsOne()
    {
        setProfile(fullProfile(10, 4));
        QUBMacPreferencesController& p = open();
        QTest::mouseClick(p.otlFullImage, Qt::LeftButton);
        QVERIFY(p.otlFullImage->isChecked());
        // Choosing the full image puts the custom field at 2 and disables it, whatever stood
        // there; here it was 4.
        QCOMPARE(p.otlTextWrkSize->text(), QString("2"));
        QVERIFY(!p.otlTextWrkSize->isEnabled() && !p.otlStepperWrkSize->isEnabled());
        clickOk(p);
        QVERIFY(!p.window()->isVisible());
        // The stored 1 stands for the full image and is not the field's text, which reads 2 at
        // this moment.
        QCOMPARE(storedEntry("Preferences", "WorkingBitmapSize").toInt(), 1);
        // A stored 1 brings the dialog back with the full-image cell and the custom field at 2.
        QUBMacPreferencesController again(m_designer->controller().profile());
        // This second controller is built straight from the profile and never shown, so its state
        // comes from loading alone.
        QVERIFY(again.otlFullImage->isChecked());
        QCOMPARE(again.otlTextWrkSize->text(), QString("2"));
        QVERIFY(!again.otlTextWrkSize->isEnabled());
    }

    void aCustomSizeIsStored()
    {
        // Starts with the full image, so the custom field is disabled until its cell is clicked.
        setProfile(fullProfile(10, 1));
        QUBMacPreferencesController& p = open();
        QTest::mouseClick(p.otlCustomImage, Qt::LeftButton);
        QVERIFY(p.otlTextWrkSize->isEnabled());
        p.otlTextWrkSize->clear();
        QTest::keyClicks(p.otlTextWrkSize, "7");
        // fullProfile() stores the alignment as 1, so one click turns it off and 0 is expected in
        // the file.
        QTest::mouseClick(p.otlSafeAlign, Qt::LeftButton);
        clickOk(p);
        QVERIFY(!p.window()->isVisible());
        QCOMPARE(storedEntry("Preferences", "WorkingBitmapSize").toInt(), 7);
        QCOMPARE(storedEntry("Preferences", "SafeAreaBasedAlignment").toInt(), 0);
    }

    void aStoredFullImageSizeIsNeverWrittenBackAsCustom()
    {
        // No "Dorvain" section: loading writes both sections, and keeps the stored 1.
        setProfile({section(
            "Preferences",
            {{"UndoLevel", 12}, {"SafeAreaBasedAlignment", 0}, {"WorkingBitmapSize", 1}})});
        // Opened only for what loading writes; no button is pressed before the file is checked.
        open();
        QCOMPARE(sectionNames(storedSections()), QStringList({"Dorvain", "Preferences"}));
        QCOMPARE(storedEntry("Preferences", "WorkingBitmapSize").toInt(), 1);
        // 12 is not the default 10, so this shows that the stored entries survive when the missing
        // section is filled in.
        QCOMPARE(storedEntry("Preferences", "UndoLevel").toInt(), 12);
        QCOMPARE(storedEntry("Dorvain", "PrintLeftMargin").toString(), QString("0.250000"));
    }

    void aProfileWithoutTheSectionsGetsTheDefaults()
    {
        setProfile({section("Other", {{"Kept", 7}})});
        QUBMacPreferencesController& p = open();
        // The foreign section keeps its place, and the two new ones are added after it.
        QCOMPARE(sectionNames(storedSections()), QStringList({"Other", "Dorvain", "Preferences"}));
        // The defaults are in the file as soon as the dialog has loaded, without an OK.
        QCOMPARE(storedEntry("Preferences", "UndoLevel").toInt(), 10);
        QCOMPARE(storedEntry("Preferences", "SafeAreaBasedAlignment").toInt(), 0);
        QCOMPARE(storedEntry("Preferences", "WorkingBitmapSize").toInt(), 2);
        QCOMPARE(storedEntry("Dorvain", "PrintTopMargin").toString(), QString("0.250000"));
        QCOMPARE(p.otlTextUndolevel->text(), QString("10"));
    }

    // Each stored value breaks its own limit: margins below 0 and above 99999, an undo level above
    // 25, an alignment that is neither 0 nor 1, and a size above 10.
    void outOfRangeValuesInTheProfileAreReplaced()
    {
        setProfile(
            {section("Dorvain", {{"PrintLeftMargin", "-4"}, {"PrintTopMargin", "123456"}}),
             section(
                 "Preferences",
                 {{"UndoLevel", 40}, {"SafeAreaBasedAlignment", 3}, {"WorkingBitmapSize", 12}})});
        QUBMacPreferencesController& p = open();
        // A bad stored value gives way to the default, not to the nearest limit: 40 in the profile
        // becomes 10, whereas a 30 entered in the field becomes 25.
        QCOMPARE(p.otlTextUndolevel->text(), QString("10"));
        QCOMPARE(p.otlPrnMarLeft->text(), QString("0.25"));
        QCOMPARE(p.otlPrnMarTop->text(), QString("0.25"));
        QCOMPARE(p.siDispSafeAlign, 0);
        QCOMPARE(p.otlTextWrkSize->text(), QString("2"));
        // Written back with the next save.
        clickOk(p);
        QCOMPARE(storedEntry("Preferences", "UndoLevel").toInt(), 10);
        QCOMPARE(storedEntry("Dorvain", "PrintTopMargin").toString(), QString("0.250000"));
    }

    void closeRestoresTheWrittenValuesAndWritesNothing()
    {
        setProfile(fullProfile(7, 5));
        QUBMacPreferencesController& p = open();
        // Taken after opening, so that anything loading might write is already in it and a
        // difference could only come from Close.
        const QByteArray before = storedBytes();
        p.otlTextUndolevel->setText("20");
        p.otlPrnMarLeft->setText("3");
        QTest::mouseClick(p.otlSafeAlign, Qt::LeftButton);
        QTest::mouseClick(p.otlFullImage, Qt::LeftButton);
        p.setPrefSelection(2);
        QTest::mouseClick(p.otlCancel, Qt::LeftButton);
        QVERIFY(!p.window()->isVisible());
        QCOMPARE(storedBytes(), before);
        // The same controller serves the next opening, so Close has to put the controls back;
        // otherwise the dropped changes would show up again.
        QCOMPARE(p.otlTextUndolevel->text(), QString("7"));
        QCOMPARE(p.otlPrnMarLeft->text(), QString("0.50"));
        QVERIFY(p.otlSafeAlign->isChecked());
        QVERIFY(p.otlCustomImage->isChecked());
        QCOMPARE(p.otlTextWrkSize->text(), QString("5"));
        // The click on the full image had disabled the field, so its enabled state has to be
        // restored along with its text.
        QVERIFY(p.otlTextWrkSize->isEnabled());
        QCOMPARE(p.otlSelPrefs->currentIndex(), 0);
    }

    void thePageChoiceIsRemembered()
    {
        QUBMacPreferencesController& p = open();
        p.otlSelPrefs->setCurrentIndex(2);
        // A combo box emits activated() for a choice by the user, not for setCurrentIndex(), so
        // the test emits it to play the user's part.
        emit p.otlSelPrefs->activated(2);
        QVERIFY(p.otlAlbumPathBox->isVisible());
        QVERIFY(!p.otlGBUndolevel->isVisible());
        QVERIFY(!p.otlSafeAlign->isVisible());
        p.setPrefSelection(1);
        QVERIFY(p.otlSafeAlign->isVisible());
        QVERIFY(!p.otlAlbumPathBox->isVisible() && !p.otlGBUndolevel->isVisible());
        clickOk(p);
        // The page remembered is the one shown when OK was pressed; the selector's return to 0
        // must not overwrite it.
        QCOMPARE(storedEntry("Preferences", "LastPreferences").toInt(), 1);
        // OK went back to page 0; the next Preferences command opens page 1 again.
        QCOMPARE(p.otlSelPrefs->currentIndex(), 0);
        m_designer->controller().showPrefsDlg();
        QCOMPARE(p.otlSelPrefs->currentIndex(), 1);
        QVERIFY(p.otlSafeAlign->isVisible());
    }

    void theAlignmentFollowsTheProfileWhenTheDialogBecomesKey()
    {
        QUBMacPreferencesController& p = open();
        QVERIFY(!p.otlSafeAlign->isChecked());
        // The page view's menu changed the alignment while the dialog was closed.
        QTest::mouseClick(p.otlCancel, Qt::LeftButton);
        // Goes through the controller's profile and past the dialog, whose own box is still
        // unchecked.
        m_designer->controller().writeProfileInt("Preferences", "SafeAreaBasedAlignment", 1);
        m_designer->controller().showPrefsDlg();
        // The window system makes the dialog key (the offscreen platform activates a window
        // only once).
        QApplication::setActiveWindow(p.window());
        // The box was unchecked at the start and nobody clicked it, so the tick can only come from
        // the value written to the profile.
        QVERIFY(p.otlSafeAlign->isChecked());
    }

    void theAlbumFolderIsWrittenAtOnce()
    {
        QUBMacPreferencesController& p = open();
        const QString start = p.txtAlbumPath->text();
        QString asked;
        // Takes the place of the folder dialog, which would wait for a user. It notes the folder
        // it is offered and returns an empty one, as when nothing was chosen; field and file must
        // then stay as they are.
        p.setFolderChooser([&](const QString& folder) {
            asked = folder;
            return QString();
        });
        // Kept as a JSON value and not as text, so the comparison below also holds when the entry
        // does not exist yet.
        const QJsonValue stored = storedEntry("Preferences", "Album Path");
        QTest::mouseClick(p.btnBrowseProjectPath, Qt::LeftButton);
        QCOMPARE(asked, start);
        QCOMPARE(p.txtAlbumPath->text(), start);
        QCOMPARE(storedEntry("Preferences", "Album Path"), stored);
        p.setFolderChooser([](const QString&) { return QStringLiteral("/albums/mine"); });
        QTest::mouseClick(p.btnBrowseProjectPath, Qt::LeftButton);
        QCOMPARE(p.txtAlbumPath->text(), QString("/albums/mine"));
        // No OK in between: unlike the other settings, the folder reaches the file with the choice
        // itself, so Close would not take it back.
        QCOMPARE(storedEntry("Preferences", "Album Path").toString(), QString("/albums/mine"));
    }

private:
    // Replaces the whole array, so sections from the designer's start are gone too. It goes
    // through the designer's own profile object, so that the running designer and the file agree.
    // Call it before open(), which loads the values into the controls.
    void setProfile(const QJsonArray& sections)
    {
        QVERIFY(m_designer->controller().profile().updateSections(
            [&](QJsonArray& stored) { stored = sections; }));
    }

    // The dialog as the Preferences command shows it.
    QUBMacPreferencesController& open()
    {
        QUBController& c = m_designer->controller();
        c.showPrefsDlg();
        // Read after the dialog was shown. The controller belongs to the designer, so the
        // reference holds after the dialog closes, but not beyond cleanup().
        return *c.preferencesController();
    }

    std::unique_ptr<DesignerFixture> m_designer;
};

JORV_QTEST_MAIN_1280(PreferencesTest)
#include "PreferencesTest.moc"
