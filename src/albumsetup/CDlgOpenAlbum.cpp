/*
 * Shows a modal window for picking stored album projects, with their categories, names, details
 * and page thumbnails, either to open one or to import pages. The widgets are built once, in the
 * constructor; runModal then resets them for each run from the host's mode and stored preferences.
 * Choosing a category refills the name table, and choosing a name refreshes the details and the OK
 * button. Table rows and m_AlbumList must stay in step, because a row number is used as the index
 * into that list. The thumbnail control is made anew for each run and may be null.
 */
#include "albumsetup/CDlgOpenAlbum.h"

#include "gallery/categories/CategoryHost.h"
#include "gallery/categories/CuFolderListBox.h"
#include "settings/CAppInfo.h"
#include "settings/CCategoryInfo.h"
#include "settings/CCategoryInfoGrp.h"

#include "platform/NotificationCenter.h"
#include "platform/Strings.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using platform::Strings;

constexpr int kThumbSide = 100;
// Page labels from the album dictionary, no caption, own background, tool tips; open mode packs
// the cells, import mode draws a frame and keeps the cell spacing.
constexpr std::uint32_t kOpenModeStyle = 2586;
constexpr std::uint32_t kImportModeStyle = 2648;
constexpr int kProjectsKind = CAppInfo::kProjects;
// The category list's mode that lists the Projects group.
constexpr int kProjectsListMode = 5;

// The label is made without a parent; it gets one when its form layout is put into the window.
QLabel* valueLabel(const char* objectName)
{
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(objectName));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// The host is used for the dialog's whole life, down to the destructor, so it must outlive the
// dialog. Only what stays the same between runs is set up here; the rest belongs to
// initializeOpenDialog.
CDlgOpenAlbum::CDlgOpenAlbum(albumsetup::IOpenAlbumHost& host, QWidget* parent)
    : QDialog(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("DlgOpenAlbum"));
    setModal(true);
    m_AlbumList.reserve(2);
    buildWindow();
}

CDlgOpenAlbum::~CDlgOpenAlbum()
{
    // The registered callbacks capture this dialog, so they must be gone before its members are.
    unregisterForNotifications();
    // A dialog that goes while up leaves no import mode behind.
    if (isVisible())
        m_host.setImportPagesMode(false);
}

