// The multi-line text dialog driven on a real page: typing makes and edits text blocks, emptying a
// block deletes it as a step of its own, and the font, size, alignment and colour controls change
// the selected blocks.
#include "TextPanelFakes.h"

#include "panels/text/FontLists.h"
#include "panels/text/XOLMultiLineTextController.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/Stepper.h"

#include "TestEnvironment.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QtTest>

using namespace jorv::test::textui;

// Qt Test runs each private slot as a test, apart from cleanup() and the _data slot, which
// supplies rows to the test of the same name. Helpers therefore stay in the plain private section,
// where they are not run.
class MultiLineTextTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Page> page;
    std::unique_ptr<Hosted<XOLMultiLineTextController>> hosted;
    // Taken from hosted->box by open(). cleanup() does not clear it, so use it only after open()
    // in the same test.
    XOLMultiLineTextController* dialog = nullptr;

    // Every test calls this first. The page is made before the dialog, and cleanup() takes them
    // down the other way round, so the dialog is never left without its page.
    void open()
    {
        page = std::make_unique<Page>();
        hosted = std::make_unique<Hosted<XOLMultiLineTextController>>();
        dialog = hosted->box;
    }

    // Picks the multi-line text blocks out of all the page's objects, in document order. The list
    // is built anew at each call, so call it again after an undo or redo instead of keeping an old
    // result.
    std::vector<std::shared_ptr<CPaintMultiLineText>> blocks() const
    {
        std::vector<std::shared_ptr<CPaintMultiLineText>> found;
        for (const undo::PaintObjPtr& object : page->document->getObjects()) {
            if (auto block = std::dynamic_pointer_cast<CPaintMultiLineText>(object))
                found.push_back(block);
        }
        return found;
    }

    // Puts a block on the page but neither selects it nor loads it into the view; tests do that
    // with selectOnly() and setValue(). Read undoSteps() after this call, so that the setup is not
    // counted.
    std::shared_ptr<CPaintMultiLineText> block(const QString& words)
    {
        auto block = page->add(std::make_shared<CPaintMultiLineText>(Rect(10, 10, 300, 200)));
        block->setTextString(words);
        return block;
    }

    // The user's words put into the view at once (as a paste does).
    void paste(const QString& words) { dialog->m_otlMultiLineTextView->insertPlainText(words); }

