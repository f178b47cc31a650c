// The new and edit category dialog driven as the user drives it: the folder from the shared open
// panel, the checks of OK with their messages, new categories, edits and renames, Cancel, and the
// filters offered by content kind.
#include "ModalScripts.h"
#include "TestEnvironment.h"
#include "fakes/GalleryCategoriesFakes.h"

#include "gallery/categories/DlgNewCategoryController.h"

#include "settings/CCategoryInfoGrp.h"

#include "platform/Alert.h"
#include "platform/Strings.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace jorv::test::categories;
using Button = CategoryDialogScript::Button;
using platform::AlertTestHook;

namespace {

// A copy by value of the three fields the tests compare. Rows taken before a run stay as they were
// when the group changes afterwards.
struct CategoryRow {
    QString name;
    QString path;
    QString filter;
};

// Rows come out in the group's own list order. Tests rely on that order when they read first(),
// last() or at(1) to tell an old category from an added one.
QList<CategoryRow> rowsOf(const CCategoryInfoGrp& group)
{
    QList<CategoryRow> rows;
    for (const auto& info : group.m_CategoryInfoList)
        rows.append({info->m_szName, info->m_szPath, info->m_szFilter});
    return rows;
}

// Names keep their stored case, so a comparison tells "trips" from "Trips" even where the dialog
// treats the two as the same name.
QStringList rowNamesOf(const CCategoryInfoGrp& group)
{
    QStringList names;
    for (const CategoryRow& row : rowsOf(group))
        names << row.name;
    return names;
}

// Collects the text keys of the alerts in the order they were raised, not their translated
// wording. The messages in the data rows are therefore keys, and they match in whatever language
// the test runs.
QStringList alertTexts(const AlertTestHook& hook)
{
    QStringList keys;
    for (const platform::AlertRecord& record : hook.records())
        keys << record.request.textKey;
    return keys;
}

// The position in the returned list equals the combo box index, so an expected index can be read
// straight off the expected entries.
QStringList entriesOf(const QComboBox& box)
{
    QStringList entries;
    for (int i = 0; i < box.count(); ++i)
        entries << box.itemText(i);
    return entries;
}

// The localized label serves both as the entry shown and as the filter text stored in a category,
// so tests compare both against this one value.
QString allFormats()
{
    return platform::Strings::localized(QStringLiteral("AllFormat"));
}

} // namespace

// The tests share one order of calls: queue the folders and steps, set the kind, the category and
// blEditFlag on the shared dialog, then call runModal(). That call returns once a queued step, or
// the script's own fallback cancel, has closed the dialog, so whatever it needs must be queued
// beforehand. Values captured inside a step are checked after it returns.
class NewCategoryDialogTest : public QObject {
    Q_OBJECT

private slots:
    // The host comes first because photos() reaches the settings through it, and the folders exist
    // before folder() is used for a path. "Trips" gets "*.JPG" rather than the all-formats label,
    // so a test can tell a stored filter from the default.
    void init()
    {
        m_host = std::make_unique<InstalledCategoryHost>();
        m_folders = std::make_unique<jorv::test::TempDir>();
        for (const char* name : {"Trips", "Other", "Holiday"})
            QVERIFY(QDir(m_folders->path()).mkdir(name));
        photos().insertCatInfo(
            std::make_unique<CCategoryInfo>("Trips", folder("Trips"), QStringLiteral("*.JPG")));
    }
    // The dialog is deleted while the host is still installed. The folders are not reset here: the
    // next init() replaces them, or they go with the test object. After this, photos() must not be
    // called until init() has run again.
    void cleanup()
    {
        // Every test starts with a dialog that has never run.
        delete DlgNewCategoryController::sharedInstance();
        m_host.reset();
    }

