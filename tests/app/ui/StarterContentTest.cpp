// A new user's designer with what it ships beside the programs (a fresh home, the starter content
// copied into its folder of the programs as the build lays it out): the gallery lists the shipped
// categories of cliparts, frames, masks and backgrounds with their pictures, the template panel
// its template categories with their templates, and a shipped template fills a page of a new
// album of each shipped format: its placeholders, frames and background found among what the
// designer ships, everything on the page, nothing asked.
#include "NewAlbumChooser.h"
#include "RealPagesFixture.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "gallery/QUBGallery.h"
#include "gallery/QUBGalleryController.h"
#include "gallery/QUBTemplateController.h"
#include "gallery/categories/CSelectableMatrix.h"
#include "gallery/categories/CuFolderListBox.h"

#include "QUBArchiving/CAlbumManager.h"
#include "effects/records/EffectPropertyIds.h"
#include "effects/services/IFillPattern.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintShape.h"
#include "pageview/document/QUBDocument.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include "platform/Alert.h"

#include <QComboBox>
#include <QDir>

using jorv::test::designerui::NewAlbumChooser;
using jorv::test::designerui::RealPagesFixture;

namespace {

// The sub-folders of a shipped folder beside the programs, in name order (as they are listed).
QStringList categoriesOf(const QString& folder)
{
    // The sort by name matters, since the tests compare these titles index by index with what the
    // panels list. A folder that does not exist gives an empty list, which both callers reject
    // before they compare anything.
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// The objects a template file lists: each object of the page's object list has one base element.
int objectsIn(const QString& templateFile)
{
    const QByteArray page = jorv::test::readAll(templateFile);
    // Counting starts at the object list, so a base element earlier in the file is not taken for
    // an object. Only opening tags match: a list of two objects gives 2. A file without a list
    // gives -1, which no object count can equal, so the comparison in the test fails instead of
    // passing on an empty page.
    const qsizetype list = page.indexOf("<Objects>");
    return list < 0 ? -1 : int(page.mid(list).count("<BaseObj>"));
}

// Both paths are made canonical, so a folder reached through a link still matches its real place.
// The added slash keeps a file in "Masks2" from counting as inside "Masks". The folder has to
// exist, since a missing one has an empty canonical path.
bool inside(const QString& path, const QString& folder)
{
    return QFileInfo::exists(path)
        && QFileInfo(path).canonicalFilePath().startsWith(QFileInfo(folder).canonicalFilePath()
                                                          + QLatin1Char('/'));
}

} // namespace

// Init and cleanup run around each data row, so every row works on a designer of its own and no
// album or selection carries over to the next.
class StarterContentTest : public QObject {
    Q_OBJECT

private:
    // Set only between init() and cleanup(); the helpers below dereference it, so they can be
    // called only from a running test.
    std::unique_ptr<RealPagesFixture> m_designer;

    QUBController& controller() { return m_designer->controller(); }
    QString programs() const { return m_designer->programs(); }
    QUBGalleryController& gallery()
    {
        // The parts are held by a more general type, while the test needs the concrete controller
        // for its buttons and its view. The cast result is dereferenced at once, so the part has
        // to be of this class.
        return *dynamic_cast<QUBGalleryController*>(controller().parts().gallery.get());
    }
    QUBGallery& galleryView() { return *dynamic_cast<QUBGallery*>(&gallery().dlgGallery()); }
    QUBTemplateController& templates()
    {
        return *dynamic_cast<QUBTemplateController*>(controller().parts().templates.get());
    }

    // Chooses the template category by its title, as the user does in the panel's pop-up.
    void chooseTemplateCategory(const QString& title)
    {
        QComboBox* popup = templates().categoryPopup();
        const int index = popup->findText(title);
        QVERIFY2(index >= 0, qPrintable(title));
        popup->setCurrentIndex(index);
        // QComboBox emits activated() only for a choice made by the user, not for
        // setCurrentIndex(), so the signal is sent by hand after the index is set. The comparison
        // that follows shows that the panel took the choice over.
        emit popup->activated(index);
        QCOMPARE(templates().getSelCatName(), title);
    }

    // The category list's item, clicked as the user clicks it.
    void clickCategory(CuFolderListBox& categories, int index)
    {
        CSelectableMatrix* matrix = categories.getCategoryListMatrix();
        // The rows are stacked from the top of the matrix, each one cell high, and the click goes
        // to the middle of the row. With cells 20 high, index 2 gives y = 50, inside the third row
        // of 40 to 59.
        const int row = int(matrix->cellSize().height());
        QTest::mouseClick(matrix, Qt::LeftButton, {}, QPoint(5, row * index + row / 2));
        QCOMPARE(categories.selectedItemIndex(), index);
    }

private slots:
    void init()
    {
        m_designer = std::make_unique<RealPagesFixture>();
        // The flag has to be set before startDesigner() for the start to see it. The shipped
        // configuration is linked in the callback handed to the start, not here.
        m_designer->withShippedContent = true;
        QVERIFY(m_designer->startDesigner(
            1, [this](QUBController&) { m_designer->linkShippedConfiguration(); }));
    }
    void cleanup() { m_designer.reset(); }

