// The template panel driven as the user drives it: the remembered collection and categories, the
// category pop-up with its new-category entry, the thumbnails of a category, the favourites
// commands (save, copy, paste, delete) with what they leave on disk, and the page position.
#include "PhotoCommandFakes.h"
#include "fakes/GalleryFakes.h"

#include "gallery/QUBBigTemplateController.h"
#include "gallery/QUBTemplateController.h"

#include "TestEnvironment.h"

#include "pageobjects/CCanvasData.h"

#include "panels/widgets/QUBuBitmapButton.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include "platform/Alert.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

namespace {

using jorv::test::FakeTemplateHost;

// The template-name dialog answering from a script: a name for OK, nothing for Cancel.
class ScriptedNameDialog : public ITemplateNameDialog {
public:
    // Both lists stay owned by the fixture; the dialog holds only pointers. A test can therefore
    // queue an answer after the panel has been built and read the recorded titles afterwards, but
    // the lists must outlive the panel that owns the dialog.
    explicit ScriptedNameDialog(QStringList* answers, QStringList* titles)
        : m_answers(answers)
        , m_titles(titles)
    {
    }
    // The title is recorded before an answer is looked for, so a cancelled dialog still leaves its
    // trace. With no answers queued the dialog behaves as if Cancel was pressed, and the same goes
    // for a null answer, which is used up in the process.
    bool runModal(const QString& title, QString* name) override
    {
        m_titles->append(title);
        if (m_answers->isEmpty())
            return false;
        // Taking the answer off the list lets a test queue several names, one for each dialog in
        // the order they open.
        const QString answer = m_answers->takeFirst();
        // The test is for null and not for empty: a non-null empty string is an OK with nothing
        // typed, and the "empty" row of the refused categories depends on that difference.
        if (answer.isNull())
            return false;
        *name = answer;
        // The caller's name is written only on the way to true, so after a cancel it keeps
        // whatever it held before.
        return true;
    }

private:
    QStringList* m_answers;
    QStringList* m_titles;
};

// A file that can't be opened reads as an empty array, the same as an empty file. The comparisons
// against non-empty bytes therefore also prove that the file exists.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Missing parent folders are made first, so writing "Garden/Roses.xtp" creates the category Garden
// as well. The file is closed when the function returns, so the bytes are on disk before the panel
// looks. A failed QVERIFY leaves only this helper: the failure is recorded, but the calling test
// runs on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Titles come in display order. In favourites mode they include the closing "New Category…" entry,
// which expected lists have to name too.
QStringList popupItems(const QComboBox& popup)
{
    QStringList items;
    for (int i = 0; i < popup.count(); ++i)
        items << popup.itemText(i);
    return items;
}

// Every entry below root, relative, sorted.
QStringList tree(const QString& root)
{
    QStringList entries;
    // Hidden entries are asked for so that a stray ".x" would show up in a before-and-after
    // comparison. Folders are listed as well as files, but only by path: a file whose bytes
    // changed leaves the list the same, so content needs readFile().
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = QDir(root).relativeFilePath(it.next());
        // The thumbnail list keeps its cache files beside the folders it shows.
        if (!QFileInfo(entry).fileName().startsWith(QLatin1String("_thumbs")))
            entries << entry;
    }
    // The iterator promises no order, so two snapshots can be compared only after sorting.
    entries.sort();
    return entries;
}

} // namespace

// Each test prepares the disk and the fake host first and then calls start() or a helper built on
// it, because the panel reads the stored mode, the stored selection and the category folders while
// it initializes. Later steps call the panel's handlers or click its buttons, and the results are
// read from the host's records, the disk and the panel's state.
class TemplatePanelTest : public QObject {
    Q_OBJECT

private:
    // The temporary folder under which the fake host keeps both collections. It has to outlive the
    // host and the panel, whose paths point into it.
    std::unique_ptr<jorv::test::TempDir> dir;
    // Shared with the panel, so a test sees what the panel stores and can change the album or page
    // under a running panel. It also survives a second start(), which is how remembered settings
    // are tested.
    std::shared_ptr<FakeTemplateHost> host;
    std::unique_ptr<QUBTemplateController> panel;
    // Answers for the name dialogs, first one next. The small panel and the big window draw from
    // the same list.
    QStringList names;
    // Titles of the name dialogs that were run, in order, cancelled ones included. An empty list
    // proves that no name was asked for.
    QStringList dialogTitles;

    // Calling this again stands for a restart: a new panel replaces the old one while the host
    // keeps its stored values. The new panel is constructed before the old one is destroyed, and
    // it is initialized only after that.
    void start()
    {
        panel = std::make_unique<QUBTemplateController>(
            host, nullptr, std::make_unique<ScriptedNameDialog>(&names, &dialogTitles));
        panel->initializeDialog();
    }
    QComboBox& popup() const { return *panel->categoryPopup(); }
    // Setting the index alone does not run the panel's handling of a choice, as
    // theNewCategoryEntrySavesNothing relies on, so the handler is called explicitly. Choosing the
    // new-category entry this way opens the name dialog.
    void choose(int index)
    {
        popup().setCurrentIndex(index);
        panel->onSelchangeCat();
    }
    // Finds the first item with exactly this title. If two items share a title the second can be
    // reached only by index, and an unknown title gives index -1.
    void chooseTitle(const QString& title) { choose(popup().findText(title)); }
    QString fav(const QString& relative) const { return host->favourites + '/' + relative; }
    QString tmpl(const QString& relative) const { return host->templates + '/' + relative; }
    // The button is used without a null check, so the field must name a button the small panel
    // has. The big window returns null for names it lacks.
    bool enabled(const char* field) const
    {
        return panel->button(QString::fromLatin1(field))->isEnabled();
    }
    bool on(const char* field) const
    {
        return panel->button(QString::fromLatin1(field))->state() == 1;
    }
    // Favourites mode with the categories given, the first one chosen.
    void favouritesWith(const QStringList& categories)
    {
        for (const QString& category : categories)
            QDir().mkpath(fav(category));
        // Mode 0 is the favourites and 1 the templates. It is stored before start() because the
        // panel picks its collection while initializing.
        host->lastSel[QStringLiteral("LastSelMode")] = 0;
        start();
    }

private slots:
    // Runs before every test function and again before every data row, so no row sees the files,
    // stored settings or queued names of the one before.
    void init()
    {
        dir = std::make_unique<jorv::test::TempDir>();
        host = std::make_shared<FakeTemplateHost>(dir->path());
        names.clear();
        dialogTitles.clear();
    }
    void cleanup()
    {
        // Users go before what they use: the panel first, then the host, and last the folder that
        // both refer to.
        panel.reset();
        host.reset();
        dir.reset();
    }

    // ---- Collections and categories ----

