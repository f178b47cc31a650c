// ImportTemplateDlgController: the window, the folder and its list, the information, preview and
// sums of the selection.
#include "gallery/package/ImportTemplateDlgController.h"

#include "gallery/package/PackageSizes.h"
#include "gallery/package/exePackage.h"
#include "panels/widgets/QUB_Mac_OpenPanel.h"
#include "platform/Color.h"
#include "platform/Fs.h"
#include "platform/NotificationCenter.h"
#include "platform/Places.h"
#include "platform/Strings.h"
#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbListInfo.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace gallery::package;

namespace {

QString text(const char* key)
{
    return platform::Strings::localized(key);
}

QLabel* infoField(QWidget* parent, const char* name)
{
    auto* field = new QLabel(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMinimumWidth(140);
    field->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return field;
}

QPushButton* button(QWidget* parent, const char* name, const char* titleKey)
{
    auto* made = new QPushButton(text(titleKey), parent);
    made->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of them.
    made->setAutoDefault(false);
    return made;
}

} // namespace

// The widgets are built first because the connections, the list and setControls use them. The list
// is left without a folder: setImportPath must be called to fill it and to enable Select All and
// Import.
ImportTemplateDlgController::ImportTemplateDlgController(ImportTemplateHost host, QWidget* parent)
    : QDialog(parent)
    , m_host(std::move(host))
{
    setObjectName(QStringLiteral("ImportTemplateDlg"));
    buildWindow();
    connect(otlSetPathBtn, &QPushButton::clicked, this,
            &ImportTemplateDlgController::onSetPathButtonClick);
    // Connected to clicked, not toggled: onClick and the end of a run uncheck the box in code, and
    // with toggled that would call onSelectAll and deselect the cells.
    connect(otlSelectAll, &QCheckBox::clicked, this, &ImportTemplateDlgController::onSelectAll);
    connect(otlStartStopBtn, &QPushButton::clicked, this,
            &ImportTemplateDlgController::onStartStopBtnClk);
    connect(otlStopBtn, &QPushButton::clicked, this, &ImportTemplateDlgController::onStopBtnClk);
    connect(otlCloseBtn, &QPushButton::clicked, this, &ImportTemplateDlgController::onCloseWindow);

    thumbctrl::_tThumbinfo info;
    info.nWidth = 100;
    info.nHeight = 100;
    info.dwStyle = 3096;
    info.strExt = QStringLiteral("exe");
    info.dwColor = platform::Color::fromWhite(0.5f);
    info.ImgBackClr = platform::Color::fromWhite(0.5f);
    info.TextClr = platform::Color::white();
    info.ItemSelClr = platform::Color(0.22f, 0.46f, 0.84f, 1.0f);
    // Held by the unique_ptr until createThumbsCtrl succeeds. If it fails, the list is deleted
    // here and m_ctrl stays null, which is why the other methods test m_ctrl before using it.
    auto list = std::make_unique<thumbctrl::QUBThumbListCtrl>(m_pThumbnailBox);
    if (list->createThumbsCtrl(m_pThumbnailBox, info, QStringLiteral("_thumbs"), 0)) {
        list->setBorderColor(platform::Color::fromWhite(0.33f), 1);
        list->setExtensions(QStringLiteral("exe"), false);
        m_ctrl = list.release(); // owned by the box it laid itself into
    }
    // Only remembers the starting folder, the home folder when the place has no twins; nothing is
    // listed yet.
    const QStringList twins = platform::Places::twins(platform::Place::ImportTemplate);
    m_pImportPath = twins.isEmpty() ? QDir::homePath() : twins.first();
    // Needs m_ctrl, so it follows the creation of the list.
    registerForNotifications();
    setControls();
    otlSelectAll->setEnabled(false);
    // setControls shows or hides this button but never changes whether it is enabled, so that is
    // done here.
    otlStartStopBtn->setEnabled(false);
}

// Ends the worker before anything it uses goes away. A running import is not cancelled, since
// importOn is left alone, only waited for. Events must be served meanwhile: a plain join would
// deadlock with a worker blocked on a call to this thread.
ImportTemplateDlgController::~ImportTemplateDlgController()
{
    // The worker may be waiting for the GUI thread: serve it until it has ended.
    while (!m_workerDone)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The worker sets m_workerDone shortly before its function returns, so the join covers its
    // last steps. Destroying a std::thread that is still joinable would end the program.
    if (m_worker.joinable())
        m_worker.join();
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    const QString preview = platform::Places::path(platform::Place::TempPackage);
    // An empty path must not reach QDir, where it stands for the current directory: that folder
    // would be deleted with all its contents.
    if (!preview.isEmpty())
        QDir(preview).removeRecursively();
}

// Sets the widget pointers, which have no initializer in the class, so it must run before anything
// reads them. The widgets are children of the dialog or of its parts and are deleted with it.
void ImportTemplateDlgController::buildWindow()
{
    setWindowTitle(text("Import Template"));
    m_pImportPathText = new QLineEdit(this);
    m_pImportPathText->setObjectName(QStringLiteral("m_pImportPathText"));
    m_pImportPathText->setReadOnly(true);
    m_pImportPathText->setFocusPolicy(Qt::NoFocus);
    otlSetPathBtn = button(this, "otlSetPathBtn", "Select Path");
    m_pThumbnailBox = new QWidget(this);
    m_pThumbnailBox->setObjectName(QStringLiteral("m_pThumbnailBox"));
    m_pThumbnailBox->setMinimumSize(360, 330);
    otlSelectAll = new QCheckBox(text("Select All"), this);
    otlSelectAll->setObjectName(QStringLiteral("otlSelectAll"));
    otlpreviewImage = new QLabel(this);
    otlpreviewImage->setObjectName(QStringLiteral("otlpreviewImage"));
    otlpreviewImage->setFixedSize(200, 150);
    otlpreviewImage->setAlignment(Qt::AlignCenter);
    otlpreviewImage->setFrameShape(QFrame::StyledPanel);

    otlFileName = infoField(this, "otlFileName");
    otlFileSize = infoField(this, "otlFileSize");
    otlItemselected = infoField(this, "otlItemselected");
    otlDiskSpace = infoField(this, "otlDiskSpace");
    otlCategory = infoField(this, "otlCategory");
    otlDimension = infoField(this, "otlDimension");
    otlVolume = infoField(this, "otlVolume");
    otlDPI = infoField(this, "otlDPI");
    otlBorder = infoField(this, "otlBorder");
    otlBrushes = infoField(this, "otlBrushes");
    otlBkGround = infoField(this, "otlBkGround");
    otlMasks = infoField(this, "otlMasks");
    otlTextures = infoField(this, "otlTextures");
    // The order here is the order of the rows in the window. Some caption keys differ from the
    // member names: "Package_Frames" labels otlBorder and "Package_Cliparts" labels otlBrushes.
    const std::pair<const char*, QLabel*> rows[] = {
        {"Package_Name", otlFileName},         {"Package_Size", otlFileSize},
        {"Package_Selected", otlItemselected}, {"Package_Space", otlDiskSpace},
        {"Package_Category", otlCategory},     {"Package_Dimension", otlDimension},
        {"Package_Volume", otlVolume},         {"Package_DPI", otlDPI},
        {"Package_Frames", otlBorder},         {"Package_Cliparts", otlBrushes},
        {"Package_Backgrounds", otlBkGround},  {"Package_Masks", otlMasks},
        {"Package_Textures", otlTextures},
    };
    auto* information = new QGridLayout;
    int row = 0;
    // The row number advances only in the second call, after the caption and its field have been
    // put on the same row.
    for (const auto& [key, field] : rows) {
        information->addWidget(new QLabel(text(key), this), row, 0);
        information->addWidget(field, row++, 1);
    }

    m_pTotalProgressBar = new QProgressBar(this);
    m_pTotalProgressBar->setObjectName(QStringLiteral("m_pTotalProgressBar"));
    m_pTotalProgressBar->setTextVisible(false);
    m_pTotalProgressText = new QLabel(this);
    m_pTotalProgressText->setObjectName(QStringLiteral("m_pTotalProgressText"));
    otlStartStopBtn = button(this, "otlStartStopBtn", "Import");
    otlStopBtn = button(this, "otlStopBtn", "Stop");
    otlCloseBtn = button(this, "otlCloseBtn", "Close");

    // The stretch factors of 1 go to the path text, the thumbnail box and the left column, so a
    // larger window gives its extra room to the list, while the information column keeps to the
    // width it needs.
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_pImportPathText, 1);
    pathRow->addWidget(otlSetPathBtn);
    auto* left = new QVBoxLayout;
    left->addLayout(pathRow);
    left->addWidget(m_pThumbnailBox, 1);
    left->addWidget(otlSelectAll);
    auto* right = new QVBoxLayout;
    right->addWidget(otlpreviewImage, 0, Qt::AlignHCenter);
    right->addLayout(information);
    right->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pTotalProgressBar, 1);
    buttons->addWidget(m_pTotalProgressText);
    buttons->addWidget(otlStartStopBtn);
    buttons->addWidget(otlStopBtn);
    buttons->addWidget(otlCloseBtn);
    // Constructed with the dialog as parent, this becomes its layout; the other layouts get their
    // owner when they are added to one another.
    auto* column = new QVBoxLayout(this);
    column->addLayout(top, 1);
    column->addLayout(buttons);

    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor::fromRgbF(0.74f, 0.74f, 0.74f));
    setPalette(grey);
    setAutoFillBackground(true);
    resize(760, 520);
}