    void theGalleryListsTheShippedCategoriesAndPictures_data()
    {
        // The column names are the keys by which QFETCH finds the values, so they must stay the
        // same as the variable names in the test.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("folder");
        QTest::newRow("cliparts") << "btmParentButtonClipart"
                                  << "Brushes";
        QTest::newRow("frames") << "btmParentButtonBorder"
                                << "Borders";
        QTest::newRow("masks") << "btmParentButtonMask"
                               << "Masks";
        QTest::newRow("backgrounds") << "btmParentButtonTexture"
                                     << "Backgrounds";
    }
    void theGalleryListsTheShippedCategoriesAndPictures()
    {
        QFETCH(QString, button);
        QFETCH(QString, folder);
        const QString shipped = programs() + QLatin1Char('/') + folder;
        const QStringList expected = categoriesOf(shipped);
        QVERIFY(!expected.isEmpty());

        QTest::mouseClick(gallery().button(button), Qt::LeftButton);
        // The list is asked for only after the click has chosen the kind of content.
        auto* categories = qobject_cast<CuFolderListBox*>(galleryView().categoryList());
        QVERIFY(categories);
        // The gallery may list more than the shipped categories, but the shipped ones must come
        // first and in name order: with three folders, entries 0 to 2 are checked and later ones
        // are left alone.
        QVERIFY(categories->count() >= expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(categories->itemAtIndex(i), expected[i]);
            clickCategory(*categories, i);
            const QDir category(shipped + QLatin1Char('/') + expected[i]);
            const int pictures = int(
                category.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.png")}, QDir::Files)
                    .size());
            // The thumbnails need not be there as soon as the click returns, so the count is
            // polled until it matches or the wait runs out.
            QTRY_COMPARE(galleryView().thumbList()->getTotalCount(), pictures);
            // Another category could hold the same number of pictures, so the paths are checked as
            // well as the count.
            for (const QString& path : galleryView().itemPaths())
                QVERIFY2(inside(path, category.path()), qPrintable(path));
        }
    }

    void theTemplatePanelListsTheShippedTemplates()
    {
        const QString shipped = programs() + QStringLiteral("/Templates");
        const QStringList expected = categoriesOf(shipped);
        QVERIFY(!expected.isEmpty());
        QComboBox* popup = templates().categoryPopup();
        QStringList listed;
        for (int i = 0; i < popup->count(); ++i)
            listed << popup->itemText(i);
        // Unlike the gallery's list, the pop-up must match exactly: the same titles in the same
        // order and nothing besides.
        QCOMPARE(listed, expected);
        for (const QString& title : expected) {
            chooseTemplateCategory(title);
            const int files = int(QDir(shipped + QLatin1Char('/') + title)
                                      .entryList({QStringLiteral("*.xtp")}, QDir::Files)
                                      .size());
            // Without this check a category with no templates would pass, as zero files would
            // equal zero thumbnails.
            QVERIFY(files > 0);
            QTRY_COMPARE(templates().thumbListControl()->getTotalCount(), files);
        }
    }

