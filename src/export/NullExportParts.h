// The null objects of the export subsystem's interfaces (ExportParts.h, IOrderingWizard.h): the
// run without a calling dialog, page composer or system services, and the export dialog without
// an ordering wizard.
#pragma once

#include "export/ExportParts.h"
#include "export/order/IOrderingWizard.h"

// No dialog: nothing shown, no fields, no order option, no disc image chosen; a show counts as
// written. The export, e-mail and slide-show dialogs derive from it and override what they do.
class NullExportDialog : public IExportDialog {
public:
    QObject* dialogObject() override { return nullptr; }
    exportlib::ExportDialogFields fields() const override { return {}; }
    void setProgressMaximum(int) override {}
    void setStopShown(bool) override {}
    void onUpdateExport(int, int) override {}
    void onUpdateProgressBar(int, int) override {}
    void onUpdateProgressBar(const ExportProgressInfo&) override {}
    void onUpdateProgressStatus(int, int) override {}
    QString getExportingPageName(int, QUBDocument*) override { return {}; }
    int orderOptionType() const override { return 0; }
    void showExportCompleted() override {}
    void setNavigationEnabled(bool) override {}
    bool discImageSelected() const override { return false; }
    void createISOFile() override {}
    void writeFilesToDisk() override {}
    void showLoginViewAfterExportCompleted() override {}
    void closeWindow() override {}
    void onThreadCompleteEMail(int, int) override {}
    void close() override {}
    void setGenerateEnabled(bool) override {}
    void onUpdateExportLPARAM(int, int) override {}
    void onUpdateProgressBar(int, const QString&) override {}
    void setWindowTitle(const QString&) override {}
    void onCancel() override {}
    int getssMovieState() const override { return 0; }
    QString getSSPath() const override { return {}; }
    void playBundle(const QString&) override {}
    bool slideShowWritten() const override { return true; }
};

// The composer before the export library is installed: it writes nothing, and its thumbnails are
// those of the page documents' installed composer (none while none is installed).
class NullExportManager final : public IExportManager {
public:
    void setCount() override {}
    void setRunHooks(exportlib::ExportRunHooks) override {}
    void setPageFacts(const exportlib::ExportPageFacts&) override {}
    void exportPage(QUBDocument&, const QString&, const QString&, bool, bool, bool, bool) override
    {
    }
    std::unique_ptr<QUBMacCMBitmap> createThumbnailImage(int width, int height,
                                                         const std::vector<CPaintObj*>& objects,
                                                         CCanvasData& canvas,
                                                         bool isThmbForSlideShow,
                                                         bool waterMark) override;
};

// No system: nothing opened or started, no free space known.
class NullExportSystem final : public IExportSystem {
public:
    void launchTextEditor() override {}
    void openInTextEditor(const QString&) override {}
    void openDocument(const QString&) override {}
    void launchApplication(const QString&) override {}
    std::optional<std::uint64_t> freeBytes(const QString&) override { return std::nullopt; }
};

// No wizard: no online option offered, no upload or session, no order, no price; without stored
// ordering details no country is known, so zips pass unchecked. Tests derive the wizard parts
// they exercise from it.
class NullOrderingWizard : public IOrderingWizard {
public:
    bool offers(int) const override { return false; }
    void attach(IOrderingDialog&, IOrderExportSide&, OrderContext&) override {}
    bool initializeOnlineOrdering() override { return false; }
    void stepShown(const QWidget*) override {}
    void orderingProcess() override {}
    void showLoginView() override {}
    void showOrderConfirmation() override {}
    bool uploading() const override { return false; }
    int endSessionFlag() const override { return 0; }
    bool cancelUpload() override { return true; }
    void sendEndSession(const QString&) override {}
    void updateCommunicationProgress(double, const QString&) override {}
    QString sendOrderFinish() override { return {}; }
    bool isCountryPresentInOrderingDetails(const QString&) const override { return false; }
    bool validateOfflineZip(const QString&, const QString&) const override { return true; }
    QString orderNumber() const override { return {}; }
    bool abortRequest() override { return false; }
    void calculateAlbumPriceWithDiscount() override {}
};