// Listens to the matrix of this list. Without a list or matrix nothing is registered and clicks go
// unhandled. The closure holds this, so the destructor has to remove the observer.
void ImportTemplateDlgController::registerForNotifications()
{
    if (!m_ctrl || !m_ctrl->getThumbnailMatrix())
        return;
    platform::NotificationCenter::defaultCenter().addObserver(
        this, QString::fromLatin1(thumbctrl::kThumbClickedNotification),
        [this](const QObject*, const QVariantMap&) { onClick(); }, m_ctrl->getThumbnailMatrix());
}

void ImportTemplateDlgController::runModal()
{
    // These come before exec, which returns only when the dialog has closed.
    raise();
    activateWindow();
    exec();
}

// The close button, the window's own close and Escape all end here in QDialog, so one test covers
// them. Both flags are needed: Stop clears importOn while the worker is still busy, and
// m_workerDone stays false until the worker's loop has returned.
void ImportTemplateDlgController::done(int result)
{
    if (importOn || !m_workerDone)
        return;
    QDialog::done(result);
}

void ImportTemplateDlgController::onCloseWindow()
{
    close();
}

void ImportTemplateDlgController::onSetPathButtonClick()
{
    // The panel is shared, so its mode, title and folder are set at each use instead of relying on
    // what an earlier user left.
    QUB_Mac_OpenPanel* panel = QUB_Mac_OpenPanel::sharedOpenPanel();
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly, true);
    panel->setWindowTitle(text("Select Path"));
    panel->setDirectory(m_pImportPath);
    // A cancelled panel or an empty choice leaves the current folder and list as they are.
    if (panel->exec() != QDialog::Accepted || panel->selectedFiles().isEmpty()
        || panel->selectedFiles().first().isEmpty())
        return;
    // cleanPath turns "/a/b/../c/" into "/a/c", so the path shown and listed has no trailing
    // slash.
    setImportPath(QDir::cleanPath(panel->selectedFiles().first()));
}

