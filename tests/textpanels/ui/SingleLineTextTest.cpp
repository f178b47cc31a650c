// The words of the text dialog's text box on a real page: a new text when none is selected, a new
// wording for every selected text, an emptied text deleting the selection, and New.
#include "TextPanelFakes.h"

#include "panels/text/QUBDlgText.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/XOLTextView.h"

#include "TestEnvironment.h"

#include <QtTest>

using namespace jorv::test::textui;

// Puts words into the dialog's text box by keystrokes or by setString, commits them with Return,
// applyText or btnNewLineClk, and then reads back the page's objects, selection and undo count.
// The test slots share the page, the hosting window and the dialog pointer, so each slot calls
// open() before anything else, and cleanup() drops the page and window afterwards. Some checks
// compare undo counts taken before and after a commit, others take the newest step's action count.
class SingleLineTextTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Page> page;
    std::unique_ptr<Hosted<QUBDlgText>> hosted;
    QUBDlgText* dialog = nullptr;

    // The page comes first because its constructor installs the text panel host. The dialog
    // pointer is borrowed from the hosted window and is valid until cleanup() resets that window.
    void open()
    {
        page = std::make_unique<Page>();
        hosted = std::make_unique<Hosted<QUBDlgText>>();
        dialog = hosted->box;
    }

    // The words typed into the text box, then Return pressed and released.
    void type(const QString& words, bool pressReturn = true)
    {
        dialog->m_editText->setFocus();
        QTest::keyClicks(dialog->m_editText, words);
        // With pressReturn false the words stay uncommitted, so a test can look at the dialog
        // while the user is still typing.
        if (pressReturn)
            QTest::keyClick(dialog->m_editText, Qt::Key_Return);
    }

    std::vector<std::shared_ptr<CPaintText>> textsOnPage() const
    {
        std::vector<std::shared_ptr<CPaintText>> texts;
        for (const undo::PaintObjPtr& object : page->document->getObjects()) {
            // The cast yields null for shapes and photos, so they are skipped and the texts keep
            // the document's order.
            if (auto text = std::dynamic_pointer_cast<CPaintText>(object))
                texts.push_back(text);
        }
        return texts;
    }

