// The new-album dialog driven with the pointer: the format chooser's grid and groups, the
// placeholder format, the cover types and the album type they give (page counts, cover styles
// with the style's picture, the drawer), Back, the missing page count, and OK making the album.
#include "albumsetup/DlgAlbumPageController.h"
#include "albumsetup/QUBSelectFormatButton.h"

#include "../ConfigFixture.h"
#include "TestEnvironment.h"
#include "fakes/AlbumsetupFakes.h"

#include "QUBArchiving/CAlbumManager.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"
#include "platform/Places.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QtTest/QTest>

#include <memory>

namespace {

using albumtest::Values;

// The photobook flag decides the group the chooser lists the record under: "Pocket", made with
// false, turns up after a click on m_btnPhotobookOnPepr and the others after m_btnPhotobook.
// FORMAT_NAME is also the key that cover types and albums refer to, and the accessible name
// clickFormat searches for.
Values dialogFormat(const QString& name, bool photobook = true)
{
    return {{"PHOTOBOOK_TYPE", photobook ? "photobook" : "print"},
            {"FORMAT_NAME", name},
            {"MOUSE_PATH", "MO_Format_" + name + "_over.png"},
            {"PHOTOBOOK_DESC", name + " description"}};
}

// The priority decides the order of the buttons, the lower number first: with Soft at 2 and Hard
// at 1, Hard comes out on the left.
Values dialogCoverType(const QString& name, const QString& format, int priority)
{
    return {{"Cover_Type_Name", name},
            {"FORMAT_NAME", format},
            {"MAIN_PATH", "M_CoverType_" + name + ".png"},
            {"MOUSE_PATH", "MO_CoverType_" + name + ".png"},
            {"Selected_Image", "S_CoverType_" + name + ".png"},
            {"PRIORITY", QString::number(priority)}};
}

// An album is found through the pair of format and cover type, so both must repeat the names given
// to dialogFormat and dialogCoverType. The page list runs in step with SpineWidth: for "20,42*,60"
// and "8,12,16", 42 pages have a spine of 12. The star marks the count chosen at first and is not
// shown in the pop-up.
Values dialogAlbum(const QString& name, const QString& format, const QString& coverType,
                   const QString& pages)
{
    return {{"KEY", name + "-key"},
            {"Album-Description", name},
            {"Units", "0"},
            {"DPI", "300"},
            {"BindWidth", "10"},
            {"PageWidth", "600"},
            {"PageHeight", "400"},
            {"CoverPageWidth", "610"},
            {"CoverPAgeHeight", "420"},
            {"PageSafeAreaLeftRight", "20"},
            {"PageSafeAreaTopBottom", "20"},
            {"NoOfPage", pages},
            {"SpineWidth", "8,12,16"},
            {"CoverType", coverType},
            {"CoverStyle", "A=1;Black linen|A=2;Red linen|A=3;Blue leather"},
            {"StartPage", "1"},
            {"AlbumRepresentation", "0"},
            {"FormatOfAlbum", format}};
}

// Seven photo-book formats (the last the placeholder) and one other; Square has two cover types
// listed against their priority order, Wide one without an album type.
albumtest::ConfigFixture dialogConfig()
{
    albumtest::ConfigFixture fixture;
    // Has to equal the FORMAT_NAME of the "Soon" record below; that match is what makes the click
    // on it do nothing.
    fixture.placeholder = QStringLiteral("Soon");
    for (const char* name : {"Square", "Wide", "Tall", "Mini", "Maxi", "Flat"})
        fixture.formats << dialogFormat(QString::fromLatin1(name));
    fixture.formats << dialogFormat(QStringLiteral("Soon"));
    fixture.formats << dialogFormat(QStringLiteral("Pocket"), false);
    fixture.coverTypes = {
        dialogCoverType("Soft", "Square", 2), dialogCoverType("Hard", "Square", 1),
        dialogCoverType("Lay-flat", "Wide", 3), dialogCoverType("Booklet", "Pocket", 4)};
    // The soft album's list has no star, which makes its first entry, 24, the preselected one. The
    // keys are built from the names, so the first album's code is "Square hard-key".
    fixture.albums = {dialogAlbum("Square hard", "Square", "Hard", "20,42*,60"),
                      dialogAlbum("Square soft", "Square", "Soft", "24,36"),
                      dialogAlbum("Pocket booklet", "Pocket", "Booklet", "12")};
    // "Blue leather" is offered by the albums but has no record here, which gives the tests a
    // style without a picture. The records are matched by the text after the semicolon, "Black
    // linen" for "A=1;Black linen".
    fixture.coverStyles = {
        {{"Cover_Style_Name", "Black linen"}, {"Image_Path", "IM_CoverStyle_BlackLinen.png"}},
        {{"Cover_Style_Name", "Red linen"}, {"Image_Path", "IM_CoverStyle_RedLinen.png"}}};
    return fixture;
}

// Gives null when the dialog has no child of that type and object name. The accessors of the test
// class dereference the result at once, so a widget renamed in the dialog has to be renamed here
// too.
template <class T>
T* child(QWidget& dialog, const char* name)
{
    return dialog.findChild<T*>(QString::fromLatin1(name));
}

} // namespace

