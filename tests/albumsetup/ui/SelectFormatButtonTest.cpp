// The chooser's picture button driven with the pointer: the picture it shows in format and
// cover-type mode, the description it asks for, and the chosen cover type among its siblings.
#include "albumsetup/QUBSelectFormatButton.h"

#include "TestEnvironment.h"

#include <QEnterEvent>
#include <QImage>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest/QTest>

#include <memory>

namespace {

using Face = QUBSelectFormatButton::Face;

// Three different solid colours, so one pixel of a grabbed button tells which picture it is
// showing.
const QColor kNormal(Qt::blue);
const QColor kOver(Qt::green);
const QColor kSelected(Qt::red);

// The event goes straight to the widget, so the real pointer need not move. sendEvent returns only
// after the widget has handled it, so a check may follow at once without waiting.
void enter(QWidget& widget)
{
    const QPointF inside(widget.width() / 2.0, widget.height() / 2.0);
    QEnterEvent event(inside, widget.mapToGlobal(inside), widget.mapToGlobal(inside));
    QApplication::sendEvent(&widget, &event);
}

void leave(QWidget& widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&widget, &event);
}

// The colour at the button's centre as it paints itself.
QColor shownColour(QWidget& widget)
{
    // grab() renders the widget into a pixmap, whose size can differ from the widget's on a scaled
    // display; the centre is therefore taken from the image's own size.
    const QImage image = widget.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

// Qt Test runs the private slots as test cases, which is why the helpers stand in the plain
// private section above them.
class SelectFormatButtonTest : public QObject {
    Q_OBJECT

private:
    jorv::test::TempDir m_dir;
    // Paths of the three pictures, empty until initTestCase() has run; button() hands them to each
    // button it makes.
    QString m_normal, m_over, m_selected;

    QString picture(const QString& name, const QColor& colour)
    {
        // PNG keeps the pixels exactly, so the colour read back from the button can be compared
        // without a tolerance.
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = m_dir.filePath(name);
        image.save(path);
        return path;
    }

    // The parent owns the button and deletes it, so the cases never do. The tag also sets the
    // place: tag 0 starts at x = 10 and tag 1 at x = 60, which leaves 10 pixels between two
    // buttons 40 wide.
    QUBSelectFormatButton* button(QWidget& parent, int tag, bool formatMode)
    {
        auto* b = new QUBSelectFormatButton(&parent);
        b->setGeometry(10 + tag * 50, 10, 40, 40);
        b->initializeButton();
        b->setbFlagFormatSelected(formatMode);
        b->initializeButtonImages(m_normal, m_over, m_selected);
        b->setTag(tag);
        return b;
    }

private slots:
    // Qt Test calls this once before the first case, so all cases share the same picture files.
    void initTestCase()
    {
        m_normal = picture("normal.png", kNormal);
        m_over = picture("over.png", kOver);
        m_selected = picture("selected.png", kSelected);
    }

    void coverTypeModeKeepsTheChosenButton()
    {
        QWidget parent;
        parent.resize(200, 60);
        QUBSelectFormatButton* a = button(parent, 0, false);
        QUBSelectFormatButton* b = button(parent, 1, false);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        // Wherever the pointer started, it is outside the buttons now.
        leave(*a);
        leave(*b);
        QCOMPARE(shownColour(*a), kNormal);

        QTest::mouseClick(a, Qt::LeftButton);
        QCOMPARE(a->face(), Face::Selected);
        QVERIFY(a->bFlagMouseDown());
        // Nothing is sent to a here: the click on b alone has to take the choice away from its
        // sibling.
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(a->face(), Face::Normal);
        QVERIFY(!a->bFlagMouseDown());
        QCOMPARE(shownColour(*a), kNormal);
        QCOMPARE(b->face(), Face::Selected);
        QCOMPARE(shownColour(*b), kSelected);

        // The chosen button keeps its picture under the pointer; the other one reacts again.
        enter(*b);
        QCOMPARE(shownColour(*b), kSelected);
        leave(*b);
        QCOMPARE(shownColour(*b), kSelected);
        enter(*a);
        QCOMPARE(shownColour(*a), kOver);
        leave(*a);
        QCOMPARE(shownColour(*a), kNormal);
    }

    void formatModeShowsAndClearsTheDescription()
    {
        QWidget parent;
        parent.resize(200, 60);
        QUBSelectFormatButton* format = button(parent, 0, true);
        format->setFormatDesc("Square photo book");
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        // The spies start after the window is exposed, so they count only what the steps below
        // cause.
        QSignalSpy texts(format, &QUBSelectFormatButton::textFieldRequested);
        QSignalSpy clicks(format, &QPushButton::clicked);

        enter(*format);
        QCOMPARE(shownColour(*format), kOver);
        leave(*format);
        QCOMPARE(shownColour(*format), kNormal);
        // One request comes from entering, carrying the description, and one from leaving,
        // carrying an empty text that clears it.
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts.at(0).at(0).toString(), QString("Square photo book"));
        QCOMPARE(texts.at(1).at(0).toString(), QString());

        // Press and release are sent apart because the selected picture is checked while the
        // button is still held down; the click is counted after the release.
        QTest::mousePress(format, Qt::LeftButton);
        QCOMPARE(shownColour(*format), kSelected);
        QTest::mouseRelease(format, Qt::LeftButton);
        QCOMPARE(clicks.size(), 1);
        // A format button is never the chosen one of its siblings.
        QVERIFY(!format->bFlagMouseDown());
    }

    void aMissingPictureLeavesAWorkingButton()
    {
        QWidget parent;
        auto* b = new QUBSelectFormatButton(&parent);
        b->setGeometry(0, 0, 40, 40);
        b->initializeButton();
        // Only the normal picture is missing. The button is built by hand because button() would
        // pass the existing one.
        b->initializeButtonImages(m_dir.filePath("none.png"), m_over, m_selected);
        QSignalSpy clicks(b, &QPushButton::clicked);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(clicks.size(), 1);
    }

    // After the button moved and grew with the chooser's view the pointer still works on it.
    void aMovedButtonStillAnswersThePointer()
    {
        QWidget parent;
        parent.resize(300, 300);
        QUBSelectFormatButton* b = button(parent, 0, false);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        // The new place does not overlap the old one (10 to 50), and the new centre, 60,60 within
        // the button, lies outside its former 40 x 40 area. A hover area or picture left at the
        // old size in the corner would fail the checks below.
        b->setGeometry(120, 120, 120, 120);
        enter(*b);
        QCOMPARE(b->face(), Face::MouseOver);
        QCOMPARE(shownColour(*b), kOver);
        leave(*b);
        QCOMPARE(shownColour(*b), kNormal);
    }
};

JORV_QTEST_MAIN(SelectFormatButtonTest)
#include "SelectFormatButtonTest.moc"