void ImportTemplateDlgController::setImportPath(const QString& folder)
{
    m_pImportPath = folder;
    setImportPath();
}

// Lists m_pImportPath afresh. The information is cleared and the buttons are disabled first, then
// enabled again only if the folder has an item, so an empty folder leaves nothing to import and no
// details of the previous one.
void ImportTemplateDlgController::setImportPath()
{
    if (!m_ctrl)
        return;
    m_ctrl->clear();
    m_ctrl->setFolder(m_pImportPath, false, 0);
    m_pImportPathText->setText(m_pImportPath);
    clearFileInfo();
    otlSelectAll->setEnabled(false);
    otlStartStopBtn->setEnabled(false);
    if (m_ctrl->getTotalCount() >= 1) {
        otlSelectAll->setEnabled(true);
        otlStartStopBtn->setEnabled(true);
        // Selected before it is displayed, because displayFileInfo also shows the number of
        // selected items.
        m_ctrl->selectItem(0, 0, true);
        displayFileInfo(0);
    }
}

// Without a list, or for an index outside it, the path is empty; displayFileInfo takes that as
// nothing to show.
QString ImportTemplateDlgController::itemPath(int index) const
{
    QString path;
    if (m_ctrl && index >= 0 && index < m_ctrl->getTotalCount())
        m_ctrl->getItemText(index, &path);
    return path;
}