// The configuration is loaded once for the whole run, while the host, the album creation and the
// dialog are made anew before each test. The members are declared in the order they depend on each
// other, so destruction, which runs backwards, takes the dialog first and the configuration last.
class DlgAlbumPageTest : public QObject {
    Q_OBJECT

private:
    CConfigAlbumData m_config;
    jorv::test::FakeNewAlbumHost m_host;
    std::unique_ptr<albumsetup::NewAlbumCreation> m_creation;
    std::unique_ptr<DlgAlbumPageController> m_dialog;
    // The picture as it was saved, kept in memory to compare with what the dialog displays.
    QImage m_blackLinen;

    DlgAlbumPageController& dialog() { return *m_dialog; }

    // Finds the button by its accessible name and stops after one click. QFAIL marks the test as
    // failed but returns from this helper only, so the calling test goes on to its next line.
    void clickFormat(const QString& name)
    {
        for (QUBSelectFormatButton* button : dialog().formatButtons())
            if (button->accessibleName() == name) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        QFAIL(qPrintable("no format button " + name));
    }

    // Needs a format clicked beforehand, because the buttons searched are those of the chosen
    // format's cover types. As in clickFormat, a failure here does not end the calling test.
    void clickCoverType(const QString& name)
    {
        for (QUBSelectFormatButton* button : dialog().coverTypeButtons())
            if (button->accessibleName() == name) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        QFAIL(qPrintable("no cover type button " + name));
    }

    QComboBox& pages() { return *child<QComboBox>(dialog(), "m_popNoOfPages"); }
    QComboBox& styles() { return *child<QComboBox>(dialog(), "m_popCoverStyle"); }
    QUBuBitmapButton& okButton() { return *child<QUBuBitmapButton>(dialog(), "m_btnOK"); }
    // The title is the Album-Description of the album matching the choice, and it is empty when no
    // album matches.
    QString albumTypeTitle() { return child<QGroupBox>(dialog(), "albumType")->title(); }

    static QStringList items(const QComboBox& box)
    {
        QStringList list;
        for (int i = 0; i < box.count(); ++i)
            list << box.itemText(i);
        return list;
    }

private slots:
    void initTestCase()
    {
        m_config = dialogConfig().load();
        // The cover style's picture lies where a configuration update puts its pictures.
        const QString styles = platform::Places::path(platform::Place::AlbumConfiguration)
            + QStringLiteral("/CoverStyleIcon");
        QVERIFY(QDir().mkpath(styles));
        // One solid colour in a PNG, which loses nothing, lets the shown picture be compared pixel
        // for pixel. The record's "IM_CoverStyle_BlackLinen.png" is found under the shorter name
        // "BlackLinen.png" used in the save below.
        m_blackLinen = QImage(16, 16, QImage::Format_RGB32);
        m_blackLinen.fill(QColor(20, 20, 20));
        QVERIFY(m_blackLinen.save(styles + QStringLiteral("/BlackLinen.png")));
    }

