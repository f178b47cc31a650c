// The link field, the backdrop view that refuses "Cover" drags, the text tool's text view and the
// shared file panels, driven as the user drives them.
#include "TestEnvironment.h"

#include "panels/widgets/QUBDummyView.h"
#include "panels/widgets/QUBLinkTextField.h"
#include "panels/widgets/QUB_Mac_OpenPanel.h"
#include "panels/widgets/XOLTextView.h"
#include "platform/DragTypes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include <vector>

namespace {

struct LinkFixture {
    explicit LinkFixture(const QString& link, int tag)
        : field(link)
    {
        field.setTag(tag);
        field.setOpener([this](const QUrl& url) {
            opened.push_back(url.toString());
            return true;
        });
        field.show();
    }
    QUBLinkTextField field;
    std::vector<QString> opened;
};

// A small file, as a save writes it.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class SmallWidgetsTest : public QObject {
    Q_OBJECT
private slots:
    void anEMailLinkOpensTheMailProgram()
    {
        LinkFixture f(QStringLiteral("a@b.c"), 0);
        QTest::mouseClick(&f.field, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(f.opened, (std::vector<QString>{QStringLiteral("mailto:a@b.c")}));
        QVERIFY(f.field.font().bold() && f.field.font().underline());
        QCOMPARE(f.field.cursor().shape(), Qt::PointingHandCursor);
    }

    void aWebLinkOpensTheBrowser()
    {
        LinkFixture f(QStringLiteral("https://example.org/support"), 1);
        QTest::mouseClick(&f.field, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(f.opened, (std::vector<QString>{QStringLiteral("https://example.org/support")}));
    }

    void aReleaseOutsideTheFieldOpensNothing()
    {
        LinkFixture f(QStringLiteral("a@b.c"), 0);
        QTest::mousePress(&f.field, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(&f.field, Qt::LeftButton, {}, QPoint(-10, f.field.height() + 10));
        QVERIFY(f.opened.empty());
    }

    void aLinkOpensOnlyMailAndWebAddresses()
    {
        for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "www.example.org"}) {
            LinkFixture f(QString::fromLatin1(link), 1);
            QTest::mouseClick(&f.field, Qt::LeftButton, {}, QPoint(3, 3));
            QVERIFY2(f.opened.empty(), link);
        }
    }

    void returnReleasedInTheTextViewAppliesTheTextOnce()
    {
        XOLTextView view;
        QSignalSpy apply(&view, &XOLTextView::applyText);
        view.show();
        QTest::keyClicks(&view, "Hello");
        QCOMPARE(apply.count(), 0);
        QTest::keyPress(&view, Qt::Key_Return);
        QCOMPARE(apply.count(), 0);
        QTest::keyRelease(&view, Qt::Key_Return);
        QCOMPARE(apply.count(), 1);
        QCOMPARE(apply.at(0).at(0).value<XOLTextView*>(), &view);
        QVERIFY(view.string().startsWith(QLatin1String("Hello")));
    }

    void aCoverDragOverTheBackdropShowsTheDenyCursor()
    {
        const QCursor deny(Qt::ForbiddenCursor);
        const QCursor other(Qt::CrossCursor);
        QUBDummyView view([&](int index) { return index == 8 ? &deny : &other; });
        view.resize(200, 200);
        view.show();
        QMimeData cover;
        cover.setData(QString::fromLatin1(platform::kCoverDragType), QByteArray("1"));
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &cover, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&view, &enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(enter.dropAction(), Qt::IgnoreAction);
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
        QDragLeaveEvent leave;
        QApplication::sendEvent(&view, &leave);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void otherDragsLeaveTheCursorAlone()
    {
        QUBDummyView view([](int) { return nullptr; });
        view.show();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QMimeData text;
        text.setText(QStringLiteral("words"));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &enter);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QDragLeaveEvent leave;
        QApplication::sendEvent(&view, &leave);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QGuiApplication::restoreOverrideCursor();
    }

    void theSharedPanelsAreOnePerKind()
    {
        QUB_Mac_OpenPanel* open = QUB_Mac_OpenPanel::sharedOpenPanel();
        QCOMPARE(QUB_Mac_OpenPanel::sharedOpenPanel(), open);
        QVERIFY(open->testOption(QFileDialog::DontUseNativeDialog));
        const auto own = QUB_Mac_OpenPanel::openPanel();
        QVERIFY(own.get() != open && QUB_Mac_OpenPanel::openPanel() != own);
        // A caller's file types stay for the next caller that sets none.
        open->setNameFilter(QStringLiteral("Albums (*.xol)"));
        QCOMPARE(QUB_Mac_OpenPanel::sharedOpenPanel()->nameFilters(),
                 QStringList{QStringLiteral("Albums (*.xol)")});
        QUB_Mac_SavePanel* save = QUB_Mac_SavePanel::sharedSavePanel();
        QCOMPARE(QUB_Mac_SavePanel::sharedSavePanel(), save);
        QCOMPARE(save->acceptMode(), QFileDialog::AcceptSave);
        // A destroyed shared panel is made anew.
        delete open;
        QUB_Mac_OpenPanel* again = QUB_Mac_OpenPanel::sharedOpenPanel();
        QVERIFY(again);
        QCOMPARE(QUB_Mac_OpenPanel::sharedOpenPanel(), again);
        delete again;
        delete save;
    }

    void theSharedSavePanelIsAnsweredLikeAnyDialog()
    {
        QUB_Mac_SavePanel* panel = QUB_Mac_SavePanel::sharedSavePanel();
        panel->setDirectory(jorv::test::privateRoot());
        // The user types a name and presses the accept button once the panel is up.
        QTimer::singleShot(0, panel, [panel] {
            panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(QStringLiteral("album.xlb"));
            auto* buttons = panel->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            for (QAbstractButton* button : buttons->buttons()) {
                if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                    button->click();
            }
        });
        QCOMPARE(panel->exec(), int(QDialog::Accepted));
        QCOMPARE(
            panel->selectedFiles(),
            QStringList{QDir(jorv::test::privateRoot()).filePath(QStringLiteral("album.xlb"))});
        delete panel;
    }

    // A folder name typed with its completion list open: the list goes with the panel, so the
    // first click on the next dialog's OK is OK's, not the list's.
    void aFolderPanelClosesItsCompletionList()
    {
        jorv::test::TempDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("photos")));
        QUB_Mac_OpenPanel* panel = QUB_Mac_OpenPanel::sharedOpenPanel();
        panel->setFileMode(QFileDialog::Directory);
        panel->setOption(QFileDialog::ShowDirsOnly, true);
        panel->setDirectory(root.path());
        bool listShown = false;
        QWidget* list = nullptr;
        QTimer::singleShot(0, panel, [&] {
            auto* name = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QTest::keyClicks(name, root.path() + QStringLiteral("/pho"));
            list = name->completer() ? name->completer()->popup() : nullptr;
            listShown = list && QTest::qWaitFor([list] { return list->isVisible(); }, 5000);
            QTest::keyClicks(name, QStringLiteral("tos"));
            auto* buttons = panel->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            for (QAbstractButton* button : buttons->buttons()) {
                if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                    button->click();
            }
        });
        QCOMPARE(panel->exec(), int(QDialog::Accepted));
        QVERIFY(listShown);
        QVERIFY(panel->selectedFiles().contains(root.path() + QStringLiteral("/photos")));
        // An open list is the application's active popup: it would take the next click.
        QVERIFY(!list->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        delete panel;
    }