// The indexes ascend, so front() is the first selected item in list order, not the one clicked
// last.
std::vector<int> ImportTemplateDlgController::selectedIndexes() const
{
    std::vector<int> indexes;
    for (int index = 0; m_ctrl && index < m_ctrl->getTotalCount(); ++index) {
        if (m_ctrl->isItemSelected(index))
            indexes.push_back(index);
    }
    return indexes;
}

// Unselected items are included on purpose: an item's position here must equal its index in the
// list, because the worker hands that index back to deselect the item.
std::vector<ImportTemplateDlgController::Item> ImportTemplateDlgController::listItems() const
{
    std::vector<Item> items;
    for (int index = 0; m_ctrl && index < m_ctrl->getTotalCount(); ++index)
        items.push_back({itemPath(index), m_ctrl->isItemSelected(index)});
    return items;
}

QString ImportTemplateDlgController::previewPath() const
{
    const QString folder = platform::Places::path(platform::Place::TempPackage);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/QUGPackage.jpg");
}

// Fills the fields for a single package. The information is read only after the positions were
// found; if they were not, the file's name and size still appear but no preview is made. onClick
// and onSelectAll call this first and then overwrite the size and disk space with sums over the
// selection.
void ImportTemplateDlgController::displayFileInfo(int index)
{
    const QString path = itemPath(index);
    if (path.isEmpty())
        return;
    exePackage package;
    const bool positions = package.readPackagePositions(path);
    if (positions)
        package.readPackageInfo(path);
    const QFileInfo file(path);
    // Only the last suffix is dropped: "a.b.exe" shows as "a.b".
    otlFileName->setText(file.completeBaseName());
    otlFileSize->setText(formatFileSize(std::uint64_t(file.size())));
    otlItemselected->setText(QString::number(m_ctrl->getSelectedItemCount()));
    otlDiskSpace->setText(exePackage::text(package.m_szDiskSpace));
    otlCategory->setText(exePackage::text(package.m_szCategory));
    otlDimension->setText(exePackage::text(package.m_szDimension));
    otlVolume->setText(exePackage::text(package.m_szVolume));
    otlDPI->setText(QString::number(package.m_nDPI));
    otlBorder->setText(QString::number(package.m_nBorders));
    otlBrushes->setText(QString::number(package.m_nBrushes));
    otlBkGround->setText(QString::number(package.m_nBackgrounds));
    otlMasks->setText(QString::number(package.m_nMasks));
    otlTextures->setText(QString::number(package.m_nTextures));
    const QString preview = previewPath();
    if (!positions || preview.isEmpty())
        return;
    // Each package shown writes its picture to the same preview file, which is then read back. The
    // aspect ratio is kept: a 400 x 200 picture becomes 200 x 100 in the 200 x 150 label. If
    // extraction fails, the label is not touched.
    if (package.extractImageFile(path, preview))
        otlpreviewImage->setPixmap(QPixmap(preview).scaled(
            otlpreviewImage->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Called before another package is displayed, because displayFileInfo leaves the picture alone
// when it has no new one, and the previous package's preview would stay beside the new details.
void ImportTemplateDlgController::clearFileInfo()
{
    for (QLabel* field :
         {otlFileName, otlFileSize, otlItemselected, otlDiskSpace, otlCategory, otlDimension,
          otlVolume, otlDPI, otlBorder, otlBrushes, otlBkGround, otlMasks, otlTextures})
        field->clear();
    otlpreviewImage->clear();
}

// Opens each package in turn and adds up what its disk-space text states. One that cannot be read
// adds nothing, so the sum covers the readable packages only. The result is in megabytes, while
// fileSizes counts bytes.
double ImportTemplateDlgController::neededSpace(const std::vector<int>& indexes) const
{
    double total = 0;
    for (const int index : indexes) {
        exePackage package;
        const QString path = itemPath(index);
        if (package.readPackagePositions(path) && package.readPackageInfo(path))
            total += neededMegabytes(exePackage::text(package.m_szDiskSpace));
    }
    return total;
}

std::uint64_t ImportTemplateDlgController::fileSizes(const std::vector<int>& indexes) const
{
    std::uint64_t total = 0;
    // The lower bound of 0 keeps a negative size from turning into a huge unsigned number.
    for (const int index : indexes)
        total += std::uint64_t(std::max<qint64>(0, QFileInfo(itemPath(index)).size()));
    return total;
}

// Ignored during an import, when the worker itself changes the selection. Otherwise the fields are
// rebuilt from the selection as it stands after the click.
void ImportTemplateDlgController::onClick()
{
    if (importOn)
        return;
    clearFileInfo();
    const std::vector<int> selected = selectedIndexes();
    if (selected.empty()) {
        otlFileSize->setText(QStringLiteral(" "));
        otlDiskSpace->setText(QStringLiteral(" "));
    } else {
        // The order matters: this call writes the first package's own size and space, and the next
        // two lines replace them with the sums.
        displayFileInfo(selected.front());
        otlFileSize->setText(formatFileSize(fileSizes(selected)));
        otlDiskSpace->setText(formatNeededSpace(neededSpace(selected), false));
    }
    if (m_ctrl)
        m_ctrl->setFocus();
    // The click has made a selection of its own, so the box no longer describes it.
    otlSelectAll->setChecked(false);
}

void ImportTemplateDlgController::onSelectAll()
{
    if (!m_ctrl)
        return;
    // By the time clicked arrives the box has its new state, so unchecked means the user has just
    // cleared it.
    if (!otlSelectAll->isChecked()) {
        m_ctrl->deSelectAll();
        clearFileInfo();
        return;
    }
    m_ctrl->selectAllCells();
    clearFileInfo();
    // Gives name, category and preview of the first package; the count, size and space it writes
    // are then replaced by those of the whole selection.
    displayFileInfo(0);
    const std::vector<int> selected = selectedIndexes();
    otlItemselected->setText(QString::number(int(selected.size())));
    otlFileSize->setText(formatFileSize(fileSizes(selected)));
    otlDiskSpace->setText(formatNeededSpace(neededSpace(selected), true));
}

// Brings the controls in line with importOn, so the flag must be set before the call, which
// belongs on the GUI thread. Exactly one of Stop and Import is left unhidden. The progress display
// is reset on every call, both at the start and at the end of a run.
void ImportTemplateDlgController::setControls()
{
    const bool running = importOn;
    otlStopBtn->setVisible(running);
    otlStartStopBtn->setVisible(!running);
    otlSelectAll->setEnabled(!running && m_ctrl && m_ctrl->getTotalCount() > 0);
    otlCloseBtn->setEnabled(!running);
    otlSetPathBtn->setEnabled(!running);
    if (m_ctrl)
        m_ctrl->setEnabled(!running);
    m_pTotalProgressBar->setValue(0);
    m_pTotalProgressText->setText(QStringLiteral(" "));
}