    // The order matters: the creation is built on the host, the host then gets the pointer back to
    // it, and the dialog takes both the configuration and the creation. The content is initialised
    // before the window is shown.
    void init()
    {
        // A new fake drops the album, pages and profile values recorded by the test before.
        // okMakesTheAlbumOfTheChoice relies on this when it expects an album count of exactly 1.
        m_host = jorv::test::FakeNewAlbumHost();
        m_creation = std::make_unique<albumsetup::NewAlbumCreation>(m_config, m_host);
        m_host.creation = m_creation.get();
        m_dialog = std::make_unique<DlgAlbumPageController>(m_config, *m_creation,
                                                            albumsetup::AlbumPageDialogHost());
        dialog().initializeDialog();
        dialog().show();
        // The tests click at real positions and read geometry, so they must not start before the
        // window is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog()));
    }

    // The dialog goes before init replaces the host and the creation it was built on.
    void cleanup() { m_dialog.reset(); }

    void sevenFormatsIn700PointsMakeThreeRowsOfThree()
    {
        // The width has to be set before the view is built, since the number of columns follows
        // from it. Buttons of 220 points stand 223 apart, so the third column starts at 479 and
        // ends at 699; a fourth would start at 702, beyond the 700 available.
        dialog().setFormatViewportWidth(700);
        dialog().createFormatView();
        const QList<QUBSelectFormatButton*> buttons = dialog().formatButtons();
        QCOMPARE(buttons.size(), 7);
        // The sets keep distinct positions only: seven buttons in rows of 3, 3 and 1 leave three
        // values of y and three of x.
        QSet<int> rows, columns;
        for (QUBSelectFormatButton* button : buttons) {
            rows.insert(button->y());
            columns.insert(button->x());
            QCOMPARE(button->size(), QSize(220, 220));
        }
        QCOMPARE(rows.size(), 3);
        QCOMPARE(columns, (QSet<int>{33, 256, 479}));
        QVERIFY(dialog().formatView()->height() >= 3 * 223 + 3);
        // The first format sits at the top left (a row's pitch below the document's top edge in
        // the chooser's geometry, so 3 points from the top on screen), in tag order.
        QCOMPARE(buttons.first()->pos(), QPoint(33, 3));
    }

    void theGroupsShowTheirOwnFormats()
    {
        QCOMPARE(dialog().formatButtons().size(), 7);
        // The clicks are followed by QTRY_COMPARE, which keeps checking for a while, so the
        // exchange of the buttons need not be finished when the click returns.
        QTest::mouseClick(child<QWidget>(dialog(), "m_btnPhotobookOnPepr"), Qt::LeftButton);
        QTRY_COMPARE(dialog().formatButtons().size(), 1);
        QCOMPARE(dialog().formatButtons().first()->accessibleName(), QStringLiteral("Pocket"));
        QTest::mouseClick(child<QWidget>(dialog(), "m_btnPhotobook"), Qt::LeftButton);
        QTRY_COMPARE(dialog().formatButtons().size(), 7);
    }

    void thePlaceholderFormatDoesNothing()
    {
        clickFormat(QStringLiteral("Soon"));
        // A real format would have led to the cover type page; staying here with the controls
        // disabled shows that the click was ignored.
        QVERIFY(dialog().onFormatPage());
        QVERIFY(!pages().isEnabled());
        QVERIFY(!styles().isEnabled());
        QVERIFY(!okButton().isEnabled());
    }

    void aFormatShowsItsCoverTypesInPriorityOrder()
    {
        clickFormat(QStringLiteral("Square"));
        QVERIFY(dialog().onCoverTypePage());
        QCOMPARE(dialog().windowTitle(), QStringLiteral("Select a Cover Type"));
        const QList<QUBSelectFormatButton*> types = dialog().coverTypeButtons();
        QCOMPARE(types.size(), 2);
        QCOMPARE(types[0]->accessibleName(), QStringLiteral("Hard"));
        QCOMPARE(types[1]->accessibleName(), QStringLiteral("Soft"));
        QCOMPARE(types[0]->size(), QSize(185, 185));
        // The pitch is the button's 185 points plus a gap of 6.
        QCOMPARE(types[1]->x() - types[0]->x(), 191);
    }