// Builds the fixed widgets and their connections; it must run only once per dialog. Most widgets
// are created without a parent and are handed to the window by the layouts. The thumbnail box
// stays empty until createThumbnails fills it.
void CDlgOpenAlbum::buildWindow()
{
    // The window's device grey (a palette, so the children keep their own colours).
    QPalette windowGrey = palette();
    windowGrey.setColor(QPalette::Window, platform::Color::fromWhite(0.74f).toQColor());
    setPalette(windowGrey);
    setAutoFillBackground(true);
    auto* projects = new QGroupBox(Strings::localized(QStringLiteral("Projects")));
    auto* projectsLayout = new QVBoxLayout(projects);
    // Four rows of category names; more go on in columns that scroll sideways.
    const int categoryHeight = int(4 * CuFolderListBox::kCellHeight) + 4;
    m_CategoryList = new CuFolderListBox(platform::Rect(0, 0, 220, categoryHeight));
    m_CategoryList->setObjectName(QStringLiteral("m_CategoryList"));
    m_CategoryList->setFixedHeight(categoryHeight);
    projectsLayout->addWidget(m_CategoryList);
    // One column, with a row for each project name. The dialog owns the model; the view only
    // displays it.
    m_names = new QStandardItemModel(0, 1, this);
    m_names->setHorizontalHeaderLabels({Strings::localized(QStringLiteral("Name"))});
    m_names->horizontalHeaderItem(0)->setData(kAlbumNameColumn, Qt::UserRole);
    m_AlbumListTable = new QTableView;
    m_AlbumListTable->setObjectName(QStringLiteral("m_AlbumListTable"));
    m_AlbumListTable->setModel(m_names);
    m_AlbumListTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_AlbumListTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Only a starting value, since each run sets the selection mode again for opening or
    // importing.
    m_AlbumListTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_AlbumListTable->verticalHeader()->hide();
    m_AlbumListTable->horizontalHeader()->setStretchLastSection(true);
    m_AlbumListTable->setShowGrid(false);
    projectsLayout->addWidget(m_AlbumListTable);
    projects->setMinimumWidth(220);

    m_ThumbnailBox = new QWidget;
    m_ThumbnailBox->setObjectName(QStringLiteral("m_ThumbnailBox"));
    m_ThumbnailBox->setMinimumSize(470, 250);
    // The box shows the thumbnails' own grey where the cells do not reach.
    QPalette thumbGrey = m_ThumbnailBox->palette();
    thumbGrey.setColor(QPalette::Window, platform::Color::fromWhite(0.745f).toQColor());
    m_ThumbnailBox->setPalette(thumbGrey);
    m_ThumbnailBox->setAutoFillBackground(true);
    auto* thumbLayout = new QVBoxLayout(m_ThumbnailBox);
    // No margins, so the holder that createThumbnails adds covers the whole box.
    thumbLayout->setContentsMargins(0, 0, 0, 0);

    btnInsert = new QCheckBox(Strings::localized(QStringLiteral("Insert after the current page")));
    btnInsert->setObjectName(QStringLiteral("btnInsert"));
    btnWithPhoto = new QCheckBox(Strings::localized(QStringLiteral("With photos")));
    btnWithPhoto->setObjectName(QStringLiteral("btnWithPhoto"));
    btnUsedPhotoIndicator = new QCheckBox(
        Strings::localized(QStringLiteral("Indicate used photos")));
    btnUsedPhotoIndicator->setObjectName(QStringLiteral("btnUsedPhotoIndicator"));
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(btnInsert);
    boxes->addWidget(btnWithPhoto);
    boxes->addWidget(btnUsedPhotoIndicator);
    boxes->addStretch();

    btnDelete = new QPushButton(Strings::localized(QStringLiteral("Delete")));
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnCancel = new QPushButton(Strings::localized(QStringLiteral("Cancel")));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOK = new QPushButton(Strings::localized(QStringLiteral("OK")));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnDelete);
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnOK);

    auto* right = new QVBoxLayout;
    right->addWidget(buildInformation());
    right->addWidget(m_ThumbnailBox, 1);
    right->addLayout(boxes);
    auto* top = new QHBoxLayout;
    top->addWidget(projects);
    top->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    // Must come after setModel, which gives the view a new selection model; a connection made
    // earlier would be to the wrong object. The details and the OK button are brought up to date
    // first, then the selected row is remembered.
    connect(m_AlbumListTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] {
                followSelection();
                onSelchangeLstAlbum();
            });
    connect(btnOK, &QPushButton::clicked, this, [this] { onDlgopenlbmBtnOk(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { onDlgopenlbmBtnCancel(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { onDlgopenlbmBtnDelete(); });
    // The three boxes use clicked, which is emitted for the user's clicks but not for setChecked.
    // That is why initializeOpenDialog, which sets the boxes from code, also passes the values on
    // to the host and the import choices itself.
    connect(btnInsert, &QCheckBox::clicked, this,
            [this] { onBnClickedDlgopenlbmChkCurrentpage(); });
    connect(btnWithPhoto, &QCheckBox::clicked, this,
            [this] { onBnClickedDlgopenlbmChkWithphoto(); });
    connect(btnUsedPhotoIndicator, &QCheckBox::clicked, this,
            [this] { onBnClickedDlgopenlbmChkIndicateusedphotos(); });
}

// Creates the value labels and arranges them in two groups side by side. The returned holder has
// no parent yet; buildWindow puts it in the right column, above the thumbnails.
QWidget* CDlgOpenAlbum::buildInformation()
{
    txtName = valueLabel("txtName");
    txtFileSize = valueLabel("txtFileSize");
    txtPath = valueLabel("txtPath");
    txtPath->setWordWrap(true);
    txtPages = valueLabel("txtPages");
    txtPhotos = valueLabel("txtPhotos");
    txtDPI = valueLabel("txtDPI");
    txtPageSize = valueLabel("txtPageSize");
    otlTxtAlbumType = valueLabel("otlTxtAlbumType");
    otlTxtBW = valueLabel("otlTxtBW");
    otlTxtSW = valueLabel("otlTxtSW");
    otlTxtCPHeight = valueLabel("otlTxtCPHeight");
    otlTxtCPWidth = valueLabel("otlTxtCPWidth");
    otlTxtLeftRight = valueLabel("otlTxtLeftRight");
    otlTxtTopBottom = valueLabel("otlTxtTopBottom");
    // The key is both the text looked up and the caption's source, so its colon and spelling have
    // to match the string table.
    const auto row = [](QFormLayout* form, const char* key, QLabel* value) {
        form->addRow(Strings::localized(key), value);
    };
    auto* project = new QGroupBox(Strings::localized(QStringLiteral("Information")));
    auto* projectForm = new QFormLayout(project);
    row(projectForm, "Name:", txtName);
    row(projectForm, "Size:", txtFileSize);
    row(projectForm, "Path:", txtPath);
    row(projectForm, "Pages:", txtPages);
    row(projectForm, "Photos:", txtPhotos);
    row(projectForm, "DPI:", txtDPI);
    row(projectForm, "Page size:", txtPageSize);
    auto* format = new QGroupBox(Strings::localized(QStringLiteral("Album format")));
    auto* formatForm = new QFormLayout(format);
    row(formatForm, "Album type:", otlTxtAlbumType);
    row(formatForm, "Binding width:", otlTxtBW);
    row(formatForm, "Spine width:", otlTxtSW);
    row(formatForm, "Cover print height:", otlTxtCPHeight);
    row(formatForm, "Cover print width:", otlTxtCPWidth);
    row(formatForm, "Left and right:", otlTxtLeftRight);
    row(formatForm, "Top and bottom:", otlTxtTopBottom);
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(project, 1);
    layout->addWidget(format, 1);
    return holder;
}

// The same dialog can be run repeatedly, so leftovers of the last run are cleared first.
// Everything is filled in before exec, which blocks until the dialog closes and returns its result
// code.
int CDlgOpenAlbum::runModal()
{
    m_closing = false;
    initializeOpenDialog();
    return exec();
}

// Replaces the thumbnail control, because its style depends on the mode. Callers must register for
// notifications again afterwards, since all of the dialog's registrations are dropped here.
void CDlgOpenAlbum::createThumbnails(bool importMode)
{
    // The order matters: one observer is tied to the old control's matrix, so it goes first, then
    // the holder with the control inside it, then the pointer that would otherwise dangle. On the
    // first run there is no holder, and deleting null does nothing.
    unregisterForNotifications();
    delete m_thumbHolder.data();
    m_ctrl = nullptr;
    auto* holder = new QWidget(m_ThumbnailBox);
    m_ThumbnailBox->layout()->addWidget(holder);
    // The layout would size the holder only later, and the control is created inside it straight
    // away, so it is given the box's present size by hand.
    holder->resize(m_ThumbnailBox->size());
    m_thumbHolder = holder;
    const thumbctrl::_tThumbinfo info = thumbctrl::albumPagesThumbInfo(
        kThumbSide, importMode ? kImportModeStyle : kOpenModeStyle,
        platform::Color::fromWhite(0.745f));
    auto list = std::make_unique<thumbctrl::QUBThumbListCtrl>(holder);
    // On failure the unique_ptr frees the half-made control and m_ctrl stays null; for that reason
    // the other methods test it before use.
    if (!list->createThumbsCtrl(holder, info, QStringLiteral("_thumbs"), 0))
        return;
    m_ctrl = list.release(); // owned by the holder it laid itself into
    m_ctrl->setObjectName(QStringLiteral("m_ctrl"));
    m_ctrl->setExtensions(QStringLiteral("xpg"), false);
    m_ctrl->setBorderColor(platform::Color::fromWhite(0.5f), 1);
}

// Each observer is limited to one sender, the dialog's own category list or thumbnail matrix, so
// the same notifications from other windows do not reach it. Call it after createThumbnails, as
// the matrix is new in each run.
void CDlgOpenAlbum::registerForNotifications()
{
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(
        this, CQUBListBox::kSelectionChangeNotification,
        [this](const QObject*) { onSelchangeLstAlbumFolder(); }, m_CategoryList);
    // Without thumbnails the category list is still observed, so projects can be chosen by name.
    if (!m_ctrl || !m_ctrl->getThumbnailMatrix())
        return;
    center.addObserver(
        this, QString::fromLatin1(thumbctrl::kThumbDoubleClickedNotification),
        [this](const QObject*, const QVariantMap&) { onDoubleClicked(); },
        m_ctrl->getThumbnailMatrix());
}

void CDlgOpenAlbum::unregisterForNotifications()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// Brings the window to its starting state in a fixed order: mode, thumbnails, observers, category,
// project, import boxes, page. Each step relies on earlier ones; the project can be looked up, for
// example, only once its category has filled m_AlbumList.
void CDlgOpenAlbum::initializeOpenDialog()
{
    m_importMode = m_host.importPagesMode();
    // The used-photo marking of the import mode reads every selected project.
    m_AlbumListTable->setSelectionMode(m_importMode ? QAbstractItemView::ExtendedSelection
                                                    : QAbstractItemView::SingleSelection);
    setWindowTitle(Strings::localized(QStringLiteral("IDS_TOOLBAR_OPEN_TITLE")));
    createThumbnails(m_importMode);
    // Hidden in every run, because an earlier import run may have left them showing; the import
    // part below brings them back.
    btnInsert->setVisible(false);
    btnWithPhoto->setVisible(false);
    btnUsedPhotoIndicator->setVisible(false);
    btnDelete->setEnabled(true);
    registerForNotifications();

    // The projects' categories; the gallery shows projects while the dialog is up.
    m_host.setThumbOpenMode(kProjectsKind);
    m_CategoryList->set_nThumbMode(kProjectsListMode);
    m_CategoryList->populateDrawerFromSerialize();
    // The album last saved or opened is offered first, wherever it lies; the stored category and
    // name serve when its file is gone.
    QString lastAlbum;
    // lastAlbum is filled only when the category was found, so below an empty one means that the
    // stored name is to be used.
    int drawer = categoryOfLastAlbum(lastAlbum);
    if (drawer < 0)
        drawer = m_host.preference(QStringLiteral("Last Album Drawer")).toInt();
    // A stored index past the categories falls back to the first, never to "New".
    const int categories = m_CategoryList->count() - 1;
    // The last entry of the list is "New", hence the count less one. With 4 entries, indexes 0 to
    // 2 are accepted, while 3 or -1 selects the first category.
    m_CategoryList->setSelectedByIndex(drawer >= 0 && drawer < categories ? drawer : 0);
    // Called directly, so the name table is filled whether or not the list has reported the new
    // selection.
    onSelchangeLstAlbumFolder();

    QVariant lastName = lastAlbum.isEmpty() ? m_host.preference(QStringLiteral("Last Album Name"))
                                            : QVariant(lastAlbum);
    // Reached only when no name is stored at all. The name found by the older row number is then
    // stored, so the next run finds it by name.
    if (!lastName.isValid() && !m_AlbumList.isEmpty()) {
        const int row = m_host.preference(QStringLiteral("Last Album")).toInt();
        // A stored row beyond the list falls back to the first project.
        lastName = m_AlbumList.value(row >= 0 && row < m_AlbumList.size() ? row : 0);
        m_host.setPreference(QStringLiteral("Last Album Name"), lastName);
    }
    if (!m_AlbumList.isEmpty()) {
        // A name that is no longer in the category gives -1, and the first project is selected
        // instead.
        const int row = m_AlbumList.indexOf(lastName.toString());
        selectRow(row < 0 ? 0 : row);
        onSelchangeLstAlbum();
    }

    if (m_importMode) {
        setWindowTitle(Strings::localized(QStringLiteral("IDS_DLGOPENLBM_TITLE")));
        btnInsert->setVisible(true);
        btnWithPhoto->setVisible(true);
        btnUsedPhotoIndicator->setVisible(true);
        btnInsert->setChecked(false);
        btnWithPhoto->setChecked(false);
        // choices is a reference, so these writes change the operations' own settings. Without
        // page operations the box for used photos keeps its state from the last run.
        if (albumsetup::IAlbumPageOperations* operations = m_host.pageOperations()) {
            albumsetup::ImportChoices& choices = operations->choices();
            choices.insert = false;
            choices.withPhoto = false;
            btnUsedPhotoIndicator->setChecked(choices.usedPhotoIndicator);
        }
        // The box kept from the last run and the controller's flag agree again.
        m_host.setImportAlbumFlag(btnUsedPhotoIndicator->isChecked());
        btnDelete->setEnabled(false);
    }

    if (m_ctrl) {
        m_ctrl->deSelectAll();
        const QVariant page = m_host.lastSelInfo(QStringLiteral("Last Album Page"));
        const int index = page.isValid() ? page.toInt() : 0;
        // A stored page past the end of this album falls back to the first. With no pages at all,
        // index 0 is turned away by selectThumbnail itself.
        selectThumbnail(index >= 0 && index < m_ctrl->getTotalCount() ? index : 0);
        // Comes last, since the selection of the single page would otherwise follow the selection
        // of all cells.
        if (m_importMode && btnUsedPhotoIndicator->isChecked())
            m_ctrl->selectAllCells();
    }
    m_blIsOkBtnClk = false;
}

namespace {

// The cleaned texts are compared first, so "/a/./b/" equals "/a/b" without looking at the disk.
// The canonical paths then match folders reached through symbolic links. They are empty for
// folders that do not exist, and without the test for that, two different missing folders would
// count as the same.
bool sameFolder(const QString& one, const QString& other)
{
    if (QDir::cleanPath(one) == QDir::cleanPath(other))
        return true;
    const QString canonical = QFileInfo(one).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(other).canonicalFilePath();
}

// The name of the category of the group that lists the folder; empty when none does.
QString categoryListing(const CCategoryInfoGrp& group, const QString& folder)
{
    for (int i = 0; i < group.count(); ++i) {
        const CCategoryInfo* info = group.getCatInfoFromIdx(i);
        if (info && sameFolder(info->m_szPath, folder))
            return info->m_szName;
    }
    return {};
}

} // namespace

// Answers the list index of the category that holds the last album, or -1 when the file or the
// category cannot be found. The name is written only for an index of 0 or more. It may add a
// category and refill the list, so it has to run before a category is selected.
int CDlgOpenAlbum::categoryOfLastAlbum(QString& name)
{
    const QFileInfo albumFile(m_host.preference(QStringLiteral("Last Album File")).toString());
    if (albumFile.fileName().isEmpty() || !albumFile.isFile())
        return -1;
    CCategoryInfoGrp* group = gallerycategories::CategoryServices::host().settings().getCategoryGrp(
        kProjectsKind);
    if (!group)
        return -1;
    const QString folder = albumFile.absolutePath();
    QString category = categoryListing(*group, folder);
    if (category.isEmpty()) {
        // The folder becomes a category as the list's "New" would make it (a name another
        // category has is numbered), and stays one.
        const QString label = QFileInfo(folder).fileName();
        // The root folder has no last component, so its whole path serves as the label.
        group->insertCatInfo(label.isEmpty() ? folder : label, folder, QStringLiteral(".xlb"), true,
                             false);
        // Looked up again by folder rather than assumed to be the label, since the group may have
        // numbered the name. The list is then refilled, or indexForItem would not know the new
        // entry.
        category = categoryListing(*group, folder);
        m_CategoryList->populateDrawerFromSerialize();
    }
    const int index = category.isEmpty() ? -1 : m_CategoryList->indexForItem(category);
    // Takes off the suffix and its dot: "Summer.xlb" has a suffix of 3 characters, so 4 are
    // removed and "Summer" is left, the form in which the name is looked up in m_AlbumList.
    if (index >= 0)
        name = albumFile.fileName().chopped(albumFile.suffix().size() + 1);
    return index;
}

// Turns the selected category into a folder and a filter for the name table. It runs on the list's
// notification and directly from initializeOpenDialog.
void CDlgOpenAlbum::onSelchangeLstAlbumFolder()
{
    // Empty, not missing: without a chosen category the name table is emptied.
    QString folder = QStringLiteral("");
    QString filter = QStringLiteral("");
    const int index = m_CategoryList->selectedItemIndex();
    // Cleared first, so that categoryFolder answers an empty string instead of the previous folder
    // when no category is found.
    m_ptrCatInfo.reset();
    if (index >= 0) {
        m_CategoryList->set_nThumbMode(kProjectsListMode);
        m_host.setThumbOpenMode(kProjectsKind);
        gallerycategories::ICategoryHost& categories = gallerycategories::CategoryServices::host();
        m_ptrCatInfoGrp = categories.settings().getCategoryGrp(kProjectsKind);
        // Found by its text, not by its index. An entry whose text is no category of the group
        // leaves the folder empty, and so empties the table.
        const CCategoryInfo* info = m_ptrCatInfoGrp
            ? m_ptrCatInfoGrp->getCatInfoFromName(m_CategoryList->selectedItemText())
            : nullptr;
        if (info) {
            m_ptrCatInfo = albumsetup::ProjectCategory{info->m_szName, info->m_szPath,
                                                       info->m_szFilter};
            m_host.setPreference(QStringLiteral("NewCatOpenAlbumPath"), info->m_szPath);
            folder = info->m_szPath;
            filter = info->m_szFilter;
        }
        if (m_ptrCatInfoGrp) {
            m_ptrCatInfoGrp->setLastSelIdx(index);
            m_ptrCatInfoGrp->setLastSelFile(folder);
        }
    }
    populateAlbumNames(folder, filter);
}

void CDlgOpenAlbum::populateAlbumNames(const QString& folder, const QString& filter)
{
    // Null and empty strings differ here: a null one leaves the present names as they are, an
    // empty one goes on and replaces them.
    if (folder.isNull() || filter.isNull())
        return;
    m_AlbumList = albumsetup::openalbum::listProjectNames(folder, filter);
    // Keeps the selection handlers from running while the rows are being replaced. The block lasts
    // to the end of the method, so followSelection is called by hand after the selection is
    // cleared.
    const QSignalBlocker quiet(m_AlbumListTable->selectionModel());
    m_names->removeRows(0, m_names->rowCount());
    for (const QString& name : m_AlbumList) {
        auto* item = new QStandardItem(name);
        item->setEditable(false);
        m_names->appendRow(item);
    }
    m_AlbumListTable->clearSelection();
    followSelection();
}

// Call it after any change of the selection made with signals blocked; otherwise the details and
// the OK button would still belong to the old project.
void CDlgOpenAlbum::followSelection()
{
    populateInformation();
    btnOK->setEnabled(selectedRow() >= 0);
}

void CDlgOpenAlbum::onSelchangeLstAlbum()
{
    // Becomes -1 when nothing is selected.
    nLastselection = selectedRow();
    if (nLastselection >= 0 && m_importMode && btnUsedPhotoIndicator->isChecked() && m_ctrl)
        m_ctrl->selectAllCells();
}

int CDlgOpenAlbum::selectedRow() const
{
    // With several rows selected the one last clicked is the shown project.
    const QItemSelectionModel* selection = m_AlbumListTable->selectionModel();
    const QModelIndex current = selection->currentIndex();
    // The current row can be one just deselected. With rows 1 and 4 selected and 4 clicked last,
    // the answer is 4; a Ctrl-click that then takes 4 out leaves it current but unselected, and
    // the answer is 1.
    if (current.isValid() && selection->isRowSelected(current.row()))
        return current.row();
    const QModelIndexList rows = selection->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Selecting through the view also makes the row current, which selectedRow looks at first, and
// sets off the handlers connected in buildWindow.
void CDlgOpenAlbum::selectRow(int row)
{
    if (row < 0 || row >= m_names->rowCount())
        return;
    m_AlbumListTable->selectRow(row);
    m_AlbumListTable->scrollTo(m_names->index(row, 0));
}

// An empty string stands for no selection.
QString CDlgOpenAlbum::selectedName() const
{
    const int row = selectedRow();
    return row >= 0 ? m_AlbumList.value(row) : QString();
}

QString CDlgOpenAlbum::categoryFolder() const
{
    return m_ptrCatInfo ? m_ptrCatInfo->folder : QString();
}

void CDlgOpenAlbum::selectThumbnail(int index)
{
    // Covers a control that could not be created and an album without pages, so callers need not
    // test for either.
    if (!m_ctrl || index < 0 || index >= m_ctrl->getTotalCount())
        return;
    m_ctrl->selectItem(index, index, true);
}