    void aShippedTemplateFillsAPageOfEachFormat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("coverType");
        QTest::addColumn<QString>("pages");
        // This is an index into the album, as openPage() takes it, not a printed page number. The
        // single-page rows use index 1 and the spread rows index 2.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("name");
        QTest::newRow("square page") << "Square30"
                                     << "Hard cover"
                                     << "20" << 1 << "Square 30 x 30"
                                     << "One photo and a title.xtp";
        QTest::newRow("square spread") << "Square30"
                                       << "Soft cover"
                                       << "20" << 2 << "Square 30 x 30"
                                       << "Spread of four photos.xtp";
        QTest::newRow("landscape page") << "LandscapeA4"
                                        << "Hard cover A4"
                                        << "20" << 1 << "Landscape A4"
                                        << "Two photos.xtp";
        QTest::newRow("landscape spread") << "LandscapeA4"
                                          << "Lay-flat, no cover"
                                          << "20" << 2 << "Landscape A4"
                                          << "Panorama spread.xtp";
        QTest::newRow("portrait page") << "PortraitA4"
                                       << "Hard cover portrait"
                                       << "24" << 1 << "Portrait A4"
                                       << "Framed photo.xtp";
        QTest::newRow("pocket page") << "Pocket"
                                     << "Stapled booklet"
                                     << "12" << 1 << "Pocket 10 x 15"
                                     << "Snapshot.xtp";
    }
    void aShippedTemplateFillsAPageOfEachFormat()
    {
        QFETCH(QString, format);
        QFETCH(QString, coverType);
        QFETCH(QString, pages);
        QFETCH(int, page);
        QFETCH(QString, category);
        QFETCH(QString, name);
        const QString templateFile = programs() + QStringLiteral("/Templates/") + category
            + QLatin1Char('/') + name;
        // A renamed or missing template stops the test here, before an album is made.
        QVERIFY(QFileInfo::exists(templateFile));

        // The chooser is made before the command is triggered, so that it is in place to answer
        // the new-album dialog; okPressed then tells whether it did.
        NewAlbumChooser chooser(format, coverType, pages);
        QVERIFY(m_designer->trigger(QStringLiteral("newDocument:")));
        QVERIFY(chooser.okPressed);
        CAlbumManager* album = controller().album();
        QVERIFY(album);
        controller().openPage(page);
        // The page view is tested first, so the current view is not used before a page is shown.
        // Only then must its document be the page asked for.
        QTRY_VERIFY(m_designer->pageView()
                    && album->getIndex(controller().currentView()->qubDocument()) == page);
        auto* document = dynamic_cast<QUBDocument*>(controller().getActiveDoc());
        QVERIFY(document);
        // The page must start empty, so that the objects counted later come from the template
        // alone.
        QVERIFY(document->getObjects().empty());

        chooseTemplateCategory(category);
        thumbctrl::QUBThumbListCtrl& list = *templates().thumbListControl();
        QTRY_VERIFY(list.getTotalCount() > 0);
        // The template's position in the list is not known, so the entries are selected one at a
        // time until the panel names the wanted file. If none matches, the loop ends on the last
        // entry and the comparison below fails.
        for (int i = 0; i < list.getTotalCount() && templates().fileName() != templateFile; ++i) {
            list.deSelectAll();
            list.selectItem(i, i, true);
        }
        QCOMPARE(templates().fileName(), templateFile);
        // Any question or missing-file search shows an alert: none may come.
        platform::AlertTestHook alerts(platform::Alert::AlternateReturn);
        QUBuBitmapButton* replace = templates().button(QStringLiteral("otl_BTN_REPLACE"));
        // A click on a disabled button does nothing, so this check separates a selection that was
        // not accepted from a replacement that went wrong.
        QVERIFY(replace->isEnabled());
        QTest::mouseClick(replace, Qt::LeftButton);
        QCOMPARE(alerts.count(), 0);

        const undo::PaintObjList objects = document->getObjects();
        QCOMPARE(int(objects.size()), objectsIn(templateFile));
        const platform::Rect canvas = m_designer->pageView()->getBgRect(*document);
        for (const undo::PaintObjPtr& object : objects) {
            // An object may touch the edge of the page but not cross it: on a canvas from 0 to
            // 300, an object at 200 with width 100 passes and one with width 101 fails.
            const platform::Rect position = object->getPosition();
            QVERIFY2(position.x() >= canvas.x() && position.y() >= canvas.y()
                         && position.x() + position.width() <= canvas.x() + canvas.width()
                         && position.y() + position.height() <= canvas.y() + canvas.height(),
                     qPrintable(QStringLiteral("an object lies off the page")));
            // Photo objects must still show one of the two placeholder pictures beside the
            // programs; any other file name fails.
            if (object->isPhotoOfType0()) {
                const QString placeholder = object->getPhotoFileName();
                QVERIFY2(placeholder == programs() + QStringLiteral("/H.jpg")
                             || placeholder == programs() + QStringLiteral("/V.jpg"),
                         qPrintable(placeholder));
            }
            // A frame is optional, so an object without one is skipped.
            const QString frame = object->getStringPropertyValue(EffectProperty::FrameFile);
            if (!frame.isEmpty())
                QVERIFY2(inside(frame, programs() + QStringLiteral("/Borders")), qPrintable(frame));
        }
        const CCanvasData& background = *document->getCanvasData();
        // The fill type comes first, because the texture file read next says something about the
        // page only when the background is filled with a texture.
        QCOMPARE(background.getFillType(), IFillPattern::kTexture);
        const QString picture = background.getShapeObj()->getShapeStringPropertyValue(
            EffectProperty::ShapeTextureFile);
        QVERIFY2(inside(picture, programs() + QStringLiteral("/Backgrounds")), qPrintable(picture));
    }
};

// The class is declared in this source file, so its moc output is included here, after the
// complete declaration.
JORV_QTEST_MAIN(StarterContentTest)
#include "StarterContentTest.moc"
