// Stand-ins around the export dialog: a host with an album in memory, a profile and preferences
// of its own and an export run the test drives unit by unit; a disc recorder with drives and media
// given by the test; and an ordering wizard that records what the dialog asks of it.
#pragma once

#include "export/DiscRecorder.h"
#include "export/ExportDialogHost.h"
#include "export/order/ExportUnits.h"
#include "export/order/IOrderExportSide.h"
#include "export/order/IOrderingDialog.h"
#include "export/order/IOrderingWizard.h"
#include "export/order/OrderContext.h"
#include "export/order/OrderFolders.h"
#include "platform/Strings.h"

#include "QUBArchiving/CAlbumManager.h"
#include "export/ExportParts.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <memory>
#include <optional>

namespace jorv::test::exportdialog {

// The album, settings and programs folder every export-side dialog's host answers from; Host is
// the dialog's host interface.
template <class Host>
class FakeExportHostBase : public Host {
public:
    // An album of pages (none open), named "Trip", in programs/Projects.
    void makeAlbum(int pages, bool panoramic, bool cover, bool firstRight)
    {
        m_album = std::make_unique<CAlbumManager>();
        m_album->setProjPath(m_programs + QStringLiteral("/Projects"));
        m_album->setProjName(QStringLiteral("Trip"));
        m_album->setAlbumType(QStringLiteral("Photo_Book_A4"));
        m_album->setAlbumCode(QStringLiteral("A4"));
        m_album->setCoverPageStyle(QStringLiteral("COVERTYPE=1,COVERCOLOR=2;Hard cover"));
        m_album->setDPI(254);
        m_album->setAlbumWidth(2000);
        m_album->setAlbumHeight(3000);
        m_album->setCoverPageWidth(4100);
        m_album->getPageSettings().setCoverPageHeight(3100.0f);
        m_album->setBindWidth(50.0f);
        m_album->setIsPanaromic(panoramic);
        m_album->setHasCoverPage(cover);
        m_album->setAlbumFirstPgPosition(firstRight);
        m_album->setNoOfPages(pages);
        for (int i = 0; i < pages; ++i)
            m_album->addActiveDoc(nullptr, i);
    }

    // The album's pages are exported and it is not marked for re-export: Next on the first step
    // of an online option goes straight to the wizard.
    void makeExportUpToDate()
    {
        const QString folder = OrderFolders::defaultProjectExportFolder(m_album->getProjectName());
        QDir().mkpath(folder);
        const int units = ExportUnits::getActualNoOfPages(
            {m_album->noOfPages(), m_album->isPanaromic(), m_album->isFirstPagePosInRight(),
             m_album->hasCoverPage()});
        for (int n = 1; n <= units; ++n) {
            QFile file(folder + '/'
                       + ExportUnits::unitFileName(
                           platform::Strings::localized(QStringLiteral("Page")), n));
            if (file.open(QIODevice::WriteOnly))
                file.write("page");
        }
        m_album->setReExportFlag(false);
    }

    CAlbumManager* album() override { return m_album.get(); }
    QString getApplicationPath() override { return m_programs; }
    int getProfileInt(const QString& section, const QString& entry, int defaultVal) override
    {
        return profile.value(section + '/' + entry, defaultVal).toInt();
    }
    QString getProfileString(const QString& section, const QString& entry,
                             const QString& defaultString) override
    {
        return profile.value(section + '/' + entry, defaultString).toString();
    }
    void writeProfileInt(const QString& section, const QString& entry, int value) override
    {
        profile.insert(section + '/' + entry, value);
    }
    void writeProfileString(const QString& section, const QString& entry,
                            const QString& value) override
    {
        profile.insert(section + '/' + entry, value);
    }
    QVariant preference(const QString& key) override { return preferences.value(key); }
    void setPreference(const QString& key, const QVariant& value) override
    {
        preferences.insert(key, value);
    }
    QString pageExtension() override { return QStringLiteral(".xpg"); }
    void saveCurrentPage() override { ++pagesSaved; }
    void logExportFailure(const QString& text) override { loggedFailures << text; }

    QHash<QString, QVariant> profile;
    QHash<QString, QVariant> preferences;
    int pagesSaved = 0;
    QStringList loggedFailures;
    QString m_programs;

protected:
    std::unique_ptr<CAlbumManager> m_album;
};

class FakeExportHost final : public FakeExportHostBase<IExportDialogHost> {
public:
    // The run: started here, driven by the test with writeUnit() and finish().
    void exportPages(IExportDialog* dialog) override
    {
        ++runsStarted;
        m_dialog = dialog;
        m_folder = dialog->fields().filePath;
        running = true;
        abort = false;
        dialog->setProgressMaximum(2 * unitCount());
        dialog->setStopShown(true);
    }
    void cancelExport() override
    {
        if (!running)
            return;
        abort = true;
        endRun();
    }
    bool exportOn() override { return running; }
    bool abortFlag() override { return abort; }
    void forgetDialog(IExportDialog* dialog) override
    {
        if (m_dialog == dialog)
            m_dialog = nullptr;
    }
    void launchViewer() override { ++viewerLaunches; }