    // A new name typed in full matches no file, so the name field's completion list stays hidden
    // while the panel is open. The file saved under that name then changes the panel's folder:
    // the list must not come up again for the closed panel (it would eat the next click).
    void aSavePanelsCompletionListStaysClosedWhenTheNameIsSaved()
    {
        jorv::test::TempDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("photos")));
        const QString photos = root.path() + QStringLiteral("/photos");
        QVERIFY(writeFile(photos + QStringLiteral("/IMG_1.jpg"), "jpeg"));
        QUB_Mac_SavePanel* panel = QUB_Mac_SavePanel::sharedSavePanel();
        panel->setDirectory(photos);
        auto* name = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name && name->completer());
        QWidget* list = name->completer()->popup();
        bool listShown = false;
        QTimer::singleShot(0, panel, [&] {
            // The folder's path pasted, the name typed: the folder is listed as the user types.
            name->setText(photos + QStringLiteral("/IMG_1."));
            QTest::keyClicks(name, QStringLiteral("j"));
            listShown = QTest::qWaitFor([list] { return list->isVisible(); }, 5000);
            QTest::keyClicks(name, QStringLiteral("rv"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        QCOMPARE(panel->exec(), int(QDialog::Accepted));
        QVERIFY(listShown);
        QCOMPARE(panel->selectedFiles(), QStringList{photos + QStringLiteral("/IMG_1.jrv")});
        QVERIFY(!list->isVisible());
        // The save writes the file; the panel's folder model hears of it and lists it anew.
        QVERIFY(writeFile(photos + QStringLiteral("/IMG_1.jrv"), "saved"));
        QVERIFY(!QTest::qWaitFor([list] { return list->isVisible(); }, 3000));
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        delete panel;
    }
};

JORV_QTEST_MAIN(SmallWidgetsTest)
#include "SmallWidgetsTest.moc"
