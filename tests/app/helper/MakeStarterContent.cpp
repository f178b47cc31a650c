// Makes what the designer ships for a new user into the folder given (resources/ of the source
// tree, through scripts/make-starter-content): draws the gallery pictures, then makes each page
// template in the running designer, on a page of a new album of its format, and saves it with
// the template panel's own Add to Favourites. The designer runs with its folder of the programs
// in the staging folder given, where the pictures lie: a template names each by its path below
// that folder, so it finds them below any folder of the programs. The staging folder still must
// not lie below the shared temporary folder: a picture that a template named by an absolute path
// there would be looked for along that path, where anyone could put a picture of that name first.
#include "StarterPictures.h"
#include "StarterTemplates.h"

#include "../ui/NewAlbumChooser.h"
#include "../ui/RealPagesFixture.h"
#include "TestEnvironment.h"

#include "gallery/QUBSaveTemplateController.h"
#include "gallery/QUBTemplateController.h"

#include "QUBArchiving/CAlbumManager.h"
#include "pageview/document/QUBDocument.h"
#include "platform/Alert.h"
#include "platform/Places.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <map>

namespace {

using jorv::test::designerui::NewAlbumChooser;
using jorv::test::designerui::RealPagesFixture;
using jorv::test::designerui::whenShown;

// The content folders the pictures go to; the designer finds them beside the programs.
const QStringList kPictureFolders{"Backgrounds", "Borders", "Brushes", "Masks"};
// The favourites category the templates are saved in before they move to their own.
const QString kWorkCategory = QStringLiteral("Starter");

// The page count chosen in the new-album dialog for each format: the smallest it offers.
const std::map<QString, QString> kPageCounts{
    {"Square30", "20"}, {"LandscapeA4", "20"}, {"PortraitA4", "24"}, {"Pocket", "12"}};

void fail(const QString& message)
{
    std::fprintf(stderr, "make_starter_content: %s\n", qPrintable(message));
}

// The first folder above path that everyone may write (such as /tmp), or empty.
QString sharedAncestor(const QString& path)
{
    for (QString folder = QFileInfo(path).absolutePath();;
         folder = QFileInfo(folder).absolutePath()) {
        const QFileInfo info(folder);
        if (info.exists() && info.permissions().testFlag(QFileDevice::WriteOther))
            return folder;
        if (QDir(folder).isRoot())
            return {};
    }
}

// Moves a file over whatever lies at target.
bool moveOver(const QString& from, const QString& target)
{
    QFile::remove(target);
    return QFile::rename(from, target);
}

class TemplateMaker {
public:
    TemplateMaker(QString out, const QString& staging)
        : m_out(std::move(out))
    {
        m_designer.programsFolder = staging;
    }

    bool start()
    {
        return m_designer.startDesigner(1, [this](QUBController&) {
            m_designer.linkShippedConfiguration();
            for (const QString& folder : kPictureFolders)
                jorv::test::copyFolder(m_out + QLatin1Char('/') + folder,
                                       m_designer.programs() + QLatin1Char('/') + folder);
        });
    }

    bool make(const jorv::starter::TemplatePlan& plan)
    {
        const QString name = QString::fromUtf8(plan.name);
        QUBDocument* page = openNewAlbumPage(plan);
        if (!page)
            return failed(name, QStringLiteral("no page %1").arg(plan.pageIndex));
        jorv::starter::TemplatePage composer(*page, *m_designer.pageView(), m_designer.programs());
        plan.compose(composer);
        page->updateChangeCount(platform::ChangeDone);
        m_designer.pageView()->setNeedsDisplay();
        QApplication::processEvents();

        const QString saved = saveAsFavourite(name);
        if (saved.isEmpty())
            return failed(name, QStringLiteral("the template panel saved nothing"));
        const QString category = m_out + QStringLiteral("/Templates/")
            + QString::fromUtf8(plan.category);
        // The preview picture the panel writes beside a favourite is read by no program.
        QFile::remove(QFileInfo(saved).path() + QLatin1Char('/') + name + QStringLiteral(".jpg"));
        if (!QDir().mkpath(category)
            || !moveOver(saved, category + QLatin1Char('/') + QFileInfo(saved).fileName()))
            return failed(name, QStringLiteral("cannot move it to ") + category);
        return true;
    }

private:
    bool failed(const QString& name, const QString& why)
    {
        fail(name + QStringLiteral(": ") + why);
        return false;
    }