private slots:
    void cleanup()
    {
        // The window goes before the page, because the page's destructor uninstalls the host and
        // the dialog should be gone by then.
        hosted.reset();
        page.reset();
    }

    void returnWithNothingSelectedMakesOneNewText()
    {
        open();
        LastTextSettings last;
        // Family and style are planted in the host's last settings, but the size in the dialog's
        // own field, so the checks below tell which source feeds which attribute.
        last.m_szFontName = QStringLiteral("DejaVu Serif");
        last.m_strFontStyle = QStringLiteral("Bold");
        page->host->setLastText(last);
        dialog->m_nFontSize = 40.0f;
        const auto shape = page->shape();
        // An empty selection is what sends the commit down the path that creates a text.
        page->selectOnly({});
        const int steps = page->undoSteps();

        type(QStringLiteral("Hello"));
        const auto texts = textsOnPage();
        QCOMPARE(int(texts.size()), 1);
        const auto& text = texts.front();
        // Return also went into the box: a text not beginning with a line feed keeps it.
        QCOMPARE(text->getTextString(), QStringLiteral("Hello\n"));
        QCOMPARE(text->getFontName(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(text->getFontStyle(), QStringLiteral("Bold"));
        QCOMPARE(text->m_fFontSize, 40.0f);
        QCOMPARE(text->textAllignment(), 1);
        QVERIFY(text->getPosition().width() > 0);
        QCOMPARE(int(page->view->selection().size()), 1);
        QCOMPARE(page->view->selection().front().get(), text.get());
        QCOMPARE(CDrawTool::c_drawShape(), int(CDrawTool::kSelect));
        // Creating the text with its font, size and words has to count as a single undo step, so
        // that the one undo below removes it and leaves the shape.
        QCOMPARE(page->undoSteps(), steps + 1);

        page->undo();
        QVERIFY(textsOnPage().empty());
        QCOMPARE(int(page->document->getObjects().size()), 1);
        QCOMPARE(page->document->getObjects().front().get(), shape.get());
    }

    void blankWordsWithNothingSelectedMakeNothing()
    {
        open();
        const int steps = page->undoSteps();
        // Spaces and line breaks alone count as no words: no object, no undo step, and m_szText
        // ends up empty.
        dialog->m_editText->setString(QStringLiteral("\n   \r\n"));
        dialog->applyText();
        QVERIFY(textsOnPage().empty());
        QCOMPARE(page->undoSteps(), steps);
        QCOMPARE(dialog->m_szText, QString());
    }

    void aNewWordingChangesEverySelectedTextInOneStep()
    {
        open();
        const auto first = page->text(QStringLiteral("one"));
        const auto second = page->text(QStringLiteral("two"));
        const auto photo = page->photoOnPage();
        // The photo sits between the two texts to show that it is passed over: the step holds two
        // actions, one per text, not three.
        page->selectOnly({first, photo, second});
        // This wording starts with a line feed, so the blanks and breaks around it are dropped and
        // "three" remains, unlike "Hello\n" above, which keeps its ending.
        dialog->m_editText->setString(QStringLiteral("\n  three \r\n"));
        dialog->applyText();
        QCOMPARE(first->getTextString(), QStringLiteral("three"));
        QCOMPARE(second->getTextString(), QStringLiteral("three"));
        QCOMPARE(int(page->document->getObjects().size()), 3);
        QCOMPARE(page->takeNewestStepCount(), 2);
        QVERIFY(page->host->flipEnabled > 0);
    }

    void undoTakesBackTheNewWordingOfBoth()
    {
        open();
        const auto first = page->text(QStringLiteral("one"));
        const auto second = page->text(QStringLiteral("two"));
        page->selectOnly({first, second});
        dialog->m_editText->setString(QStringLiteral("\n  x \r\n"));
        dialog->applyText();
        QCOMPARE(first->getTextString(), QStringLiteral("x"));
        // One undo has to restore both wordings, since they were changed in the same step.
        page->undo();
        QCOMPARE(first->getTextString(), QStringLiteral("one"));
        QCOMPARE(second->getTextString(), QStringLiteral("two"));
    }

    // The emptied text deletes the whole selection, photos included, as a further step.
    void anEmptiedTextDeletesTheSelectionAsAFurtherStep()
    {
        open();
        const auto text = page->text(QStringLiteral("gone"));
        const auto photo = page->photoOnPage();
        // The shape is left out of the selection, so it must be the one object to survive.
        const auto kept = page->shape();
        page->selectOnly({text, photo});
        const int steps = page->undoSteps();
        dialog->m_editText->setString(QString());
        dialog->applyText();
        QCOMPARE(int(page->document->getObjects().size()), 1);
        QCOMPARE(page->document->getObjects().front().get(), kept.get());
        // Two steps are added: one for the wording becoming empty, one for the deletion.
        QCOMPARE(page->undoSteps(), steps + 2);

        // The first undo brings back the text and the photo, making three objects again, but the
        // text is still empty; the second undo returns its words.
        page->undo();
        QCOMPARE(int(page->document->getObjects().size()), 3);
        QCOMPARE(text->getTextString(), QString());
        page->undo();
        QCOMPARE(text->getTextString(), QStringLiteral("gone"));
    }

    void newWithAnEmptyBoxDoesNothing()
    {
        open();
        const auto text = page->text(QStringLiteral("keep"));
        page->selectOnly({text});
        const int steps = page->undoSteps();
        // The box was not filled here, and New must then leave the selected text alone, whereas
        // applyText with an emptied box deletes the selection.
        dialog->btnNewLineClk();
        QCOMPARE(text->getTextString(), QStringLiteral("keep"));
        QCOMPARE(int(page->view->selection().size()), 1);
        QCOMPARE(page->undoSteps(), steps);
    }

    void newCommitsTheTextEmptiesTheSelectionAndTheBox()
    {
        open();
        const auto text = page->text(QStringLiteral("old"));
        page->selectOnly({text});
        dialog->m_editText->setString(QStringLiteral("new"));
        dialog->btnNewLineClk();
        QCOMPARE(text->getTextString(), QStringLiteral("new"));
        // The selection has to be empty after New, or the next words would overwrite the text just
        // committed.
        QVERIFY(page->view->selection().empty());
        QCOMPARE(dialog->m_editText->string(), QString());
        // The next words make a new text.
        dialog->m_editText->setString(QStringLiteral("more"));
        dialog->applyText();
        // The two are the old text, now reading "new", and the added "more".
        QCOMPARE(int(textsOnPage().size()), 2);
    }

    void typingEnablesTheTextButtons()
    {
        open();
        QVERIFY(!dialog->otlApplyText->isEnabled());
        // No Return is sent, so the buttons must react to the typing itself and not to a commit.
        type(QStringLiteral("x"), false);
        QVERIFY(dialog->otlApplyText->isEnabled());
        QVERIFY(dialog->otlNewText->isEnabled());
        QVERIFY(dialog->otlLeftAllign->isEnabled());
        // Backspace removes the single letter, and the buttons must go back to disabled with the
        // box empty.
        QTest::keyClick(dialog->m_editText, Qt::Key_Backspace);
        QCOMPARE(dialog->m_editText->string(), QString());
        QVERIFY(!dialog->otlApplyText->isEnabled());
        QVERIFY(!dialog->otlFillColor->isEnabled());
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the class's meta-object code would be missing.
JORV_QTEST_MAIN(SingleLineTextTest)
#include "SingleLineTextTest.moc"