    int unitCount() const
    {
        return ExportUnits::getActualNoOfPages({m_album->noOfPages(), m_album->isPanaromic(),
                                                m_album->isFirstPagePosInRight(),
                                                m_album->hasCoverPage()});
    }
    // Unit n's file is written and its progress reported.
    void writeUnit(int n)
    {
        QFile file(m_folder + '/' + ExportUnits::unitFileName(QStringLiteral("Page"), n));
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray(4096, char('0' + n % 10)));
        if (!m_dialog)
            return;
        m_dialog->onUpdateProgressBar({3, QStringLiteral("Exporting ") + QString::number(n), {}});
        m_dialog->onUpdateProgressBar(-1, 3);
        m_dialog->onUpdateProgressStatus(0, 0);
        m_dialog->onUpdateProgressBar(n - 1, 3);
    }
    // Every unit left is written, the run ends and the disc order goes on, as the controller's
    // completion does.
    void finish()
    {
        for (int n = 1; n <= unitCount(); ++n)
            writeUnit(n);
        IExportDialog* dialog = m_dialog;
        endRun();
        if (!dialog)
            return;
        dialog->showExportCompleted();
        dialog->setNavigationEnabled(false);
        if (dialog->orderOptionType() != 1)
            dialog->showLoginViewAfterExportCompleted();
        else if (dialog->discImageSelected())
            dialog->createISOFile();
        else
            dialog->writeFilesToDisk();
    }

    bool running = false;
    bool abort = false;
    int runsStarted = 0;
    int viewerLaunches = 0;

private:
    void endRun()
    {
        running = false;
        if (m_dialog)
            m_dialog->onUpdateExport(0, 0);
    }

    IExportDialog* m_dialog = nullptr;
    QString m_folder;
};

// Drives and media the test sets; images and burns go to the real tool.
class FakeDiscRecorder final : public disc::DiscRecorder {
public:
    std::vector<disc::Drive> drives() override { return fakeDrives; }
    disc::DriveCapabilities capabilities(const disc::Drive& drive) override
    {
        return caps.value(drive.address);
    }
    disc::Medium medium(const disc::Drive& drive) override { return media.value(drive.address); }
    void eject(const disc::Drive& drive) override { ejected.append(drive.address); }

    std::vector<disc::Drive> fakeDrives;
    QHash<QString, disc::DriveCapabilities> caps;
    QHash<QString, disc::Medium> media;
    QStringList ejected;
};

class FakeWizard final : public IOrderingWizard {
public:
    bool offers(int option) const override { return offered.contains(option); }
    void attach(IOrderingDialog& frame, IOrderExportSide& side, OrderContext& order) override
    {
        dialog = &frame;
        exportSide = &side;
        context = &order;
    }
    bool initializeOnlineOrdering() override { return false; }
    void stepShown(const QWidget*) override {}
    void orderingProcess() override
    {
        if (onStep && dialog)
            onStep(*dialog);
    }
    void showLoginView() override {}
    QString sendOrderFinish() override { return reply; }
    QString orderNumber() const override { return order; }
    void showOrderConfirmation() override { ++confirmations; }
    bool uploading() const override { return upload; }
    // The wizard's answer to Cancel during an upload: whether the window closes now.
    bool cancelUpload() override
    {
        ++cancels;
        if (closeOnCancel)
            upload = false;
        return closeOnCancel;
    }
    int endSessionFlag() const override { return session; }
    void sendEndSession(const QString& reason) override { endSessions.append(reason); }
    void updateCommunicationProgress(double, const QString&) override {}
    bool abortRequest() override { return false; }
    bool isCountryPresentInOrderingDetails(const QString& isoCode) const override
    {
        return isoCode == QLatin1String("DE");
    }
    bool validateOfflineZip(const QString& zip, const QString&) const override
    {
        return zip.size() == 5;
    }

    void calculateAlbumPriceWithDiscount() override
    {
        ++priceCalculations;
        if (onPrice && exportSide && context)
            onPrice(*exportSide, *context);
    }

    // What the dialog handed over.
    IOrderingDialog* dialog = nullptr;
    IOrderExportSide* exportSide = nullptr;
    OrderContext* context = nullptr;
    // The online options offered.
    QList<int> offered{2};
    QString reply;
    QString order;
    int priceCalculations = 0;
    // The price calculation, where a test plays it.
    std::function<void(IOrderExportSide&, const OrderContext&)> onPrice;
    int confirmations = 0;
    bool upload = false;
    int session = 0;
    int cancels = 0;
    bool closeOnCancel = true;
    QStringList endSessions;
    // Next and Back of the online options, where a test plays the wizard's steps.
    std::function<void(IOrderingDialog&)> onStep;
};

// The order dialog as the wizard's frame, without a window: records what the wizard's model
// steps ask of it (the navigation enabled or not, the title, the window closed).
class FakeOrderingDialog final : public IOrderingDialog {
public:
    void addStep(QWidget*) override {}
    void showStep(QWidget*) override {}
    QWidget* firstStep() const override { return nullptr; }
    QWidget* discStep() const override { return nullptr; }
    void addStatusArea(QWidget*) override {}
    void redraw() override {}
    void setWindowTitle(const QString& title) override { windowTitle = title; }
    bool nextButtonClicked() const override { return true; }
    void setNavigationEnabled(bool enabled) override { navigationEnabled = enabled; }
    void setButtonEnabled(Button, bool) override {}
    bool buttonEnabled(Button) const override { return navigationEnabled.value_or(true); }
    void setCancelShown(bool) override {}
    void showFinalButtons(bool) override {}
    void closeWindow() override { ++windowClosed; }

    QString windowTitle;
    std::optional<bool> navigationEnabled;
    int windowClosed = 0;
};

} // namespace jorv::test::exportdialog