    QUBDocument* openNewAlbumPage(const jorv::starter::TemplatePlan& plan)
    {
        const QString format = QString::fromUtf8(plan.format);
        NewAlbumChooser chooser(format, QString::fromUtf8(plan.coverType), kPageCounts.at(format));
        if (!m_designer.trigger(QStringLiteral("newDocument:")) || !chooser.okPressed)
            return nullptr;
        QUBController& designer = m_designer.controller();
        designer.openPage(plan.pageIndex);
        CAlbumManager* album = designer.album();
        const bool shown = QTest::qWaitFor([&] {
            return m_designer.pageView() && album
                && album->getIndex(designer.currentView()->qubDocument()) == plan.pageIndex;
        });
        if (!shown)
            return nullptr;
        auto* page = dynamic_cast<QUBDocument*>(designer.getActiveDoc());
        return page && album->getIndex(page) == plan.pageIndex ? page : nullptr;
    }

    // Saves the open page through the template panel's Add to Favourites, the name typed into
    // its name dialog; the path of the template file, or empty.
    QString saveAsFavourite(const QString& name)
    {
        const QString folder = platform::Places::path(platform::Place::Favourites)
            + QLatin1Char('/') + kWorkCategory;
        auto* panel = dynamic_cast<QUBTemplateController*>(
            m_designer.controller().parts().templates.get());
        if (!panel || !QDir().mkpath(folder))
            return {};
        panel->onFavouritesClk();
        panel->fillFolderData();
        whenShown<QUBSaveTemplateController>([name](QUBSaveTemplateController& dialog) {
            dialog.textField()->setText(name);
            dialog.okButton()->click();
        });
        panel->onAddToCatClk();
        const QString saved = folder + QLatin1Char('/') + name + QStringLiteral(".xtp");
        return QFileInfo::exists(saved) ? saved : QString();
    }

    QString m_out;
    RealPagesFixture m_designer;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_starter_content <resources folder> <staging folder>\n");
        return 2;
    }
    const QString out = QDir(QFile::decodeName(argv[1])).absolutePath();
    const QString staging = QDir(QFile::decodeName(argv[2])).absolutePath();
    if (QDir(staging).exists() && !QDir(staging).isEmpty()) {
        fail(QStringLiteral("the staging folder must be new or empty: ") + staging);
        return 2;
    }
    if (const QString shared = sharedAncestor(staging); !shared.isEmpty()) {
        fail(QStringLiteral("the staging folder lies below %1, which everyone may write")
                 .arg(shared));
        return 2;
    }
    jorv::test::prepareProcessEnvironment();
    QApplication app(argc, argv);

    QString failedPicture;
    if (!jorv::starter::drawStarterPictures(out, &failedPicture)) {
        fail(QStringLiteral("cannot write ") + failedPicture);
        return 1;
    }
    TemplateMaker maker(out, staging);
    if (!maker.start()) {
        fail(QStringLiteral("the designer did not start"));
        return 1;
    }
    // A new album replaces the last one, which is closed without being saved.
    platform::AlertTestHook alerts([](const platform::AlertRecord& alert) {
        return alert.request.textKey == QLatin1String("IDS_SAVE_NEW_ALBUM")
            ? platform::Alert::AlternateReturn
            : platform::Alert::DefaultReturn;
    });
    for (const jorv::starter::TemplatePlan& plan : jorv::starter::templatePlans()) {
        if (!maker.make(plan))
            return 1;
    }
    return 0;
}
