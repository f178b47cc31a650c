// The designer's file panels on the offscreen screen: the album save panel offers one format and
// keeps "xlb"; the open panel of the missing-file search shows what its format pop-up allows.
#include "TestEnvironment.h"

#include "app/windows/DesignerFilePanels.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs work on the file dialog once it is shown modally.
void whenDialogShows(std::function<void(QFileDialog&)> work)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, work] {
        QFileDialog* dialog = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* shown = qobject_cast<QFileDialog*>(widget); shown && shown->isVisible())
                dialog = shown;
        }
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        work(*dialog);
    });
    timer->start(10);
}

// The names the dialog lists in its folder, once its model has read the folder.
QStringList shownNames(QFileDialog& dialog, const QString& folder)
{
    QAbstractProxyModel* proxy = dialog.proxyModel();
    auto* model = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
    QStringList names;
    // The model reads the folder on a thread of its own and reports the rows as they come; after
    // the time-out the names read so far are compared.
    static_cast<void>(
        QTest::qWaitFor([&] { return model->rowCount(model->index(folder)) >= 4; }, 5000));
    const QModelIndex root = proxy->mapFromSource(model->index(folder));
    for (int row = 0; row < proxy->rowCount(root); ++row)
        names << proxy->index(row, 0, root).data().toString();
    names.sort();
    return names;
}

// Types the name into the dialog's file name field and presses its accept button, as a user would.
void chooseName(QFileDialog& dialog, const QString& name)
{
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(name);
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QVERIFY(buttons);
    for (QAbstractButton* button : buttons->buttons()) {
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
            QVERIFY(button->isEnabled());
            button->click();
            return;
        }
    }
    QFAIL("no accept button");
}

void touch(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

} // namespace

class FilePanelsTest : public QObject {
    Q_OBJECT
private slots:
    void savePanelOffersOnlyAlbums()
    {
        jorv::test::TempDir folder;
        QStringList filters;
        QString suffix;
        whenDialogShows([&](QFileDialog& dialog) {
            filters = dialog.nameFilters();
            suffix = dialog.defaultSuffix();
            chooseName(dialog, "Trip");
        });
        const QString chosen = DesignerAlbumSavePanel().runModal(folder.path());
        QCOMPARE(filters.size(), 1);
        QVERIFY(filters.first().contains("*.xlb"));
        QCOMPARE(suffix, QString("xlb"));
        QCOMPARE(chosen, folder.path() + "/Trip.xlb");
    }

    void savePanelCancelAnswersNothing()
    {
        jorv::test::TempDir folder;
        whenDialogShows([](QFileDialog& dialog) { QMetaObject::invokeMethod(&dialog, "reject"); });
        QVERIFY(DesignerAlbumSavePanel().runModal(folder.path()).isNull());
    }

    void openPanelShowsWhatTheFormatAllows()
    {
        jorv::test::TempDir folder;
        for (const char* name : {"a.jpg", "b.JPG", "c.png"})
            touch(folder.path() + "/" + name);
        QDir().mkpath(folder.path() + "/sub");
        app::MissingFilePanelRequest request;
        request.directory = folder.path();
        request.formatEntries = {"(*.jpg)", "All Files (*)"};
        QStringList first;
        QStringList all;
        whenDialogShows([&](QFileDialog& dialog) {
            first = shownNames(dialog, folder.path());
            dialog.selectNameFilter("All Files (*)");
            emit dialog.filterSelected("All Files (*)");
            all = shownNames(dialog, folder.path());
            chooseName(dialog, "c.png");
        });
        const QString chosen = DesignerMissingFilePanel().runModal(request);
        QCOMPARE(first, QStringList({"a.jpg", "b.JPG", "sub"}));
        QCOMPARE(all, QStringList({"a.jpg", "b.JPG", "c.png", "sub"}));
        QCOMPARE(chosen, folder.path() + "/c.png");
    }
};

JORV_QTEST_MAIN(FilePanelsTest)
#include "FilePanelsTest.moc"