    void pageCountsOfferEveryEntryAndPreselect42()
    {
        clickFormat(QStringLiteral("Square"));
        clickCoverType(QStringLiteral("Hard"));
        QCOMPARE(items(pages()), (QStringList{"20", "42", "60"}));
        // 42 is the starred entry and not the first, so the preselection cannot come from the
        // pop-up's default. The drawer's labels are filled even though the drawer is still closed.
        QCOMPARE(pages().currentText(), QStringLiteral("42"));
        QCOMPARE(albumTypeTitle(), QStringLiteral("Square hard"));
        // The spine of the page count shown in the drawer.
        QCOMPARE(child<QLabel>(dialog(), "otlTxtCPSW")->text(), QStringLiteral("12"));
        // Changing to another cover type replaces the entries instead of adding to them, and
        // without a star the first one is current.
        clickCoverType(QStringLiteral("Soft"));
        QCOMPARE(items(pages()), (QStringList{"24", "36"}));
        QCOMPARE(pages().currentText(), QStringLiteral("24"));
    }

    void coverStylesFillThePopUpAndShowTheFirstPicture()
    {
        clickFormat(QStringLiteral("Square"));
        clickCoverType(QStringLiteral("Hard"));
        QCOMPARE(items(styles()), (QStringList{"Black linen", "Red linen", "Blue leather"}));
        QCOMPARE(styles().currentIndex(), 0);
        auto* picture = child<QLabel>(dialog(), "coverStyleView");
        QVERIFY(picture->isVisible());
        // Both sides are brought to RGB32 first, because images of different pixel formats may
        // compare as different even where they look the same.
        QCOMPARE(picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32), m_blackLinen);
        // A style without a picture record shows none.
        styles().setCurrentIndex(2);
        // Setting the index from code does not emit the activated signal of QComboBox, so the
        // redraw is asked for directly.
        dialog().drawCoverStyleImage();
        QVERIFY(picture->pixmap().isNull());
    }

    // The counter goes up when the album type is shown anew: Hard gives 1, Hard again leaves it at
    // 1, then Soft and Hard make it 3. The page count tells the same story: the user's 60 survives
    // the repeated click, and a real change brings back the preselected 42.
    void theSameCoverTypeTwiceRebuildsNothing()
    {
        clickFormat(QStringLiteral("Square"));
        clickCoverType(QStringLiteral("Hard"));
        QCOMPARE(dialog().albumTypeShownCount(), 1);
        pages().setCurrentIndex(2);
        clickCoverType(QStringLiteral("Hard"));
        QCOMPARE(dialog().albumTypeShownCount(), 1);
        QCOMPARE(pages().currentText(), QStringLiteral("60"));
        clickCoverType(QStringLiteral("Soft"));
        clickCoverType(QStringLiteral("Hard"));
        QCOMPARE(dialog().albumTypeShownCount(), 3);
        QCOMPARE(pages().currentText(), QStringLiteral("42"));
    }

    void noPageCountAsksForOne()
    {
        // The hook has to be in place before the click on OK, since it is what answers and records
        // the alert.
        platform::AlertTestHook alerts;
        clickFormat(QStringLiteral("Wide"));
        clickCoverType(QStringLiteral("Lay-flat"));
        QVERIFY(albumTypeTitle().isEmpty());
        QCOMPARE(pages().count(), 0);
        // Wide with Lay-flat has no album in the fixture, so there is no page count to take. OK
        // then raises the alert, and the dialog stays open so that the user can choose again.
        QTest::mouseClick(&okButton(), Qt::LeftButton);
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records().front().request.textKey, QStringLiteral("Enter No Of Pages"));
        QCOMPARE(alerts.records().front().request.titleKey, QStringLiteral("Error"));
        QVERIFY(dialog().isVisible());
        QVERIFY(m_host.album() == nullptr);
    }

    void backShowsOnlyTheNewChoiceAfterwards()
    {
        // A complete choice is made first, so that there are page counts, styles and drawer labels
        // left over for the later checks to find missing.
        clickFormat(QStringLiteral("Square"));
        clickCoverType(QStringLiteral("Hard"));
        QTest::mouseClick(child<QWidget>(dialog(), "m_btnBack"), Qt::LeftButton);
        QVERIFY(dialog().onFormatPage());
        QCOMPARE(dialog().windowTitle(), QStringLiteral("Select a Format"));
        // Choosing the format is enough to empty the album's details; no cover type of Wide has
        // been clicked yet.
        clickFormat(QStringLiteral("Wide"));
        QVERIFY(albumTypeTitle().isEmpty());
        QCOMPARE(pages().count(), 0);
        QCOMPARE(styles().count(), 0);
        QVERIFY(child<QLabel>(dialog(), "otlTxtWidth")->text().isEmpty());
    }

    void showAllSlidesTheDrawerOutAndBack()
    {
        clickFormat(QStringLiteral("Square"));
        clickCoverType(QStringLiteral("Hard"));
        QTest::mouseClick(child<QWidget>(dialog(), "m_btnShowAll"), Qt::LeftButton);
        // The drawer slides, so its state is polled instead of read once after the click.
        QTRY_COMPARE(dialog().drawerState(), DlgAlbumPageController::DrawerState::Open);
        QWidget* drawer = dialog().pageDrawer();
        QVERIFY(drawer->isVisible());
        QCOMPARE(drawer->size(), QSize(200, 250));
        QVERIFY(drawer->geometry().top() > dialog().geometry().top());
        // The values come from the Square hard record: PageWidth 600, with Units "0" displayed as
        // "Pixel".
        QCOMPARE(child<QLabel>(dialog(), "otlTxtWidth")->text(), QStringLiteral("600"));
        QCOMPARE(child<QLabel>(dialog(), "otlTxtUnit")->text(), QStringLiteral("Pixel"));
        QTest::mouseClick(child<QWidget>(dialog(), "m_btnShowAll"), Qt::LeftButton);
        QTRY_COMPARE(dialog().drawerState(), DlgAlbumPageController::DrawerState::Closed);
        QVERIFY(!drawer->isVisible());
    }

    // The offscreen screen is 1440 x 900: a dialog low on it has no room below for the drawer
    // until it rises.
    void theDrawerStaysOnTheScreen_data()
    {
        QTest::addColumn<int>("fromBottom");
        QTest::addColumn<int>("rise");
        // The drawer needs 250 points below the window, and the window rises by what is missing:
        // 250 - 100 = 150 in the second row, and the full 250 when nothing is free.
        QTest::addRow("room below") << 400 << 0;
        QTest::addRow("the window rises") << 100 << 150;
        QTest::addRow("from the screen's foot") << 0 << 250;
    }

    void theDrawerStaysOnTheScreen()
    {
        QFETCH(int, fromBottom);
        QFETCH(int, rise);
        const QRect screen = dialog().screen()->availableGeometry();
        clickFormat(QStringLiteral("Square"));
        clickCoverType(QStringLiteral("Hard"));
        // The window's lower edge fromBottom above the screen's.
        const int top = screen.bottom() + 1 - fromBottom - dialog().frameGeometry().height();
        dialog().move(100, top);
        // Waits until the window system has carried out the move; otherwise the rise would be
        // measured from the old position. The + 1 in the computation of top is there because
        // QRect::bottom() is the last row inside the rectangle, 899 for a screen 900 high.
        QTRY_COMPARE(dialog().frameGeometry().top(), top);
        QTest::mouseClick(child<QWidget>(dialog(), "m_btnShowAll"), Qt::LeftButton);
        QTRY_COMPARE(dialog().drawerState(), DlgAlbumPageController::DrawerState::Open);
        const QRect drawer = dialog().pageDrawer()->frameGeometry();
        const QRect window = dialog().frameGeometry();
        QVERIFY(screen.contains(drawer));
        QCOMPARE(drawer.size(), QSize(200, 250));
        // Below the window, the window raised just enough.
        QCOMPARE(window.top(), top - rise);
        // The drawer starts on the first row under the window's frame, 10 points in from its left
        // edge.
        QCOMPARE(drawer.topLeft(), QPoint(window.left() + 10, window.bottom() + 1));
    }

    void okMakesTheAlbumOfTheChoice()
    {
        // init has already shown the dialog; runModal is to bring it up itself.
        dialog().hide();
        // The dialog runs modally: the user's clicks come from inside its loop.
        QTimer::singleShot(0, this, [this] {
            clickFormat(QStringLiteral("Square"));
            clickCoverType(QStringLiteral("Hard"));
            // The choices differ from the preselected 42 pages and first style, so the album
            // checked below can only have got 20 pages and red linen from the user's selection.
            pages().setCurrentIndex(0);
            styles().setCurrentIndex(1);
            QVERIFY(okButton().isEnabled());
            QTest::mouseClick(&okButton(), Qt::LeftButton);
        });
        // The result is 1 for OK; cancelling and Escape give 0 in the tests below.
        QCOMPARE(dialog().runModal(), 1);
        QVERIFY(!dialog().isVisible());
        CAlbumManager* album = m_host.album();
        QVERIFY(album != nullptr);
        QCOMPARE(album->noOfPages(), 20);
        QCOMPARE(album->getAlbumCode(), QStringLiteral("Square hard-key"));
        // The album keeps the whole entry with its "A=2;" part, although the pop-up shows just
        // "Red linen".
        QCOMPARE(album->getCoverPageStyle(), QStringLiteral("A=2;Red linen"));
        // 20 pages, first on the right, with cover: cover, 10 spreads and 2 single pages.
        QCOMPARE(int(m_host.pages.size()), 12);
        QCOMPARE(m_host.lastAlbumName, album->getProjectName());
        QCOMPARE(m_host.profile.value(QStringLiteral("Dorvain/AlbumCount")), 1);
    }

    void cancelCreatesNothing()
    {
        dialog().hide();
        QTimer::singleShot(0, this, [this] {
            // The choice is complete before Cancel is clicked, so it is the cancelling that
            // prevents the album and not a missing selection.
            clickFormat(QStringLiteral("Square"));
            clickCoverType(QStringLiteral("Hard"));
            QTest::mouseClick(child<QWidget>(dialog(), "m_btnCancel"), Qt::LeftButton);
        });
        QCOMPARE(dialog().runModal(), 0);
        QVERIFY(m_host.album() == nullptr);
        QVERIFY(m_host.pages.empty());
    }

    void escapeEndsTheDialogAndItsDrawer()
    {
        dialog().hide();
        QTimer::singleShot(0, this, [this] {
            clickFormat(QStringLiteral("Square"));
            clickCoverType(QStringLiteral("Hard"));
            QTest::mouseClick(child<QWidget>(dialog(), "m_btnShowAll"), Qt::LeftButton);
            // Checked straight after the click, without waiting for the Open state, so Escape may
            // arrive while the drawer is still sliding. The drawer must end closed either way.
            QVERIFY(dialog().pageDrawer()->isVisible());
            QTest::keyClick(&dialog(), Qt::Key_Escape);
        });
        QCOMPARE(dialog().runModal(), 0);
        QVERIFY(!dialog().pageDrawer()->isVisible());
        QCOMPARE(dialog().drawerState(), DlgAlbumPageController::DrawerState::Closed);
        QVERIFY(m_host.album() == nullptr);
    }

    void projectNamesWithReservedCharactersAreRefused()
    {
        // A true result means that the name is refused. The slash and the trailing blank are the
        // reasons here; a blank inside the name, as in "Trip 2", is accepted.
        QVERIFY(DlgAlbumPageController::checkProjectNameForValidity(QStringLiteral("a/b")));
        QVERIFY(DlgAlbumPageController::checkProjectNameForValidity(QStringLiteral("trip ")));
        QVERIFY(!DlgAlbumPageController::checkProjectNameForValidity(QStringLiteral("Trip 2")));
    }
};

JORV_QTEST_MAIN(DlgAlbumPageTest)
#include "DlgAlbumPageTest.moc"