private slots:
    // Qt Test calls this after each test and after each data row, also when a check has failed, so
    // nothing carries over in these two members.
    void cleanup()
    {
        hosted.reset();
        page.reset();
    }

    void typingWithNoBlockMakesOneWithTheLastUsedSettings()
    {
        open();
        LastTextBlockSettings last;
        last.m_strFontName = QStringLiteral("DejaVu Serif");
        last.m_strFontStyle = QStringLiteral("Bold");
        last.m_fFontSize = 30.0f;
        last.m_TextColor = platform::Color(0, 0, 1, 1);
        last.m_iTextAlignment = 1;
        page->host->setLastTextBlock(last);
        const auto shape = page->shape();
        // A selected object that is not a text block counts as no block: typing must make a new
        // one rather than touch the shape.
        page->selectOnly({shape});
        dialog->m_otlMultiLineTextView->setFocus();
        // Each character is a key press of its own. The first makes the block and the other four
        // must go into that same block, which is why exactly one is expected.
        QTest::keyClicks(dialog->m_otlMultiLineTextView, QStringLiteral("Hello"));

        const auto made = blocks();
        QCOMPARE(int(made.size()), 1);
        const auto& block = made.front();
        QCOMPARE(block->getTextString(), QStringLiteral("Hello"));
        QCOMPARE(block->getPosition(), Rect(0, 0, 1000, 1000));
        QCOMPARE(block->getBaseRect(), Rect(0, 0, 1000, 1000));
        QCOMPARE(block->getFontName(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(block->getFontStyle(), QStringLiteral("Bold"));
        QCOMPARE(block->getFontSize(), 30.0f);
        QCOMPARE(block->getTextColor(), platform::Color(0, 0, 1, 1));
        QCOMPARE(block->getTextAlignment(), 1);
        // The new block replaces the shape as the whole selection, so further typing finds it
        // there.
        QCOMPARE(int(page->view->selection().size()), 1);
        QCOMPARE(page->view->selection().front().get(), block.get());
        QCOMPARE(dialog->m_otlMultiLineTextView->toPlainText(), QStringLiteral("Hello"));
    }

    // The stored text is trimmed at both ends, so "  x \n" gives "x". Making the block and giving
    // it its text count as one step together, and a single undo leaves no empty block behind.
    void aPastedWordMakesABlockThatOneUndoRemoves()
    {
        open();
        const int steps = page->undoSteps();
        paste(QStringLiteral("  x \n"));
        QCOMPARE(int(blocks().size()), 1);
        QCOMPARE(blocks().front()->getTextString(), QStringLiteral("x"));
        QCOMPARE(page->undoSteps(), steps + 1);
        page->undo();
        QVERIFY(blocks().empty());
    }

    // Fifteen key presses, the Return among them, add up to one undo step. The blank in "Day one"
    // survives although it stands at the end of the text for a moment, because a later key brings
    // it inside the words.
    void typingANewBlockIsOneStep()
    {
        open();
        const int steps = page->undoSteps();
        dialog->m_otlMultiLineTextView->setFocus();
        QTest::keyClicks(dialog->m_otlMultiLineTextView, QStringLiteral("Day one"));
        QTest::keyClick(dialog->m_otlMultiLineTextView, Qt::Key_Return);
        QTest::keyClicks(dialog->m_otlMultiLineTextView, QStringLiteral("Day two"));
        QCOMPARE(int(blocks().size()), 1);
        const auto made = blocks().front();
        QCOMPARE(made->getTextString(), QStringLiteral("Day one\nDay two"));
        QCOMPARE(page->undoSteps(), steps + 1);
        // One undo takes the block away, one redo brings it back with all it was given.
        page->undo();
        QVERIFY(blocks().empty());
        page->view->onEditRedo();
        QCOMPARE(int(blocks().size()), 1);
        QCOMPARE(blocks().front()->getTextString(), QStringLiteral("Day one\nDay two"));
    }

    // Keys typed in a row join one step until another change comes between. Here " there" makes
    // steps + 1, the size steps + 2 and " you" steps + 3; three undos then take these back in
    // reverse order.
    void typingIntoABlockIsOneStepUntilSomethingElseIsDone()
    {
        open();
        const auto existing = block(QStringLiteral("Hi"));
        page->selectOnly({existing});
        dialog->setValue(existing.get());
        const int steps = page->undoSteps();
        dialog->m_otlMultiLineTextView->setFocus();
        // Puts the new words after "Hi"; without this they would go wherever setValue() left the
        // cursor.
        dialog->m_otlMultiLineTextView->moveCursor(QTextCursor::End);
        QTest::keyClicks(dialog->m_otlMultiLineTextView, QStringLiteral(" there"));
        QCOMPARE(existing->getTextString(), QStringLiteral("Hi there"));
        QCOMPARE(page->undoSteps(), steps + 1);
        // A change of size ends the typing: what is typed after it is a step of its own.
        dialog->onChangeFontSizeClk(30.0f);
        QTest::keyClicks(dialog->m_otlMultiLineTextView, QStringLiteral(" you"));
        QCOMPARE(existing->getTextString(), QStringLiteral("Hi there you"));
        QCOMPARE(page->undoSteps(), steps + 3);
        page->undo();
        QCOMPARE(existing->getTextString(), QStringLiteral("Hi there"));
        page->undo();
        // 24 is the size the block had before 30 was chosen, so this second undo takes back the
        // size alone and leaves the text for the third.
        QCOMPARE(existing->getFontSize(), 24.0f);
        page->undo();
        QCOMPARE(existing->getTextString(), QStringLiteral("Hi"));
        // Typed after an undo, the text is a new step again, and the undone one is gone.
        QTest::keyClicks(dialog->m_otlMultiLineTextView, QStringLiteral("!"));
        // Three undos brought the count back to steps, so the "!" makes it steps + 1. It must not
        // join the typing step that was just undone.
        QCOMPARE(page->undoSteps(), steps + 1);
        page->undo();
        QCOMPARE(existing->getTextString(), QStringLiteral("Hi"));
    }

    // Nothing is left of "  \n " once the ends are trimmed, and a block is not made for empty
    // text.
    void blanksAloneMakeNothing()
    {
        open();
        paste(QStringLiteral("  \n "));
        QVERIFY(blocks().empty());
    }

    // The block follows the view at each key, with no button to apply the text. The two trailing
    // blanks are not stored, and the count of one shows that the selected block was edited instead
    // of a second one being made.
    void typingEditsTheSelectedBlockLive()
    {
        open();
        const auto existing = block(QStringLiteral("Hi"));
        page->selectOnly({existing});
        dialog->setValue(existing.get());
        QCOMPARE(dialog->m_otlMultiLineTextView->toPlainText(), QStringLiteral("Hi"));
        dialog->m_otlMultiLineTextView->moveCursor(QTextCursor::End);
        QTest::keyClicks(dialog->m_otlMultiLineTextView, QStringLiteral(" there  "));
        QCOMPARE(int(blocks().size()), 1);
        QCOMPARE(existing->getTextString(), QStringLiteral("Hi there"));
    }

    // Emptying the view makes two steps: one clears the text, the next removes the block. The
    // first undo therefore brings back a block with empty text, and only the second restores
    // "Hello".
    void deletingAllTextIsAStepOfItsOwn()
    {
        open();
        const auto existing = block(QStringLiteral("Hello"));
        page->selectOnly({existing});
        dialog->setValue(existing.get());
        const int steps = page->undoSteps();
        dialog->m_otlMultiLineTextView->selectAll();
        QTest::keyClick(dialog->m_otlMultiLineTextView, Qt::Key_Delete);
        QVERIFY(blocks().empty());
        QCOMPARE(page->undoSteps(), steps + 2);
        page->undo();
        QCOMPARE(int(blocks().size()), 1);
        QCOMPARE(existing->getTextString(), QString());
        page->undo();
        QCOMPARE(existing->getTextString(), QStringLiteral("Hello"));
    }

    // setValue() is not called, so the view stays empty although a block is selected. In that
    // state the centre button still sets alignment 2 on the block, but records no step and leaves
    // the last used settings alone. With text in the view it behaves like the other two buttons,
    // as the last row of the alignment test shows.
    void centreWithOneBlockAndAnEmptyViewMakesNoStep()
    {
        open();
        const auto existing = block(QStringLiteral("Hello"));
        existing->setTextAllignment(0);
        page->selectOnly({existing});
        const int steps = page->undoSteps();
        // A copy, not a pointer: the settings held by the host could change with the click, and
        // the comparison below would then prove nothing.
        const LastTextBlockSettings before = *page->host->lastTextBlock();
        dialog->otlCenterAllign->click();
        QCOMPARE(existing->getTextAlignment(), 2);
        QCOMPARE(page->undoSteps(), steps);
        QCOMPARE(page->host->lastTextBlock()->m_iTextAlignment, before.m_iTextAlignment);
    }

    // button is the place in the array of left, right and centre used by the test, and code is the
    // alignment stored in the block. The two numbers agree in each row.
    void alignmentIsOneStepOverTheSelection_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("code");
        QTest::newRow("left") << 0 << 0;
        QTest::newRow("right") << 1 << 1;
        QTest::newRow("centre with text in the view") << 2 << 2;
    }

    void alignmentIsOneStepOverTheSelection()
    {
        QFETCH(int, button);
        QFETCH(int, code);
        open();
        const auto first = block(QStringLiteral("a"));
        // Starts from an alignment other than the one under test, so that the click has something
        // to change: 1 for the left button, 0 for the others.
        first->setTextAllignment(code == 0 ? 1 : 0);
        const auto shape = page->shape();
        page->selectOnly({first, shape});
        // Puts text in the view, which the centre button needs to record a step. The steps are
        // counted after this, so the paste itself stays out of the sum.
        paste(QStringLiteral("a"));
        const int steps = page->undoSteps();
        const std::array<QUBuBitmapButton*, 3> buttons{
            dialog->otlLeftAllign, dialog->otlRightAllign, dialog->otlCenterAllign};
        buttons.at(std::size_t(button))->click();
        QCOMPARE(first->getTextAlignment(), code);
        QCOMPARE(page->host->lastTextBlock()->m_iTextAlignment, code);
        QCOMPARE(page->undoSteps(), steps + 1);
        // The selection holds two objects, the block and the shape, and the newest step holds two
        // actions.
        QCOMPARE(page->newestStepCount(), 2);
    }

    // There is a block on the page, so only the missing selection can keep the dialog from
    // opening.
    void theColourButtonWithNothingSelectedOpensNothing()
    {
        open();
        block(QStringLiteral("Hello"));
        page->selectOnly({});
        FillDialogWatcher watcher(nullptr);
        dialog->otlFillText->click();
        QCOMPARE(watcher.opened, 0);
    }

    // The dialog starts from the block's own green, not from the last used colour. The colour
    // chosen in it goes to the block and also becomes the last used one, which the next new block
    // takes.
    void theColourButtonColoursTheBlocks()
    {
        open();
        const auto first = block(QStringLiteral("a"));
        first->setTextColor(platform::Color(0, 1, 0, 1));
        page->selectOnly({first});
        const platform::Color chosen(1.0f, 0.5f, 0.0f, 1.0f);
        // Must be in place before the click, since the checks follow the click directly. It holds
        // chosen by reference, so chosen is declared first and outlives it.
        FillDialogWatcher watcher(
            [&chosen](QUBMacColorPicker& picker) { picker.m_dlgPickerData.m_StartColor = chosen; });
        dialog->otlFillText->click();
        QCOMPARE(watcher.primed.m_StartColor, platform::Color(0, 1, 0, 1));
        QCOMPARE(first->getTextColor(), chosen);
        QCOMPARE(page->host->lastTextBlock()->m_TextColor, chosen);
    }

    void aFamilyChoiceGivesTheBlocksItsFirstStyle()
    {
        open();
        const auto first = block(QStringLiteral("a"));
        page->selectOnly({first});
        const int index = dialog->m_otlFontName->findText(QStringLiteral("DejaVu Serif"));
        // findText() gives -1 for an absent entry, so this test needs the DejaVu Serif family on
        // the machine it runs on.
        QVERIFY(index >= 0);
        dialog->m_otlFontName->setCurrentIndex(index);
        // setCurrentIndex() alone does not send activated(), which QComboBox keeps for a choice
        // made by the user, so the test sends it by hand.
        emit dialog->m_otlFontName->activated(index);
        QCOMPARE(first->getFontName(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(first->getFontStyle(),
                 textpanels::fonts::styles(QStringLiteral("DejaVu Serif")).first());
        QCOMPARE(dialog->m_otlFontName->findText(QStringLiteral("LiHei Pro")), -1);
    }

    // A stepper value of 300 ends as 255 in three places: the block, the size field and the last
    // used settings. The field must show what was stored, not what was asked for.
    void aSizeAbove255IsCut()
    {
        open();
        const auto first = block(QStringLiteral("a"));
        page->selectOnly({first});
        dialog->m_otlStepperFontSize->setValue(300);
        QCOMPARE(first->getFontSize(), 255.0f);
        QCOMPARE(dialog->m_otlEditFontSize->intValue(), 255);
        QCOMPARE(page->host->lastTextBlock()->m_fFontSize, 255.0f);
    }

    // New clears the selection and the view and sets m_bShCrtNewObj, which goes back to false once
    // the next text has made its block. Emptying the view here must not count as deleting the old
    // block's text, hence the check that "old" is still there.
    void newStartsAFreshBlock()
    {
        open();
        const auto existing = block(QStringLiteral("old"));
        page->selectOnly({existing});
        dialog->setValue(existing.get());
        dialog->otlNewText->click();
        QVERIFY(page->view->selection().empty());
        QCOMPARE(dialog->m_otlMultiLineTextView->toPlainText(), QString());
        QVERIFY(dialog->m_bShCrtNewObj);
        paste(QStringLiteral("fresh"));
        QCOMPARE(int(blocks().size()), 2);
        QCOMPARE(existing->getTextString(), QStringLiteral("old"));
        QVERIFY(!dialog->m_bShCrtNewObj);
    }
};

// The moc include after this is needed because the Q_OBJECT class is declared in a .cpp file;
// without it the class's meta-object code would not be linked in.
JORV_QTEST_MAIN(MultiLineTextTest)
#include "MultiLineTextTest.moc"
