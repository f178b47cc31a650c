// ImportTemplateDlgController: starting an import, the worker's loop and the unpacking of one
// package. Everything the worker shows or changes goes to the GUI thread, the worker waiting.
#include "gallery/package/ImportTemplateDlgController.h"

#include "gallery/package/PackageLog.h"
#include "gallery/package/PackageSizes.h"
#include "platform/Alert.h"
#include "platform/Fs.h"
#include "platform/GuiThread.h"
#include "platform/Strings.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

#include <exception>

using namespace gallery::package;
namespace guithread = platform::guithread;

namespace {

// Used on the GUI thread by the checks before a run and on the worker by the import loop.
void errorAlert(const QString& textKey, std::vector<platform::Strings::Arg> arguments = {})
{
    platform::Alert::error(textKey, std::move(arguments)).run();
}

} // namespace

// Makes its checks, copies the list's items and starts the worker. m_workerDone is tested beside
// importOn because Stop clears importOn while the worker is still running.
void ImportTemplateDlgController::onStartStopBtnClk()
{
    if (importOn || !m_workerDone || !m_ctrl)
        return;
    if (m_ctrl->getSelectedItemCount() == 0) {
        errorAlert(QStringLiteral("None_Selected_MSG"));
        return;
    }
    if (!isRequiredSpaceAvailable())
        return;
    // A finished thread stays joinable until it is joined, and assigning to a joinable std::thread
    // would end the program.
    if (m_worker.joinable())
        m_worker.join();
    // Copied here because the list may be read only on the GUI thread. The flags are also set
    // before the thread exists, so that a second click or a close is refused from this moment on.
    m_runItems = listItems();
    m_workerDone = false;
    importOn = true;
    setControls();
    m_worker = std::thread([this] {
        // Nothing that escapes the loop may end the program: it is logged, and the window goes
        // back to its idle state.
        bool stopped = false;
        try {
            extractProcess();
        } catch (const std::exception& error) {
            stopped = true;
            qCCritical(lcTemplatePackage) << "the import stopped:" << error.what();
        } catch (...) {
            stopped = true;
            qCCritical(lcTemplatePackage) << "the import stopped";
        }
        // Set before the post, so that whoever receives importFinished can already close the
        // window or start the next run.
        m_workerDone = true;
        guithread::post(this, [this, stopped] {
            // After a normal end extractProcess has reset the flag and controls itself; only an
            // escaped exception leaves that to this call.
            if (stopped) {
                importOn = false;
                setControls();
            }
            emit importFinished();
        });
    });
}

bool ImportTemplateDlgController::isRequiredSpaceAvailable()
{
    const double needed = neededSpace(selectedIndexes());
    // A missing album folder, a missing host function and an unknown amount of free space all
    // count as 0 bytes free.
    const QString folder = m_host.albumFolder ? m_host.albumFolder() : QString();
    std::uint64_t free = 0;
    if (!folder.isEmpty() && m_host.freeBytes)
        free = m_host.freeBytes(folder).value_or(0);
    if (isSpaceAvailable(needed, free))
        return true;
    errorAlert(QStringLiteral("IDS_DISKSPACE_FULL"));
    return false;
}

// Only clears the flag. The loop looks at it between items, so the package being unpacked is
// finished first, and a Stop pressed during the last item no longer raises the question.
void ImportTemplateDlgController::onStopBtnClk()
{
    importOn = false;
}

void ImportTemplateDlgController::updateProgressStatus()
{
    // Called before a package is unpacked, so the number is that of the package under way: with 3
    // selected, the first call shows 1/3.
    guithread::runBlocking([this] {
        m_pTotalProgressBar->setValue(m_pTotalProgressBar->value() + 1);
        m_pTotalProgressText->setText(platform::Strings::format(
            QStringLiteral("%@%d%@%d"),
            {platform::Strings::localized(QStringLiteral("Importing templates")),
             m_pTotalProgressBar->value(), QStringLiteral("/"), m_pTotalProgressBar->maximum()}));
    });
}