    void startsInTheRememberedCollection_data()
    {
        // An invalid QVariant stands for "no entry in the host's settings". The test leaves the
        // key out in that case instead of storing an invalid value, and the panel is expected to
        // fall back to the templates.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("templatesOn");
        QTest::addColumn<bool>("favouritesOn");
        QTest::newRow("nothing stored") << QVariant() << 1 << true << false;
        QTest::newRow("templates") << QVariant(1) << 1 << true << false;
        QTest::newRow("favourites") << QVariant(0) << 0 << false << true;
    }

    void startsInTheRememberedCollection()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, mode);
        QFETCH(bool, templatesOn);
        QFETCH(bool, favouritesOn);
        if (stored.isValid())
            host->lastSel[QStringLiteral("LastSelMode")] = stored;
        start();
        QCOMPARE(panel->nMode(), mode);
        QCOMPARE(on("otl_BTN_TEMPLATES"), templatesOn);
        QCOMPARE(on("otl_BTN_FAVOURITES"), favouritesOn);
        // Both collection folders must exist after the start, whichever of the two is shown.
        QVERIFY(QFileInfo(host->templates).isDir());
        QVERIFY(QFileInfo(host->favourites).isDir());
    }

    // A leading @ marks a folder and is left out of its title, so "@Holidays" and "Holidays" give
    // two items with the same text. Sorting ignores case: "birthday" comes before "Holidays",
    // while a plain character comparison would put it after "Zoo".
    void listsMarkedCategoriesByTitle()
    {
        for (const char* name : {"Zoo", "@Holidays", "Holidays", "birthday"})
            QDir().mkpath(tmpl(QString::fromLatin1(name)));
        writeFile(tmpl(QStringLiteral("Holidays/beach.xtp")), "x");
        start();
        QCOMPARE(popupItems(popup()), (QStringList{"birthday", "Holidays", "Holidays", "Zoo"}));
        // Both items titled Holidays open the folder Holidays.
        for (int index : {1, 2}) {
            choose(index);
            QCOMPARE(panel->shownFolder(), tmpl(QStringLiteral("Holidays")));
        }
        // A marked folder alone opens under its title.
        QDir(tmpl(QString())).rename(QStringLiteral("Zoo"), QStringLiteral("@Zoo"));
        // The panel is not restarted after the rename. Index 3 still carries the title Zoo, and
        // choosing it must find the folder that now bears the marked name.
        choose(3);
        QCOMPARE(panel->shownFolder(), tmpl(QStringLiteral("@Zoo")));
    }

    // The shipped templates of an album format fit an album of that format only: a square album
    // (of either square code) lists the square category and one of templates made for no album
    // the configuration knows; a page of an album of another format that opens lists that
    // format's; without an album every category. The user's favourites are all listed.
    void onlyTheCategoriesOfTheAlbumsFormatAreListed()
    {
        // Builds the smallest template these checks need: just the element path down to the album
        // code, with no page objects.
        const auto templateFor = [](const char* code) {
            return QByteArray("<PageOrTemplate><Document><CanvasData><PageSetting><AlbumCode>")
                + code + "</AlbumCode></PageSetting></CanvasData></Document></PageOrTemplate>";
        };
        // The square category holds files of both square codes, and "Mine" holds one whose code,
        // OLD1, is missing from the format table below. The favourite in "Trips" has the landscape
        // code, so it would vanish under a square album if favourites were filtered too.
        writeFile(tmpl(QStringLiteral("Landscape A4/Two photos.xtp")), templateFor("A4LHC"));
        writeFile(tmpl(QStringLiteral("Square 30 x 30/One photo.xtp")), templateFor("SQ30SC"));
        writeFile(tmpl(QStringLiteral("Square 30 x 30/Spread.xtp")), templateFor("SQ30HC"));
        writeFile(tmpl(QStringLiteral("Mine/Old.xtp")), templateFor("OLD1"));
        writeFile(fav(QStringLiteral("Trips/Wide.xtp")), templateFor("A4LHC"));
        // Maps album codes to formats. SQ30HC and SQ30SC share Square30, which is why an album of
        // either code accepts a template made for the other. Table and album code are set before
        // start() because the first list is already filtered.
        host->formats = {{"A4LHC", "LandscapeA4"}, {"SQ30HC", "Square30"}, {"SQ30SC", "Square30"}};
        host->albumCode = QStringLiteral("SQ30SC");
        start();
        // "Landscape A4" is dropped because A4LHC belongs to another format. "Mine" stays because
        // OLD1 belongs to no known format, so nothing speaks against it.
        QCOMPARE(popupItems(popup()), (QStringList{"Mine", "Square 30 x 30"}));

        host->albumCode = QStringLiteral("A4LHC");
        // Changing the host's album code does nothing by itself; this call, made when a page
        // opens, is what filters the categories again.
        panel->setPositionBtnEnabled();
        QCOMPARE(popupItems(popup()), (QStringList{"Landscape A4", "Mine"}));
        // The first item was "Mine" before and is "Landscape A4" now. The thumbnails must move to
        // the new folder along with the list.
        QCOMPARE(panel->shownFolder(), tmpl(QStringLiteral("Landscape A4")));

        // An empty album code means there is no album, so there is no format to filter by and all
        // three categories return.
        host->albumCode.clear();
        panel->setPositionBtnEnabled();
        QCOMPARE(popupItems(popup()), (QStringList{"Landscape A4", "Mine", "Square 30 x 30"}));

        host->albumCode = QStringLiteral("SQ30HC");
        panel->onFavouritesClk();
        QCOMPARE(popupItems(popup()).first(), QStringLiteral("Trips"));
    }

    // The templates selection is stored as an index, so it only finds the same category again if
    // the order never varies. Here index 2 is "charlie" in the order Alpha, Bravo, charlie, delta,
    // and a second panel over the same host must land on it again.
    void theOrderIsTheSameOnEveryStart()
    {
        for (const char* name : {"delta", "Alpha", "charlie", "Bravo"})
            QDir().mkpath(tmpl(QString::fromLatin1(name)));
        start();
        choose(2);
        QCOMPARE(host->prefs.value(QStringLiteral("DlgAlbumDataLastSelIndex")).toInt(), 2);
        const QStringList first = popupItems(popup());
        QCOMPARE(first, (QStringList{"Alpha", "Bravo", "charlie", "delta"}));
        start();
        QCOMPARE(popupItems(popup()), first);
        QCOMPARE(panel->getSelCatName(), QStringLiteral("charlie"));
        QCOMPARE(panel->shownFolder(), tmpl(QStringLiteral("charlie")));
    }

    void restoresTheStoredTemplatesIndex_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("selected");
        QTest::newRow("absent") << QVariant() << "a";
        QTest::newRow("zero") << QVariant(0) << "a";
        QTest::newRow("two") << QVariant(2) << "c";
        // Three categories have the indexes 0 to 2, so a stored 9 fits none of them and the first
        // category is selected.
        QTest::newRow("beyond the categories") << QVariant(9) << "a";
    }

    void restoresTheStoredTemplatesIndex()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, selected);
        for (const char* name : {"a", "b", "c"})
            QDir().mkpath(tmpl(QString::fromLatin1(name)));
        if (stored.isValid())
            host->prefs[QStringLiteral("DlgAlbumDataLastSelIndex")] = stored;
        start();
        QCOMPARE(panel->getSelCatName(), selected);
    }

    void restoresTheStoredFavouritesName()
    {
        // Favourites are remembered by name, unlike templates. "b" sits at index 1, so falling
        // back to the first item would be noticed.
        host->prefs[QStringLiteral("DlgAlbumDataLastFavoriteSelName")] = QStringLiteral("b");
        favouritesWith({"a", "b"});
        QCOMPARE(panel->getSelCatName(), QStringLiteral("b"));
        QCOMPARE(panel->shownFolder(), fav(QStringLiteral("b")));
        // A stored name that no longer exists selects the item at the last index (0 at start).
        host->prefs[QStringLiteral("DlgAlbumDataLastFavoriteSelName")] = QStringLiteral("gone");
        start();
        QCOMPARE(panel->getSelCatName(), QStringLiteral("a"));
    }

    // Only folders count as categories. Files lying directly in a collection give no item, and the
    // templates list is left without any folder shown.
    void aCollectionOfPlainFilesHasNoCategories()
    {
        writeFile(tmpl(QStringLiteral("loose.xtp")), "x");
        writeFile(fav(QStringLiteral("loose.xtp")), "x");
        start();
        QCOMPARE(popup().count(), 0);
        QCOMPARE(panel->shownFolder(), QString());
        panel->onFavouritesClk();
        QCOMPARE(popupItems(popup()), QStringList{QStringLiteral("New Category…")});
        // With no favourite categories the new-category entry sits at index 0 and must still be
        // recognized. No name is queued, so the dialog is cancelled after its title has been
        // recorded.
        choose(0);
        QCOMPARE(dialogTitles, QStringList{QStringLiteral("New Favourite Category")});
    }

    // In favourites mode the last item opens the name dialog. Templates mode has no such entry, so
    // the last item, here index 1, is an ordinary category and must open its folder without a
    // dialog.
    void theLastTemplatesCategoryOpensLikeAnyOther()
    {
        for (const char* name : {"a", "b"})
            QDir().mkpath(tmpl(QString::fromLatin1(name)));
        start();
        choose(1);
        QVERIFY(dialogTitles.isEmpty());
        QCOMPARE(panel->shownFolder(), tmpl(QStringLiteral("b")));
    }

    void switchingTheCollectionIsRemembered()
    {
        favouritesWith({"mine"});
        // This folder is made after the panel has started, so it can appear in the list only if
        // switching the collection reads the disk again.
        QDir().mkpath(tmpl(QStringLiteral("shipped")));
        panel->onTemplatesClk();
        QCOMPARE(host->lastSel.value(QStringLiteral("LastSelMode")).toInt(), 1);
        QCOMPARE(panel->nMode(), 1);
        QVERIFY(on("otl_BTN_TEMPLATES"));
        QVERIFY(!on("otl_BTN_FAVOURITES"));
        QCOMPARE(popupItems(popup()), QStringList{QStringLiteral("shipped")});
        // Saving goes into a favourites category, so the button is off while the templates are
        // shown. The context menu of the thumbnail list is exchanged with the mode as well.
        QVERIFY(!enabled("otl_BTN_ADDTOFAVOURITES"));
        QCOMPARE(panel->thumbListControl()->contextMenu(), panel->templatesMenu());
        panel->onFavouritesClk();
        QCOMPARE(host->lastSel.value(QStringLiteral("LastSelMode")).toInt(), 0);
        QCOMPARE(popupItems(popup()), (QStringList{"mine", "New Category…"}));
        QVERIFY(enabled("otl_BTN_ADDTOFAVOURITES"));
        QCOMPARE(panel->thumbListControl()->contextMenu(), panel->favouritesMenu());
    }

    void aCategoryShowsItsTemplatesAsThumbnails()
    {
        writeFile(tmpl(QStringLiteral("Holidays/one.xtp")), "x");
        writeFile(tmpl(QStringLiteral("Holidays/two.xtp")), "x");
        writeFile(tmpl(QStringLiteral("Holidays/one.jpg")), "x");
        start();
        // Two templates and one picture lie in the folder, and only the .xtp files are counted.
        // The macro keeps the event loop running until the count is reached, because the list need
        // not be filled as soon as start() returns.
        QTRY_COMPARE(panel->thumbListControl()->getTotalCount(), 2);
    }

    // ---- New categories ----

    void aNewCategoryIsMadeAndChosen()
    {
        favouritesWith({"a"});
        names << QStringLiteral("Garden");
        // The new-category entry is the last item: index 1 with only "a" in the list. Once Garden
        // exists it takes index 1 and the entry moves to 2, so the stored index below is that of
        // the new category.
        choose(popup().count() - 1);
        QVERIFY(QFileInfo(fav(QStringLiteral("Garden"))).isDir());
        QCOMPARE(panel->getSelCatName(), QStringLiteral("Garden"));
        QCOMPARE(host->prefs.value(QStringLiteral("DlgAlbumDataLastFavoriteSelName")).toString(),
                 QStringLiteral("Garden"));
        QCOMPARE(host->prefs.value(QStringLiteral("DlgAlbumDataLastFavoriteSelIndex")).toInt(), 1);
    }

    // A name already in use gets its own message. Names that would leave the favourites folder,
    // span two path components, be hidden or be empty share the message for bad names.
    void aRefusedNewCategoryCreatesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("duplicate") << "a"
                                   << "IDS_NEWCAT_MSG3";
        QTest::newRow("parent") << "../x"
                                << "IDS_TEMPLATE_BADNAME";
        QTest::newRow("two components") << "a/b"
                                        << "IDS_TEMPLATE_BADNAME";
        QTest::newRow("hidden") << ".x"
                                << "IDS_TEMPLATE_BADNAME";
        QTest::newRow("dot dot") << ".."
                                 << "IDS_TEMPLATE_BADNAME";
        QTest::newRow("empty") << ""
                               << "IDS_TEMPLATE_BADNAME";
    }

    void aRefusedNewCategoryCreatesNothing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        favouritesWith({"a"});
        // Taken after the panel has started, so folders made during the start are in both
        // snapshots and only the refused command could make a difference.
        const QStringList before = tree(dir->path());
        // A null string would count as Cancel in the scripted dialog, and no alert would follow.
        // The "empty" row has to arrive as a confirmed empty name.
        names << (typed.isNull() ? QStringLiteral("") : typed);
        platform::AlertTestHook alerts;
        choose(popup().count() - 1);
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records().front().request.textKey, message);
        QCOMPARE(alerts.records().front().title, QStringLiteral("Error"));
        QCOMPARE(tree(dir->path()), before);
        QCOMPARE(popupItems(popup()), (QStringList{"a", "New Category…"}));
    }

    void aCancelledNewCategoryCreatesNothing()
    {
        favouritesWith({"a"});
        const QStringList before = tree(dir->path());
        // No name is queued, so the dialog returns Cancel. The single recorded title shows that
        // the dialog did open and that the unchanged tree is due to the cancel.
        choose(popup().count() - 1);
        QCOMPARE(dialogTitles.size(), 1);
        QCOMPARE(tree(dir->path()), before);
    }

    // ---- Saving favourites ----

    void savingAFavouriteWritesItIntoTheCategory()
    {
        favouritesWith({"Garden"});
        names << QStringLiteral("Roses");
        panel->onAddToCatClk();
        QCOMPARE(dialogTitles, QStringList{QStringLiteral("Add to Favourites")});
        // The target path is the chosen category's folder plus the typed name plus ".xtp", which
        // the user does not type.
        QCOMPARE(host->saved, QStringList{fav(QStringLiteral("Garden/Roses.xtp"))});
        QCOMPARE(readFile(fav(QStringLiteral("Garden/Roses.xtp"))), QByteArray("saved page"));
        // The host is asked exactly once to activate, with true. The vector holds the argument of
        // each call in order, so a second call would fail the comparison.
        QCOMPARE(host->activations, std::vector<bool>{true});
        // The new file must appear in the list without a restart or a new choice of category.
        QTRY_COMPARE(panel->thumbListControl()->getTotalCount(), 1);
    }

    void theNewCategoryEntrySavesNothing()
    {
        favouritesWith({"Garden"});
        // Only the index is set here. Going through choose() would open the new-category dialog,
        // which would use up the queued name and record a title.
        popup().setCurrentIndex(popup().count() - 1);
        names << QStringLiteral("Roses");
        panel->onAddToCatClk();
        QVERIFY(dialogTitles.isEmpty());
        QVERIFY(host->saved.isEmpty());
        // The activation happens although nothing is saved, so it does not depend on a real
        // category being selected.
        QCOMPARE(host->activations, std::vector<bool>{true});
    }

    // DefaultReturn stands for the Yes button and AlternateReturn for No. On No the old bytes must
    // still be there, so the question has to come before the file is touched.
    void savingOverAFavouriteAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("yes") << platform::Alert::DefaultReturn << QByteArray("saved page");
        QTest::newRow("no") << platform::Alert::AlternateReturn << QByteArray("old");
    }

    void savingOverAFavouriteAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, bytes);
        writeFile(fav(QStringLiteral("Garden/Roses.xtp")), "old");
        favouritesWith({"Garden"});
        names << QStringLiteral("Roses");
        platform::AlertTestHook alerts(answer);
        panel->onAddToCatClk();
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records().front().request.textKey, QStringLiteral("IDS_ALDATA_MSG1"));
        QCOMPARE(readFile(fav(QStringLiteral("Garden/Roses.xtp"))), bytes);
    }

    void aFavouriteNameThatLeavesTheCategoryIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("parent") << "../x";
        QTest::newRow("two components") << "a/b";
        QTest::newRow("hidden") << ".x";
        // 300 characters exceed the 255 that common file systems allow for one name. It is to be
        // refused as a bad name before a save is tried.
        QTest::newRow("too long") << QString(300, QLatin1Char('n'));
    }

    void aFavouriteNameThatLeavesTheCategoryIsRefused()
    {
        QFETCH(QString, typed);
        favouritesWith({"Garden", "a"});
        // "a" sorts before "Garden", so Garden is not the first category and has to be chosen.
        // From there "../x" would land in the favourites folder itself, outside any category.
        chooseTitle(QStringLiteral("Garden"));
        const QStringList before = tree(dir->path());
        names << typed;
        platform::AlertTestHook alerts;
        panel->onAddToCatClk();
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records().front().request.textKey, QStringLiteral("IDS_TEMPLATE_BADNAME"));
        QVERIFY(host->saved.isEmpty());
        QCOMPARE(tree(dir->path()), before);
    }

    void aFailedSaveIsReported()
    {
        favouritesWith({"Garden"});
        // A folder with the target's name counts as existing, so the overwrite question comes
        // first. With the hook's default answer the save goes on, fails against the folder and
        // raises the second alert.
        QDir().mkpath(fav(QStringLiteral("Garden/Roses.xtp"))); // a folder in the way
        names << QStringLiteral("Roses");
        platform::AlertTestHook alerts;
        panel->onAddToCatClk();
        QCOMPARE(alerts.count(), 2);
        QCOMPARE(alerts.records().back().request.textKey,
                 QStringLiteral("IDS_TEMPLATE_SAVE_FAILED"));
    }

    void withoutAPageNothingIsSaved()
    {
        // Without an open page the button is off. The handler is then called directly to show that
        // the command itself refuses too, before any dialog or activation.
        host->open = false;
        favouritesWith({"Garden"});
        QVERIFY(!enabled("otl_BTN_ADDTOFAVOURITES"));
        names << QStringLiteral("Roses");
        panel->onAddToCatClk();
        QVERIFY(dialogTitles.isEmpty());
        QVERIFY(host->activations.empty());
    }

    // ---- Copy, paste and delete ----

    void pastingIntoTheSameCategoryMakesNumberedCopies()
    {
        writeFile(fav(QStringLiteral("Garden/Roses.xtp")), "roses");
        favouritesWith({"Garden"});
        // The right click decides which file the copy and delete commands work on, so it has to
        // come before copyTemplateFile().
        panel->onRightClicked(0, fav(QStringLiteral("Garden/Roses.xtp")));
        panel->copyTemplateFile();
        panel->pasteTemplateFile();
        QCOMPARE(host->pasted, fav(QStringLiteral("Garden/Copy of Roses.xtp")));
        QCOMPARE(readFile(fav(QStringLiteral("Garden/Copy of Roses.xtp"))), QByteArray("roses"));
        // The copied name stays in place after a paste, so it can be pasted again without another
        // copy. "Copy of Roses" is taken by now, and the second copy becomes "Copy of Roses (2)";
        // the first one carries no number.
        panel->pasteTemplateFile();
        QCOMPARE(readFile(fav(QStringLiteral("Garden/Copy of Roses (2).xtp"))),
                 QByteArray("roses"));
        QCOMPARE(readFile(fav(QStringLiteral("Garden/Roses.xtp"))), QByteArray("roses"));
    }

    void pastingOverAnotherCategorysFileAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("yes replaces") << platform::Alert::DefaultReturn << QByteArray("new");
        QTest::newRow("no keeps") << platform::Alert::AlternateReturn << QByteArray("old");
    }

    void pastingOverAnotherCategorysFileAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, bytes);
        // Both files have the same name but different bytes, so the content afterwards tells
        // whether the paste replaced the favourite or left it.
        writeFile(tmpl(QStringLiteral("Shipped/Roses.xtp")), "new");
        writeFile(fav(QStringLiteral("Garden/Roses.xtp")), "old");
        start();
        // Copied in templates mode, pasted into a favourites category.
        panel->onRightClicked(0, tmpl(QStringLiteral("Shipped/Roses.xtp")));
        panel->copyTemplateFile();
        // The copied name has to survive the change of collection; only the paste target depends
        // on what is shown.
        panel->onFavouritesClk();
        chooseTitle(QStringLiteral("Garden"));
        platform::AlertTestHook alerts(answer);
        panel->pasteTemplateFile();
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records().front().request.textKey,
                 QStringLiteral("IDS_FILE_OVERWRITE_MSG"));
        QVERIFY(alerts.records().front().text.contains(QStringLiteral("Roses.xtp")));
        QCOMPARE(readFile(fav(QStringLiteral("Garden/Roses.xtp"))), bytes);
        // Between different categories the name is kept. Neither answer may leave a numbered copy
        // or a leftover file beside Roses.xtp.
        QCOMPARE(tree(fav(QStringLiteral("Garden"))), QStringList{QStringLiteral("Roses.xtp")});
    }

    void pastingCopiesOnlyATemplateFile()
    {
        writeFile(fav(QStringLiteral("Garden/notes.txt")), "text");
        favouritesWith({"Garden", "Other"});
        chooseTitle(QStringLiteral("Other"));
        const QStringList before = tree(dir->path());
        platform::AlertTestHook alerts;
        for (const QString& copied :
             {fav(QStringLiteral("Garden/notes.txt")), fav(QStringLiteral("Garden/gone.xtp"))}) {
            // The copied name is put straight into the host, past the context menu, so the paste
            // command has to check it by itself. One file exists but is no .xtp, and the other has
            // the right ending but does not exist.
            host->setCopyFileName(copied);
            panel->pasteTemplateFile();
        }
        // One alert for each of the two pastes. The text key is checked on the last one, the
        // missing file.
        QCOMPARE(alerts.count(), 2);
        QCOMPARE(alerts.records().back().request.textKey,
                 QStringLiteral("IDS_TEMPLATE_COPY_FAILED"));
        QCOMPARE(tree(dir->path()), before);
    }

    void theFavouritesMenuFollowsTheClick()
    {
        writeFile(fav(QStringLiteral("Garden/Roses.xtp")), "roses");
        favouritesWith({"Garden"});
        const QList<QAction*> items = panel->favouritesMenu()->actions();
        QCOMPARE(items.size(), 3);
        // Index -1 with an empty name is a click on empty space. Items 0 and 1 need a template
        // under the mouse, and item 2, the paste, needs a copied file.
        panel->onRightClicked(-1, QString());
        QCOMPARE(items[0]->isEnabled(), false);
        QCOMPARE(items[1]->isEnabled(), false);
        QCOMPARE(items[2]->isEnabled(), false);
        panel->onRightClicked(0, fav(QStringLiteral("Garden/Roses.xtp")));
        QCOMPARE(items[0]->isEnabled(), true);
        QCOMPARE(items[1]->isEnabled(), true);
        QCOMPARE(items[2]->isEnabled(), false);
        // Triggering item 1 copies the clicked template. The next right click then enables item 2
        // even on empty space, since the items are set anew at each click.
        items[1]->trigger();
        panel->onRightClicked(-1, QString());
        QCOMPARE(items[0]->isEnabled(), false);
        QCOMPARE(items[2]->isEnabled(), true);
    }

    void deletingAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("kept");
        QTest::newRow("yes") << platform::Alert::DefaultReturn << false;
        QTest::newRow("no") << platform::Alert::AlternateReturn << true;
    }

    void deletingAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, kept);
        writeFile(fav(QStringLiteral("Garden/Roses.xtp")), "roses");
        writeFile(fav(QStringLiteral("Garden/Roses.jpg")), "preview");
        favouritesWith({"Garden"});
        panel->onRightClicked(0, fav(QStringLiteral("Garden/Roses.xtp")));
        platform::AlertTestHook alerts(answer);
        panel->deleteTemplateFile();
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records().front().request.textKey,
                 QStringLiteral("IDS_ALDATA_LCTRL_DELETE"));
        QCOMPARE(QFile::exists(fav(QStringLiteral("Garden/Roses.xtp"))), kept);
        // The picture beside the template keeps its place with either answer: the command removes
        // only the .xtp file.
        QVERIFY(QFile::exists(fav(QStringLiteral("Garden/Roses.jpg"))));
    }

    void deletingTouchesNothingOutsideTheFavourites()
    {
        writeFile(tmpl(QStringLiteral("Shipped/Roses.xtp")), "roses");
        favouritesWith({"Garden"});
        // The file name is set directly because a favourites category would not offer this
        // template. The command must look at the path and stop before it asks, which is why no
        // alert is expected.
        panel->setFileName(tmpl(QStringLiteral("Shipped/Roses.xtp")));
        platform::AlertTestHook alerts;
        panel->deleteTemplateFile();
        QCOMPARE(alerts.count(), 0);
        QVERIFY(QFile::exists(tmpl(QStringLiteral("Shipped/Roses.xtp"))));
    }

    // ---- Page position ----

    void positionButtonsFollowTheAlbum_data()
    {
        QTest::addColumn<bool>("panoramic");
        QTest::newRow("single pages") << false;
        QTest::newRow("spreads") << true;
    }

    // The position is -1 for the left half, 0 for both and 1 for the right. After the start alone
    // both halves are off even for spreads; they come on when a page reports itself, and only if
    // the album has spreads.
    void positionButtonsFollowTheAlbum()
    {
        QFETCH(bool, panoramic);
        host->panoramic = panoramic;
        start();
        QVERIFY(!enabled("otlBtnLeftPage"));
        QVERIFY(!enabled("otlBtnRightPage"));
        panel->setPositionBtnEnabled();
        QCOMPARE(panel->isPagePositionButtonEnabled(-1), panoramic);
        QCOMPARE(panel->isPagePositionButtonEnabled(1), panoramic);
        QCOMPARE(on("otlBtnCenterPage"), panoramic);
        QCOMPARE(panel->getPagePosition(), 0);
    }

    void aPageThatOpensTurnsOnItsButtons()
    {
        host->open = false;
        host->panoramic = true;
        writeFile(fav(QStringLiteral("Garden/Roses.xtp")), "template");
        favouritesWith({"Garden"});
        // The thumbnail must have arrived before it can be selected. Append and Replace need a
        // selected template and a page, so with the selection made only the page is lacking.
        QTRY_COMPARE(panel->thumbListControl()->getTotalCount(), 1);
        panel->thumbListControl()->selectItem(0, 0, true);
        QVERIFY(!enabled("otl_BTN_BG"));
        QVERIFY(!enabled("otl_BTN_ADDTOFAVOURITES"));
        QVERIFY(!enabled("otl_BTN_APPEND"));
        QVERIFY(!enabled("otl_BTN_REPLACE"));
        // The page calls in while it opens, before it is the current page.
        panel->setPositionBtnEnabled();
        QVERIFY(enabled("otl_BTN_BG"));
        QVERIFY(enabled("otl_BTN_ADDTOFAVOURITES"));
        QVERIFY(enabled("otl_BTN_APPEND"));
        QVERIFY(enabled("otl_BTN_REPLACE"));
        QVERIFY(enabled("otlBtnLeftPage"));
        QVERIFY(on("otlBtnCenterPage"));
        QCOMPARE(panel->getPagePosition(), 0);
    }

    void positionClicksSetTheHalfBeingEdited()
    {
        host->panoramic = true;
        start();
        panel->setPositionBtnEnabled();
        panel->window()->show();
        QCOMPARE(panel->button(QStringLiteral("otlBtnLeftPage"))->title(),
                 QStringLiteral("left page"));
        QCOMPARE(panel->button(QStringLiteral("otlBtnCenterPage"))->title(),
                 QStringLiteral("both"));
        QCOMPARE(panel->button(QStringLiteral("otlBtnRightPage"))->title(),
                 QStringLiteral("right page"));
        QTest::mouseClick(panel->button(QStringLiteral("otlBtnRightPage")), Qt::LeftButton);
        QCOMPARE(panel->getPagePosition(), 1);
        QVERIFY(on("otlBtnRightPage"));
        QVERIFY(!on("otlBtnCenterPage"));
        // The left half is set through the handler, after the right one was set with a real mouse
        // click, so both ways in are covered.
        panel->onPagePositionClk(-1);
        QCOMPARE(panel->getPagePosition(), -1);
        QVERIFY(on("otlBtnLeftPage"));
        QVERIFY(!on("otlBtnRightPage"));
        // The first false was recorded before either click, the true comes from the right page and
        // the last false from the left one.
        QCOMPARE(host->rightPos, (std::vector<bool>{false, true, false}));
        host->panoramic = false;
        // Without spreads there are no halves to choose from, so the request is ignored and the
        // position stays at -1.
        panel->onPagePositionClk(1);
        QCOMPARE(panel->getPagePosition(), -1);
        // A new album: both pages again, no page activated.
        panel->resetPagePosition();
        QCOMPARE(panel->getPagePosition(), 0);
        QVERIFY(on("otlBtnCenterPage"));
        QVERIFY(!on("otlBtnLeftPage"));
        // Still the three entries from before: neither the ignored request nor the reset has told
        // the host about a position.
        QCOMPARE(host->rightPos.size(), std::size_t(3));
    }

    // ---- Flipping the composition ----

    void flipAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("flips");
        QTest::newRow("yes") << platform::Alert::DefaultReturn << 1;
        QTest::newRow("no changes nothing") << platform::Alert::AlternateReturn << 0;
    }

    void flipAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(int, flips);
        // Content is set before the start, because the flip button takes its first state from the
        // page during initialization.
        host->content = true;
        start();
        QVERIFY(enabled("otl_BTN_FLIPTEMPLATES"));
        platform::AlertTestHook alerts(answer);
        QTest::mouseClick(panel->button(QStringLiteral("otl_BTN_FLIPTEMPLATES")), Qt::LeftButton);
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records().front().request.textKey, QStringLiteral("IDS_FLIP_TEMPLATES"));
        QCOMPARE(alerts.records().front().request.style, platform::AlertStyle::Question);
        QCOMPARE(alerts.records().front().defaultButton, QStringLiteral("Yes"));
        // The counter proves the order: after No the flip has not been carried out, so the
        // question precedes it.
        QCOMPARE(host->flips, flips);
    }

    void flipFollowsThePage_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("content");
        QTest::addColumn<bool>("flipEnabled");
        QTest::newRow("no page") << false << false << false;
        QTest::newRow("empty page") << true << false << false;
        QTest::newRow("page with objects or a filled background") << true << true << true;
    }

    void flipFollowsThePage()
    {
        QFETCH(bool, open);
        QFETCH(bool, content);
        QFETCH(bool, flipEnabled);
        host->open = open;
        host->content = content;
        start();
        QCOMPARE(enabled("otl_BTN_FLIPTEMPLATES"), flipEnabled);
        // The page tells the panel while it opens, before it is the current page.
        panel->setFlipButtonEnabled(true);
        // The page's word overrides what the host reports, so the button is on even in the rows
        // where the host has no page or an empty one.
        QVERIFY(enabled("otl_BTN_FLIPTEMPLATES"));
        platform::AlertTestHook alerts;
        panel->onFlipPageCompostion();
        // The command asks the host once more whether a page is open. With no page nothing is
        // flipped although the button is on; an empty open page is still flipped, since the
        // content decides only the button's first state.
        QCOMPARE(host->flips, open ? 1 : 0);
    }

    // ---- Background fill ----

    void backgroundFillIsOneUndoStep()
    {
        jorv::test::photocmd::PhotoPage page(600, 400);
        CCanvasData& canvas = *page.document->getCanvasData();
        canvas.setPatternTypeForFill(0);
        // Stands in for the colour dialog: it edits the offered data in place, and its return
        // value is the user's OK or Cancel.
        host->fillAnswer = [](ClrPicker& data) {
            data.m_BrushType = kBrushRectGradient;
            data.m_bToCenter = 1;
            data.m_StartColor = platform::Color(1, 1, 0, 1);
            data.m_EndColor = platform::Color(0, 0, 1, 1);
            return true;
        };
        start();
        QVERIFY(enabled("otl_BTN_BG"));
        panel->button(QStringLiteral("otl_BTN_BG"))->click();
        QCOMPARE(host->fillTitles.size(), 1);
        QCOMPARE(host->fillTitles.front(), QStringLiteral("Fill Background"));
        // A solid background without a colour is offered as white.
        QCOMPARE(host->offers.front().data.m_BrushType, int(kBrushSolid));
        QCOMPARE(host->offers.front().data.m_StartColor.red, 1.0f);
        QCOMPARE(host->offers.front().data.m_StartColor.blue, 1.0f);
        QCOMPARE(host->offers.front().hide, 2);
        // The fill type was set to 0 at the top of the test and is 1 once the gradient has been
        // applied.
        QCOMPARE(canvas.getCanvasFillType(), 1);
        QCOMPARE(canvas.getCanvasGradientFillMode(), 9006);
        // Brush type, direction and both colours change together, yet a single undo must take all
        // of them back.
        QCOMPARE(page.undoSteps(), 1);
    }

    void aCancelledBackgroundFillChangesNothing()
    {
        jorv::test::photocmd::PhotoPage page(600, 400);
        CCanvasData& canvas = *page.document->getCanvasData();
        canvas.setPatternTypeForFill(0);
        canvas.setPatternArgumentForFill(platform::Color(0, 1, 0, 1));
        // The data is changed to red before the cancel is returned. The page must stay green, so
        // the dialog's edits may reach the canvas only after an OK.
        host->fillAnswer = [](ClrPicker& data) {
            data.m_BrushType = kBrushSolid;
            data.m_StartColor = platform::Color(1, 0, 0, 1);
            return false;
        };
        start();
        panel->LaunchColorPicker();
        QCOMPARE(host->fillTitles.size(), 1);
        QCOMPARE(canvas.getCanvasSolidColor()->green, 1.0f);
        QCOMPARE(canvas.getCanvasSolidColor()->red, 0.0f);
        // A cancel must not leave an empty step in the undo history either.
        QCOMPARE(page.undoSteps(), 0);
    }

    void theMenuOffersOnlyTheCommandsThePanelCarries()
    {
        start();
        QVERIFY(panel->offersCommand(QStringLiteral("addTemplateToFavourite:")));
        QVERIFY(panel->offersCommand(QStringLiteral("flipTemplates:")));
        QVERIFY(panel->offersCommand(QStringLiteral("appendPage:")));
        QVERIFY(panel->offersCommand(QStringLiteral("replacePage:")));
        QVERIFY(panel->offersCommand(QStringLiteral("fillBackground:")));
        // Importing needs the open-album dialog that imports the pages.
        QVERIFY(!panel->offersCommand(QStringLiteral("importPages:")));
        // Changed while the panel is running: the answer has to follow the host's current state
        // and not one remembered from the start.
        host->importDialog = true;
        QVERIFY(panel->offersCommand(QStringLiteral("importPages:")));
    }

    // ---- Blank page ----

    void aBlankPageWithoutAnAlbumOffersToStartOne_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("albums");
        QTest::newRow("yes") << int(platform::Alert::DefaultReturn) << 1;
        QTest::newRow("no") << int(platform::Alert::AlternateReturn) << 0;
    }
    // The button stays on without an album, because it is the way to start one. Yes starts an
    // album and nothing more: no page is added and nothing is saved, whichever answer is given.
    void aBlankPageWithoutAnAlbumOffersToStartOne()
    {
        QFETCH(int, answer);
        QFETCH(int, albums);
        host->albumIsOpen = false;
        host->open = false;
        start();
        platform::AlertTestHook alerts(answer);
        QVERIFY(panel->button(QStringLiteral("otl_BTN_BLANKPAGE"))->isEnabled());
        panel->button(QStringLiteral("otl_BTN_BLANKPAGE"))->click();
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records().front().request.textKey, QStringLiteral("IDS_CREATE_LBM"));
        QCOMPARE(host->newAlbums, albums);
        QVERIFY(host->newPages.isEmpty());
        QCOMPARE(host->saves, 0);
    }

    void aBlankPageWithAnAlbumIsAddedAfterSavingTheCurrentOne()
    {
        start();
        panel->onBlankPgClk();
        QCOMPARE(host->saves, 1);
        // Exactly one page is requested, with an empty name in place of a template file.
        QCOMPARE(host->newPages, QStringList{QString()});
        QCOMPARE(host->newAlbums, 0);
    }

    // ---- Importing pages ----

    void importingRunsTheDialogOnlyWithAnAlbum_data()
    {
        QTest::addColumn<bool>("album");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("imports");
        QTest::addColumn<int>("saves");
        // The page is saved before the import (unless Shift is held) and after it.
        QTest::newRow("album and dialog") << true << true << false << 1 << 2;
        QTest::newRow("shift held") << true << true << true << 1 << 1;
        QTest::newRow("no dialog") << true << false << false << 0 << 2;
        QTest::newRow("no album") << false << true << false << 0 << 2;
    }
    void importingRunsTheDialogOnlyWithAnAlbum()
    {
        QFETCH(bool, album);
        QFETCH(bool, dialog);
        QFETCH(bool, shift);
        QFETCH(int, imports);
        QFETCH(int, saves);
        host->albumIsOpen = album;
        host->importDialog = dialog;
        host->shift = shift;
        start();
        QCOMPARE(panel->button(QStringLiteral("otl_BTN_IMPORT"))->isEnabled(), album && dialog);
        // The handler is called directly because the button is off in two of the rows and a click
        // would not reach it.
        panel->onImportPgClk();
        QCOMPARE(host->imports, imports);
        QCOMPARE(host->saves, saves);
    }

    // ---- The big window ----

    void theBigWindowAndBackKeepTheModeAndTemplate()
    {
        writeFile(fav(QStringLiteral("Garden/Roses.xtp")), "x");
        favouritesWith({"Garden"});
        // The switch to the big window stays off until a big window has been handed to the panel.
        QVERIFY(!enabled("otl_BTN_BIGTEMPLATEGALLERY"));
        QWidget bigWindow;
        auto big = std::make_unique<jorv::test::FakeBigTemplate>();
        big->shownWindow = &bigWindow;
        panel->setBigTemplate(std::move(big));
        QVERIFY(enabled("otl_BTN_BIGTEMPLATEGALLERY"));
        panel->onClickTemplate(1, fav(QStringLiteral("Garden/Roses.xtp")));
        panel->onShowBigTemplate();
        // The type is 1 while the big window is in use and 0 for the small panel. Going there and
        // back must change neither the mode nor the chosen file.
        QCOMPARE(panel->iTemplateType(), 1);
        panel->onShowSmallTemplate();
        QCOMPARE(panel->iTemplateType(), 0);
        QCOMPARE(panel->nMode(), 0);
        QVERIFY(on("otl_BTN_FAVOURITES"));
        QCOMPARE(panel->fileName(), fav(QStringLiteral("Garden/Roses.xtp")));
    }

    void theQualityIndicatorShowsOneImage()
    {
        start();
        // A child widget counts as visible only while its window is shown; without this line every
        // label would be hidden and the count 0.
        panel->window()->show();
        // Level 0 and level 9, which lies beyond the five numbered images, must also show exactly
        // one image. The levels run one after the other on the same panel, so each call has to
        // hide the image of the previous one.
        for (int level : {3, 0, 5, 9}) {
            panel->showQualityIndicator(level);
            int shown = 0;
            for (const char* name : {"otl_PQI_DISABLE", "otl_PQI_1", "otl_PQI_2", "otl_PQI_3",
                                     "otl_PQI_4", "otl_PQI_5"})
                shown += panel->window()->findChild<QLabel*>(name)->isVisible() ? 1 : 0;
            QCOMPARE(shown, 1);
        }
    }

    // ---- The big window ----

    // The small panel and its big window over the same host and name answers.
    QUBTemplateController& startBig()
    {
        // The small panel has to exist first, because the big window's constructor takes a
        // reference to it.
        start();
        auto made = std::make_unique<QUBBigTemplateController>(
            host, nullptr, std::make_unique<ScriptedNameDialog>(&names, &dialogTitles), *panel);
        // The reference is taken before ownership moves to the small panel. Moving the pointer
        // does not move the object, so the reference holds, as does the returned one, until the
        // small panel is destroyed.
        QUBBigTemplateController& big = *made;
        panel->setBigTemplate(std::move(made));
        big.initializeDialog();
        return big.templates();
    }

    void theBigWindowStartsOnTheTemplates()
    {
        writeFile(tmpl(QStringLiteral("Layouts/One.xtp")), "t");
        QDir().mkpath(fav(QStringLiteral("Mine")));
        // The stored mode applies to the small panel only: it opens on the favourites while the
        // big window opens on the templates.
        host->lastSel[QStringLiteral("LastSelMode")] = 0;
        QUBTemplateController& big = startBig();
        QVERIFY(big.isBigForm());
        QCOMPARE(panel->nMode(), 0);
        QCOMPARE(big.nMode(), 1);
        QCOMPARE(popupItems(*big.categoryPopup()), QStringList{QStringLiteral("Layouts")});
        QCOMPARE(big.button(QStringLiteral("otl_BTN_TEMPLATES"))->state(), 1);
        QCOMPARE(big.button(QStringLiteral("otl_BTN_FAVOURITES"))->state(), 0);
        for (const char* field : {"otl_BTN_ADDTOFAVOURITES", "otl_BTN_IMPORT", "otl_BTN_BG",
                                  "otl_BTN_FLIPTEMPLATES", "otl_BTN_REPLACE", "otl_BTN_APPEND"})
            QVERIFY2(!big.button(QString::fromLatin1(field))->isEnabled(), field);
        QVERIFY(big.button(QStringLiteral("otl_BTN_BLANKPAGE"))->isEnabled());
        // The big window has no page-position buttons of its own, and the small panel's switch
        // to it is on.
        QVERIFY(!big.button(QStringLiteral("otlBtnLeftPage")));
        QVERIFY(enabled("otl_BTN_BIGTEMPLATEGALLERY"));
        QTRY_COMPARE(big.thumbListControl()->getTotalCount(), 1);
        // The page view takes a drag from either list for a template.
        QVERIFY(panel->isDragSource(big.thumbListControl()->getThumbnailMatrix()));
        QVERIFY(panel->isDragSource(panel->thumbListControl()));
        QVERIFY(!panel->isDragSource(big.categoryPopup()));
    }

    void deselectingKeepsTheFileButDisablesAppendAndReplace_data()
    {
        QTest::addColumn<bool>("pageOpen");
        QTest::newRow("page open") << true;
        QTest::newRow("no page") << false;
    }
    void deselectingKeepsTheFileButDisablesAppendAndReplace()
    {
        QFETCH(bool, pageOpen);
        writeFile(tmpl(QStringLiteral("Layouts/One.xtp")), "t");
        host->open = pageOpen;
        QUBTemplateController& big = startBig();
        thumbctrl::QUBThumbListCtrl& list = *big.thumbListControl();
        QTRY_COMPARE(list.getTotalCount(), 1);
        list.selectItem(0, 0, true);
        // Selecting a thumbnail stores its path whether or not a page is open. The two buttons
        // also need the page, so they follow the row.
        QCOMPARE(big.fileName(), tmpl(QStringLiteral("Layouts/One.xtp")));
        QCOMPARE(big.button(QStringLiteral("otl_BTN_APPEND"))->isEnabled(), pageOpen);
        QCOMPARE(big.button(QStringLiteral("otl_BTN_REPLACE"))->isEnabled(), pageOpen);
        // Deselecting turns the buttons off even with a page open, although the file name stays.
        // The name alone must therefore not be read as "a template is selected".
        list.deSelectSingleItem(0);
        QCOMPARE(big.fileName(), tmpl(QStringLiteral("Layouts/One.xtp")));
        QVERIFY(!big.button(QStringLiteral("otl_BTN_APPEND"))->isEnabled());
        QVERIFY(!big.button(QStringLiteral("otl_BTN_REPLACE"))->isEnabled());
    }

    void aRightClickOnEmptyFavouritesSpaceOffersOnlyPaste()
    {
        writeFile(fav(QStringLiteral("Mine/One.xtp")), "f");
        QUBTemplateController& big = startBig();
        big.onFavouritesClk();
        QCOMPARE(big.nMode(), 0);
        QCOMPARE(host->lastSel.value(QStringLiteral("LastSelMode")).toInt(), 0);
        const QList<QAction*> items = big.favouritesMenu()->actions();
        QCOMPARE(items.size(), 3);
        big.onRightClicked(-1, QString());
        for (QAction* item : items)
            QVERIFY2(!item->isEnabled(), qPrintable(item->text()));
        // After a copy, Paste alone is offered on empty space.
        big.onRightClicked(0, fav(QStringLiteral("Mine/One.xtp")));
        big.copyTemplateFile();
        // The copied name is kept in the host that both windows share, and not in the window that
        // made the copy.
        QCOMPARE(host->copyFileName(), fav(QStringLiteral("Mine/One.xtp")));
        big.onRightClicked(-1, QString());
        QVERIFY(!items[0]->isEnabled());
        QVERIFY(!items[1]->isEnabled());
        QVERIFY(items[2]->isEnabled());
    }

    void theBigWindowTakesTheSmallPanelsChoiceAndHandsItBack()
    {
        writeFile(fav(QStringLiteral("Mine/One.xtp")), "f");
        writeFile(tmpl(QStringLiteral("Layouts/One.xtp")), "t");
        QUBTemplateController& big = startBig();
        // Only the small panel switches to the favourites here; the big window is still on the
        // templates until onShowBigTemplate() hands it the mode and the file.
        panel->onFavouritesClk();
        thumbctrl::QUBThumbListCtrl& small = *panel->thumbListControl();
        QTRY_COMPARE(small.getTotalCount(), 1);
        small.selectItem(0, 0, true);
        panel->onShowBigTemplate();
        QCOMPARE(big.nMode(), 0);
        QCOMPARE(big.fileName(), fav(QStringLiteral("Mine/One.xtp")));
        QCOMPARE(popupItems(*big.categoryPopup()).front(), QStringLiteral("Mine"));
        QCOMPARE(panel->iTemplateType(), 1);
        // The big window's Templates button, then its switch back to the small panel.
        big.button(QStringLiteral("otl_BTN_TEMPLATES"))->click();
        QCOMPARE(big.nMode(), 1);
        // A change of collection in the big window stays there at first. The small panel takes it
        // over on the way back, when its mode becomes 1 and its pop-up lists the templates.
        QCOMPARE(panel->nMode(), 0);
        big.button(QStringLiteral("otl_BTN_SMALLTEMPLATEGALLERY"))->click();
        QCOMPARE(panel->iTemplateType(), 0);
        QCOMPARE(panel->nMode(), 1);
        QCOMPARE(popupItems(popup()), QStringList{QStringLiteral("Layouts")});
    }
};

// The Q_OBJECT class is defined in a source file and not in a header, so its generated moc code
// has to be included after the class.
JORV_QTEST_MAIN(TemplatePanelTest)
#include "TemplatePanelTest.moc"