    // Each row spoils one input and leaves the others good, so one known message is expected. An
    // empty folder means the open panel is cancelled. Where the name is at fault, the focus must
    // move to the name field.
    void theChecksOfOkKeepTheDialogOpen_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("focusOnName");
        // Choosing "Holiday" fills in that name by itself, so the step has to overwrite the field
        // with an empty text to reach this check.
        QTest::newRow("empty name") << 3 << "Holiday"
                                    << ""
                                    << "Enter category name first..." << true;
        QTest::newRow("no folder") << 3 << ""
                                   << "Holiday"
                                   << "Select proper path..." << false;
        // This kind has an empty filter list and thus no current entry, as the row for 10 in the
        // filter test shows with index -1.
        QTest::newRow("kind 10 offers no file type") << 10 << "Holiday"
                                                     << "Holiday"
                                                     << "Please select Files type..." << false;
        // The photo group already holds "Trips", so "trips" is refused only if the comparison
        // ignores case.
        QTest::newRow("name taken, other case") << 3 << "Holiday"
                                                << "trips"
                                                << "Category name already exists" << true;
    }
    // The OK step must leave the dialog open with one alert, and the Cancel step then ends the
    // run, which makes runModal() answer false. The photo group must come out unchanged.
    void theChecksOfOkKeepTheDialogOpen()
    {
        QFETCH(int, kind);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(bool, focusOnName);
        const QList<CategoryRow> before = rowsOf(photos());
        CategoryDialogScript script;
        // The fetched column named folder hides the member function of the same name, hence the
        // explicit this.
        script.chooseFolder(folder.isEmpty() ? QString() : this->folder(folder));
        script.step(Button::Ok, [name](DlgNewCategoryController& d) {
            d.m_CatNameTextField->setText(name);
            // The focus is parked on the combo box before OK is pressed. If it is on the name
            // field afterwards, the failed check moved it there.
            d.m_FilesTypeComboBox->setFocus();
        });
        // Without this step the script would cancel the dialog itself and set unfinished, which is
        // checked below.
        script.step(Button::Cancel);
        AlertTestHook alerts;
        DlgNewCategoryController& dialog = *DlgNewCategoryController::sharedInstance();
        dialog.setThumbMode(kind);
        dialog.blEditFlag = false;
        QVERIFY(!dialog.runModal());
        QCOMPARE(alertTexts(alerts), QStringList{message});
        QCOMPARE(alerts.records().front().title, platform::Strings::localized("Error"));
        // One entry for two steps: the script records the focus only when a step leaves the dialog
        // open, and Cancel closes it.
        QCOMPARE(script.focusAfterStep.size(), std::size_t(1));
        QCOMPARE(script.focusAfterStep.front() == dialog.m_CatNameTextField, focusOnName);
        QVERIFY(!script.unfinished);
        QCOMPARE(rowNamesOf(photos()), QStringList{"Trips"});
        QCOMPARE(rowsOf(photos()).size(), before.size());
    }

    void aNewCategoryTakesTheChosenFolderAndItsName()
    {
        CategoryDialogScript script;
        script.chooseFolder(folder("Holiday"));
        QString shownName;
        QString shownFilter;
        // The step changes nothing; it notes what the dialog filled in from the chosen folder and
        // accepts it. The fields are read here because this runs just before OK is pressed.
        script.step(Button::Ok, [&](DlgNewCategoryController& d) {
            shownName = d.m_CatNameTextField->text();
            shownFilter = d.m_FilesTypeComboBox->currentText();
        });
        DlgNewCategoryController& dialog = *DlgNewCategoryController::sharedInstance();
        dialog.setThumbMode(3);
        dialog.blEditFlag = false;
        QVERIFY(dialog.runModal());
        QCOMPARE(script.panelsShown, 1);
        QCOMPARE(shownName, QString("Holiday"));
        QCOMPARE(shownFilter, allFormats());
        const QList<CategoryRow> rows = rowsOf(photos());
        QCOMPARE(rows.size(), 2);
        // The new category is appended, so it is the last row, behind "Trips" from init().
        QCOMPARE(rows.last().name, QString("Holiday"));
        QCOMPARE(rows.last().path, folder("Holiday"));
        QCOMPARE(rows.last().filter, allFormats());
        // Nothing on disk is made or changed.
        QCOMPARE(QDir(m_folders->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 (QStringList{"Holiday", "Other", "Trips"}));
    }

    // The folder vanishes between being chosen and OK. runModal() still answers true, so a caller
    // can't take that answer as proof that a category was added.
    void aNewCategoryWhoseFolderIsGoneIsNotAddedYetAnswersYes()
    {
        CategoryDialogScript script;
        script.chooseFolder(folder("Holiday"));
        script.step(Button::Ok, [this](DlgNewCategoryController&) {
            // rmdir() removes only an empty folder, which "Holiday" is. A failing QVERIFY returns
            // from this lambda alone, so the script would still go on to press OK.
            QVERIFY(QDir(m_folders->path()).rmdir("Holiday"));
        });
        DlgNewCategoryController& dialog = *DlgNewCategoryController::sharedInstance();
        dialog.setThumbMode(3);
        dialog.blEditFlag = false;
        QVERIFY(dialog.runModal());
        QCOMPARE(rowNamesOf(photos()), QStringList{"Trips"});
    }

    // The button travels as an int, a type the data table handles without registering the enum,
    // and is turned back into a Button when the step is queued.
    void cancelAndTheCloseBoxAddNothing_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("Cancel") << int(Button::Cancel);
        QTest::newRow("close box") << int(Button::CloseBox);
    }
    void cancelAndTheCloseBoxAddNothing()
    {
        QFETCH(int, button);
        CategoryDialogScript script;
        script.chooseFolder(folder("Holiday"));
        QString shownPath;
        // Noting the path proves that the chosen folder had reached the dialog. The unchanged
        // group is then the effect of the button and not of an empty form.
        script.step(Button(button),
                    [&](DlgNewCategoryController& d) { shownPath = d.m_CatPathTextField->text(); });
        DlgNewCategoryController& dialog = *DlgNewCategoryController::sharedInstance();
        dialog.setThumbMode(3);
        dialog.blEditFlag = false;
        QVERIFY(!dialog.runModal());
        QCOMPARE(shownPath, folder("Holiday"));
        QCOMPARE(rowNamesOf(photos()), QStringList{"Trips"});
    }

    // An empty name leaves the name field alone, an empty chosenFolder leaves the folder button
    // unpressed, and an empty message expects no alert. nameAfter and folderAfter describe the
    // first row of the group, the edited one.
    void editing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("chosenFolder");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("nameAfter");
        QTest::addColumn<QString>("folderAfter");
        // With the folder unchanged, "trips" counts as the same name and the stored "Trips" keeps
        // its case. The row further down with another folder does store "trips".
        QTest::newRow("same name in other case, same folder: nothing changes") << "trips"
                                                                               << "" << true << ""
                                                                               << "Trips"
                                                                               << "Trips";
        QTest::newRow("another name") << "Journeys"
                                      << "" << true << ""
                                      << "Journeys"
                                      << "Trips";
        // "holiday" clashes with the second category, "Holiday". OK leaves the dialog open, the
        // following Cancel closes it, and so the answer is false.
        QTest::newRow("a name that is taken") << "holiday"
                                              << "" << false << "Category name already exists"
                                              << "Trips"
                                              << "Trips";
        QTest::newRow("same name in other case, another folder") << "trips"
                                                                 << "Other" << true << ""
                                                                 << "trips"
                                                                 << "Other";
        QTest::newRow("a folder chosen: its name replaces the name") << ""
                                                                     << "Other" << true << ""
                                                                     << "Other"
                                                                     << "Other";
    }
    void editing()
    {
        QFETCH(QString, name);
        QFETCH(QString, chosenFolder);
        QFETCH(bool, answer);
        QFETCH(QString, message);
        QFETCH(QString, nameAfter);
        QFETCH(QString, folderAfter);
        // The second category supplies the taken name and, as the last row, shows that editing the
        // first leaves its name alone.
        photos().insertCatInfo(
            std::make_unique<CCategoryInfo>("Holiday", folder("Holiday"), allFormats()));
        CategoryDialogScript script;
        QString shownName;
        QString shownFolder;
        QString shownFilter;
        script.step(Button::Ok, [&](DlgNewCategoryController& d) {
            shownName = d.m_CatNameTextField->text();
            shownFolder = d.m_CatPathTextField->text();
            shownFilter = d.m_FilesTypeComboBox->currentText();
            if (!chosenFolder.isEmpty()) {
                // The folder is queued before the click, since the panel takes its answer from the
                // front of the queue once it shows. The click happens inside a running step, so
                // the panel's closing does not start the steps a second time.
                script.chooseFolder(folder(chosenFolder));
                QTest::mouseClick(d.m_SetPathButton, Qt::LeftButton);
            }
            // The name is typed after the folder is chosen, because choosing replaces the name.
            // With "trips" and "Other" the field goes from "Trips" to "Other" to "trips"; in the
            // reverse order it would end as "Other".
            if (!name.isEmpty())
                d.m_CatNameTextField->setText(name);
        });
        // Used only by the row whose name is refused. In the other rows OK closes the dialog and
        // this step stays in the queue.
        script.step(Button::Cancel);
        AlertTestHook alerts;
        DlgNewCategoryController& dialog = *DlgNewCategoryController::sharedInstance();
        dialog.setThumbMode(3);
        dialog.setCategoryInfo("Trips", folder("Trips"), "*.JPG");
        // Edit mode opens no panel first, so the script starts its steps as soon as the dialog
        // shows and no folder needs to be queued.
        dialog.blEditFlag = true;
        QCOMPARE(dialog.runModal(), answer);
        QCOMPARE(shownName, QString("Trips"));
        QCOMPARE(shownFolder, folder("Trips"));
        QCOMPARE(shownFilter, QString("*.JPG"));
        QCOMPARE(alertTexts(alerts), message.isEmpty() ? QStringList() : QStringList{message});
        const QList<CategoryRow> rows = rowsOf(photos());
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.first().name, nameAfter);
        QCOMPARE(rows.first().path, folder(folderAfter));
        QCOMPARE(rows.last().name, QString("Holiday"));
    }

    // The group holds "Summer" over "Trips", "Summer" over "Other", and "Winter". Editing "summer"
    // renames both "Summer" entries in spite of the different case, and leaves "Winter" as it is.
    void renamingASlideShowRenamesEveryCategoryOfThatName()
    {
        CCategoryInfoGrp& shows = *(*m_host)->settings().getCategoryGrp(12);
        for (const char* show : {"Trips", "Other"})
            shows.insertCatInfo(std::make_unique<CCategoryInfo>("Summer", folder(show), "*.app"));
        shows.insertCatInfo(std::make_unique<CCategoryInfo>("Winter", folder("Holiday"), "*.app"));
        CategoryDialogScript script;
        script.step(Button::Ok,
                    [](DlgNewCategoryController& d) { d.m_CatNameTextField->setText("Autumn"); });
        DlgNewCategoryController& dialog = *DlgNewCategoryController::sharedInstance();
        dialog.setThumbMode(12);
        dialog.setCategoryInfo("summer", folder("Trips"), "*.app");
        dialog.blEditFlag = true;
        QVERIFY(dialog.runModal());
        QCOMPARE(rowNamesOf(shows), (QStringList{"Autumn", "Autumn", "Winter"}));
        // This entry was added over "Other". The edit writes the dialog's folder along with the
        // new name to each matching entry, so it now points to "Trips".
        QCOMPARE(rowsOf(shows).at(1).path, folder("Trips"));
    }

    // chosen is the index of the current entry, or -1 for an empty list. In the picture list a
    // stored "*.PNG" selects index 4; an empty filter selects the all-formats entry at index 6.
    void theFiltersFollowTheKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("chosen");
        const QStringList pictures{"*.JPG", "*.BMP", "*.TIF",     "*.TGA",
                                   "*.PNG", "*.DVF", allFormats()};
        QTest::newRow("1") << 1 << "" << QStringList{"*.mtl"} << 0;
        QTest::newRow("10") << 10 << "" << QStringList() << -1;
        QTest::newRow("11 projects") << 11 << "" << QStringList{"*.xlb"} << 0;
        QTest::newRow("12 slide shows") << 12 << "" << QStringList{"*.app"} << 0;
        QTest::newRow("3 photos") << 3 << "" << pictures << 6;
        QTest::newRow("7 masks, stored filter") << 7 << "*.PNG" << pictures << 4;
        // The stored filter is matched by case, unlike category names: "*.png" does not find
        // "*.PNG" and falls back to index 6.
        QTest::newRow("stored filter of another case") << 8 << "*.png" << pictures << 6;
    }
    void theFiltersFollowTheKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, stored);
        QFETCH(QStringList, entries);
        QFETCH(int, chosen);
        CategoryDialogScript script;
        QStringList shown;
        // No row expects -2, so a step that never ran fails the test even for kind 10, where an
        // empty list and -1 are the right result.
        int shownIndex = -2;
        script.step(Button::Cancel, [&](DlgNewCategoryController& d) {
            shown = entriesOf(*d.m_FilesTypeComboBox);
            shownIndex = d.m_FilesTypeComboBox->currentIndex();
        });
        DlgNewCategoryController& dialog = *DlgNewCategoryController::sharedInstance();
        dialog.setThumbMode(kind);
        dialog.setCategoryInfo("Trips", folder("Trips"), stored);
        dialog.blEditFlag = true;
        QVERIFY(!dialog.runModal());
        QCOMPARE(shown, entries);
        QCOMPARE(shownIndex, chosen);
    }

    // The group holds just "Trips", so index 0 is the one valid selection; -1 and 5 miss it on
    // either side. An empty start stands for the home folder.
    void theFolderChooserStartsAtTheLastSelectedCategory_data()
    {
        QTest::addColumn<int>("lastSelected");
        QTest::addColumn<QString>("start");
        QTest::newRow("a category") << 0 << "Trips";
        QTest::newRow("none: the home folder") << -1 << "";
        QTest::newRow("past the end: the home folder") << 5 << "";
    }
    void theFolderChooserStartsAtTheLastSelectedCategory()
    {
        QFETCH(int, lastSelected);
        QFETCH(QString, start);
        photos().setLastSelIdx(lastSelected);
        CategoryDialogScript script;
        // Cancelling the panel loses nothing here, because the script notes the panel's folder
        // when it shows, before answering it.
        script.chooseFolder(QString());
        script.step(Button::Cancel);
        DlgNewCategoryController& dialog = *DlgNewCategoryController::sharedInstance();
        dialog.setThumbMode(3);
        dialog.blEditFlag = false;
        QVERIFY(!dialog.runModal());
        QCOMPARE(script.panelFolders,
                 QStringList{start.isEmpty() ? QDir::homePath() : folder(start)});
    }

    // The shared dialog keeps its fields between runs. After a cancelled edit of "Trips", a new
    // category whose panel is cancelled still shows that name.
    void aNewCategoryStartsWithWhatTheLastEditLeft()
    {
        CategoryDialogScript script;
        script.step(Button::Cancel);
        DlgNewCategoryController& dialog = *DlgNewCategoryController::sharedInstance();
        dialog.setThumbMode(3);
        dialog.setCategoryInfo("Trips", folder("Trips"), "*.JPG");
        dialog.blEditFlag = true;
        QVERIFY(!dialog.runModal());

        script.chooseFolder(QString());
        QString shownName;
        // OK is refused here although the same name passes when "Trips" is edited: a new category
        // has no entry of its own to be exempt from the check. The Cancel queued next ends the
        // run.
        script.step(Button::Ok,
                    [&](DlgNewCategoryController& d) { shownName = d.m_CatNameTextField->text(); });
        script.step(Button::Cancel);
        AlertTestHook alerts;
        dialog.blEditFlag = false;
        QVERIFY(!dialog.runModal());
        QCOMPARE(shownName, QString("Trips"));
        QCOMPARE(alertTexts(alerts), QStringList{"Category name already exists"});
    }

    // The second list mixes kinds inside the range that have no group, such as 1 and 10, with
    // values outside it, 13 and -3. All of them must give null.
    void theGroupOfAKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("hasGroup");
        for (int kind : {2, 3, 4, 6, 7, 8, 11, 12})
            QTest::addRow("%d", kind) << kind << true;
        for (int kind : {0, 1, 5, 9, 10, 13, -3})
            QTest::addRow("%d", kind) << kind << false;
    }
    void theGroupOfAKind()
    {
        QFETCH(int, kind);
        QFETCH(bool, hasGroup);
        const CCategoryInfoGrp* group
            = DlgNewCategoryController::sharedInstance()->getCategoryInfoGrpForThumbMode(kind);
        // Compares addresses: the dialog must hand out the group object of the host's settings,
        // not a copy, or its changes would not reach them.
        QCOMPARE(group, hasGroup ? (*m_host)->settings().getCategoryGrp(kind) : nullptr);
    }

private:
    // Looks the group up through the current host on each call, so the reference holds only for
    // the running test, between init() and cleanup().
    CCategoryInfoGrp& photos() { return *(*m_host)->settings().getCategoryGrp(3); }
    // Only builds the path and creates nothing; the folders that exist are the three made in
    // init().
    QString folder(const QString& name) const { return m_folders->filePath(name); }
    std::unique_ptr<InstalledCategoryHost> m_host;
    std::unique_ptr<jorv::test::TempDir> m_folders;
};

JORV_QTEST_MAIN(NewCategoryDialogTest)
#include "NewCategoryDialogTest.moc"