// Goes through the items copied at the start, not the live list. A failing package does not end
// the loop, and the closing message gives the number unpacked against the number selected, after
// an abort as well.
void ImportTemplateDlgController::extractProcess()
{
    int selectedCount = 0;
    for (const Item& item : m_runItems)
        selectedCount += item.selected ? 1 : 0;
    importOn = true;
    extractCount = 0;
    guithread::runBlocking([this, selectedCount] {
        setControls();
        // At least 1, because a QProgressBar whose minimum and maximum are both 0 shows a busy
        // indicator instead of steps.
        m_pTotalProgressBar->setMaximum(std::max(1, selectedCount));
    });
    for (int index = 0; index < int(m_runItems.size()); ++index) {
        // Stop was pressed. The default answer ends the run; any other sets the flag again, and
        // the loop goes on with this same item.
        if (!importOn) {
            // A question, titled with what it asks, as every question of the programs.
            const int answer = platform::Alert::question(QStringLiteral("Import Template"),
                                                         QStringLiteral("Import_Abort"))
                                   .run();
            if (answer == platform::Alert::DefaultReturn)
                break;
            importOn = true;
        }
        if (!m_runItems[std::size_t(index)].selected)
            continue;
        updateProgressStatus();
        extractFile(index);
        // Deselected whether or not it was unpacked, so what stays selected is what is still to
        // come.
        guithread::runBlocking([this, index] {
            if (m_ctrl)
                m_ctrl->deSelectSingleItemThreadVariant(index);
        });
    }
    // Shown while importOn is still set in a normal run, so the window cannot be closed until the
    // message has been answered.
    errorAlert(QStringLiteral("Import_sucess"), {int(extractCount), selectedCount});
    guithread::runBlocking([this] {
        if (m_ctrl)
            m_ctrl->deSelectAll();
        otlSelectAll->setChecked(false);
        importOn = false;
        setControls();
        clearFileInfo();
    });
}

bool ImportTemplateDlgController::extractFile(int index)
{
    if (index < 0 || index >= int(m_runItems.size()))
        return false;
    const QString path = m_runItems[std::size_t(index)].path;
    // Category changes are routed through addToCategoryInfo to reach the GUI thread. The other two
    // functions are handed on as they are, so they must allow calls from the worker.
    UnpackHost unpack;
    unpack.kindFolder = m_host.kindFolder;
    unpack.freeBytes = m_host.freeBytes;
    unpack.addCategory = [this](int kind, const QString& folder, const QString& name) {
        addToCategoryInfo(kind, folder, name);
    };
    QString reason;
    // Starts as Failed, so that an exception caught below ends in the same log entry and alert as
    // an ordinary failure.
    UnpackResult result = UnpackResult::Failed;
    // A package that makes memory run out (or fails in any other way that throws) fails alone:
    // what it wrote is gone with it, and the next package is unpacked.
    try {
        result = unpackPackage(path, unpack, &reason);
    } catch (const std::exception& error) {
        reason = QStringLiteral("stopped: %1").arg(QString::fromLocal8Bit(error.what()));
    }
    if (result == UnpackResult::Unpacked) {
        ++extractCount;
        return true;
    }
    qCWarning(lcTemplatePackage).noquote()
        << "template package" << path << "not imported:" << reason;
    errorAlert(QStringLiteral("No_package_Msg"), {QFileInfo(path).fileName()});
    return false;
}

void ImportTemplateDlgController::addToCategoryInfo(int kind, const QString& path,
                                                    const QString& name)
{
    if (!m_host.addCategory)
        return;
    // Capturing by reference works because runBlocking returns only after the closure has run,
    // while the arguments still exist.
    guithread::runBlocking([&] { m_host.addCategory(kind, path, name); });
}
