// Putting gallery pictures onto a real page through the gallery's Add, photo-as-background and
// remove buttons: where the pictures go for each content group, which objects are left alone,
// and that every press is one undo step.
#include "GalleryFakes.h"

#include "TestEnvironment.h"

#include "effects/PanelServices.h"
#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CCanvasData.h"

#include <QtTest>

using namespace jorv::test::gallerypanel;
using platform::Rect;

class GalleryPlacementTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GalleryBench> bench;

    // Shows the kind as its button does (which empties the chosen list), then chooses the files.
    void showAndChoose(const char* kindButton, const QStringList& files)
    {
        bench->gallery->pressButton(QString::fromLatin1(kindButton));
        bench->view->choose(files);
    }
    void add() { bench->gallery->pressAddButton(); }
    QUBDocument& document() const { return *bench->page.document; }
    QUBDrawView& view() const { return *bench->page.view; }
    std::shared_ptr<CPaintPhoto> photo(const QString& picture, int kind = CPaintPhoto::kPhoto)
    {
        auto object = bench->page.photo(Rect(0, 0, 150, 100), picture);
        object->m_nPaintImg = kind;
        return object;
    }

private slots:
    void init() { bench = std::make_unique<GalleryBench>(); }
    void cleanup() { bench.reset(); }

    void oneChosenPhotoGoesIntoEverySelectedPhotoInOneStep()
    {
        const QString old = bench->picture("old.jpg");
        const QString chosen = bench->picture("chosen.jpg");
        const auto a = photo(old);
        const auto b = photo(old);
        const auto c = photo(old);
        bench->page.selectOnly({a, b, c});
        showAndChoose("btmParentButtonPhoto", {chosen});
        add();
        for (const auto& object : {a, b, c})
            QCOMPARE(object->getPhotoFileName(), chosen);
        QVERIFY(bench->view->chosen.empty());
        QCOMPARE(bench->page.undoSteps(), 1);
        view().onEditUndo();
        for (const auto& object : {a, b, c})
            QCOMPARE(object->getPhotoFileName(), old);
    }

    void chosenPhotosFillPlaceholdersInObjectOrderThenBecomeNewObjects()
    {
        const QString h = bench->placeholder("H.jpg");
        const QString v = bench->placeholder("V.jpg");
        const auto second = photo(v);
        const auto first = photo(h);
        // The same placeholder named in capitals is one too.
        first->setPhotoFileName(h.left(h.size() - 5) + QStringLiteral("h.JPG"));
        const QStringList chosen{bench->picture("one.jpg"), bench->picture("two.jpg"),
                                 bench->picture("three.jpg")};
        showAndChoose("btmParentButtonPhoto", chosen);
        add();
        QCOMPARE(document().getObjects().size(), std::size_t(3));
        QCOMPARE(second->getPhotoFileName(), chosen[0]);
        QCOMPARE(first->getPhotoFileName(), chosen[1]);
        QCOMPARE(document().getObjects().back()->getPhotoFileName(), chosen[2]);
        QCOMPARE(document().getObjects().back()->getPaintImgType(), int(CPaintPhoto::kPhoto));
        QCOMPARE(bench->page.undoSteps(), 1);
        view().onEditUndo();
        QCOMPARE(document().getObjects().size(), std::size_t(2));
        QCOMPARE(second->getPhotoFileName(), v);
        QCOMPARE(bench->page.undoSteps(), 0);
    }

    void severalChosenPhotosDropThePageSelectionFirst()
    {
        const QString h = bench->placeholder("H.jpg");
        const QString old = bench->picture("old.jpg");
        const auto selected = photo(old);
        const auto frame = photo(h);
        bench->page.selectOnly({selected});
        const QStringList chosen{bench->picture("one.jpg"), bench->picture("two.jpg")};
        showAndChoose("btmParentButtonPhoto", chosen);
        add();
        QCOMPARE(selected->getPhotoFileName(), old);
        QCOMPARE(frame->getPhotoFileName(), chosen[0]);
        QCOMPARE(document().getObjects().back()->getPhotoFileName(), chosen[1]);
        QCOMPARE(bench->page.undoSteps(), 1);
    }

    void placeholdersServeOnlyTheirOwnKind_data()
    {
        QTest::addColumn<QString>("kindButton");
        QTest::addColumn<int>("placeholderKind");
        QTest::addColumn<bool>("filled");
        QTest::newRow("photo into photo frame")
            << "btmParentButtonPhoto" << int(CPaintPhoto::kPhoto) << true;
        QTest::newRow("photo not into clipart frame")
            << "btmParentButtonPhoto" << int(CPaintPhoto::kClipArt) << false;
        QTest::newRow("clipart not into photo frame")
            << "btmParentButtonClipart" << int(CPaintPhoto::kPhoto) << false;
        QTest::newRow("clipart into clipart frame")
            << "btmParentButtonClipart" << int(CPaintPhoto::kClipArt) << true;
    }

    void placeholdersServeOnlyTheirOwnKind()
    {
        QFETCH(QString, kindButton);
        QFETCH(int, placeholderKind);
        QFETCH(bool, filled);
        const QString h = bench->placeholder("H.jpg");
        const auto frame = photo(h, placeholderKind);
        const QString chosen = bench->picture("chosen.jpg");
        showAndChoose(kindButton.toLatin1().constData(), {chosen});
        add();
        QCOMPARE(frame->getPhotoFileName() == chosen, filled);
        QCOMPARE(document().getObjects().size(), std::size_t(filled ? 1 : 2));
        const int newKind = kindButton.contains(QLatin1String("Clipart")) ? CPaintPhoto::kClipArt
                                                                          : CPaintPhoto::kPhoto;
        QCOMPARE(document().getObjects().back()->getPaintImgType(),
                 filled ? placeholderKind : newKind);
        QCOMPARE(bench->page.undoSteps(), 1);
    }

    void chosenClipartOnAnEmptyPageBecomesANewClipart()
    {
        showAndChoose("btmParentButtonClipart", {bench->picture("clip.png")});
        add();
        QCOMPARE(document().getObjects().size(), std::size_t(1));
        QCOMPARE(document().getObjects().front()->getPaintImgType(), int(CPaintPhoto::kClipArt));
        QCOMPARE(bench->page.undoSteps(), 1);
    }

    void maskGoesOnlyIntoObjectsThatTakeIt()
    {
        const auto clipart = photo(bench->picture("clip.jpg"), CPaintPhoto::kClipArt);
        const auto text = std::make_shared<CPaintText>(Rect(0, 0, 80, 30));
        const auto shape = std::make_shared<CPaintShape>(Rect(0, 0, 60, 60), false);
        document().Add(text, false);
        document().Add(shape, false);
        bench->page.selectOnly({clipart, text, shape});
        const QString mask = bench->picture("mask.png");
        showAndChoose("btmParentButtonMask", {mask});
        bench->gallery->setRemoveMaskEnabled(false);
        add();
        QCOMPARE(shape->getStringPropertyValue(EffectProperty::AlphaMaskFile), mask);
        QVERIFY(clipart->getStringPropertyValue(EffectProperty::AlphaMaskFile).isEmpty());
        QVERIFY(text->getStringPropertyValue(EffectProperty::AlphaMaskFile).isEmpty());
        QVERIFY(bench->button("btmParentButtonRemoveMask").isEnabled());
        QVERIFY(bench->button("bigGalleryButtonRemoveMask").isEnabled());
        QCOMPARE(bench->page.undoSteps(), 1);
        QCOMPARE(bench->page.takeNewestStepCount(), 1);
    }

    void backgroundFillsThePagePositionOfTheTemplatePanel_data()
    {
        QTest::addColumn<int>("position");
        QTest::newRow("left page") << int(CCanvasData::kLeftPage);
        QTest::newRow("both pages") << int(CCanvasData::kBothPages);
    }

    void backgroundFillsThePagePositionOfTheTemplatePanel()
    {
        QFETCH(int, position);
        auto templates = std::make_shared<jorv::test::FakeTemplatePanel>();
        PanelServices::installTemplateController(templates);
        const std::shared_ptr<CCanvasData> canvas = document().getCanvasData();
        // A spread whose right half has its own colour.
        templates->position = CCanvasData::kRightPage;
        canvas->initializeRightRectForPage(CCanvasData::kRightPage);
        QVERIFY(canvas->getShapeObjRight() != nullptr);
        const int rightFill = canvas->getFillTypeOf(CCanvasData::kRightPage);
        templates->position = position;
        const QString picture = bench->picture("background.jpg");
        showAndChoose("btmParentButtonTexture", {picture});
        add();
        QCOMPARE(canvas->getFillTypeOf(CCanvasData::kLeftPage), 2);
        if (position == CCanvasData::kLeftPage) {
            QVERIFY(canvas->getShapeObjRight() != nullptr);
            QCOMPARE(canvas->getFillTypeOf(CCanvasData::kRightPage), rightFill);
        } else {
            QVERIFY(canvas->getShapeObjRight() == nullptr);
        }
        QVERIFY(bench->button("btmParentButtonRemoveTexture").isEnabled());
        QCOMPARE(bench->page.undoSteps(), 1);
        PanelServices::installTemplateController(nullptr);
    }

    void removingTheBackgroundOfAColouredPageRecordsNothing()
    {
        QCOMPARE(document().getCanvasData()->getFillTypeOf(CCanvasData::kLeftPage), 0);
        bench->gallery->onBtnRemoveBG();
        QCOMPARE(bench->page.undoSteps(), 0);

        // A picture background goes back to white in one step.
        showAndChoose("btmParentButtonTexture", {bench->picture("background.jpg")});
        add();
        bench->button("btmParentButtonRemoveTexture").click();
        QCOMPARE(document().getCanvasData()->getFillTypeOf(CCanvasData::kLeftPage), 0);
        QVERIFY(!bench->button("btmParentButtonRemoveTexture").isEnabled());
        QCOMPARE(bench->page.undoSteps(), 2);
    }

    void removingTheFramesOfThreeObjectsIsOneStepOfThreeActions()
    {
        const QString frame = bench->picture("frame.png");
        std::vector<std::shared_ptr<CPaintPhoto>> photos;
        for (int i = 0; i < 3; ++i) {
            photos.push_back(photo(bench->picture("p.jpg")));
            photos.back()->setProperty(EffectProperty::FrameFile, frame);
        }
        bench->page.selectOnly({photos[0], photos[1], photos[2]});
        bench->gallery->setRemoveBorderEnabled(true);
        bench->gallery->pressButton(QStringLiteral("btmParentButtonRemoveBorder"));
        for (const auto& object : photos)
            QVERIFY(object->getStringPropertyValue(EffectProperty::FrameFile).isEmpty());
        QVERIFY(!bench->button("btmParentButtonRemoveBorder").isEnabled());
        QCOMPARE(bench->page.undoSteps(), 1);
        QCOMPARE(bench->page.takeNewestStepCount(), 3);
    }

    void photoAsBackgroundTakesTheLastChosenPhotoOnlyInThePhotosGroup()
    {
        const QStringList chosen{bench->picture("one.jpg"), bench->picture("two.jpg")};
        showAndChoose("btmParentButtonClipart", chosen);
        bench->gallery->btnSetPhotoAsBGClk();
        QVERIFY(document().getObjects().empty());
        QCOMPARE(bench->view->chosen.size(), std::size_t(2));

        showAndChoose("btmParentButtonPhoto", chosen);
        bench->gallery->btnSetPhotoAsBGClk();
        QCOMPARE(document().getObjects().size(), std::size_t(1));
        auto background = std::dynamic_pointer_cast<CPaintPhoto>(document().getObjects().front());
        QVERIFY(background && background->m_bSetAsBG);
        QCOMPARE(background->getPhotoFileName(), chosen[1]);
        QCOMPARE(bench->view->chosen.size(), std::size_t(1));
        QCOMPARE(bench->view->itemPath(bench->view->chosen.front()), chosen[0]);
    }

    void addWithoutAPageOnlyTurnsPhotoAsBackgroundOff()
    {
        bench->page.env.documents->current = nullptr;
        showAndChoose("btmParentButtonPhoto", {bench->picture("one.jpg")});
        bench->gallery->setButtonEnabled(QStringLiteral("btmParentButtonBG"), true);
        add();
        QVERIFY(!bench->button("btmParentButtonBG").isEnabled());
        QCOMPARE(bench->view->chosen.size(), std::size_t(1));
        QVERIFY(document().getObjects().empty());
    }
};

JORV_QTEST_MAIN(GalleryPlacementTest)
#include "GalleryPlacementTest.moc"
