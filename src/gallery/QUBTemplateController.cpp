/*
 * Builds and runs the template browser in two shapes, a small panel with position buttons and
 * quality labels, and a larger window with a taller list. Both share one flow: the collection mode
 * decides which folders fill the category popup, the chosen category decides which folder the
 * thumbnail list shows, and a click in the list records a path and re-evaluates the command
 * buttons. Pages, settings and folders are reached through the host object. The widgets are built
 * in the constructor, and initializeDialog() must follow to restore the stored mode and load the
 * list.
 */
#include "gallery/QUBTemplateController.h"

#include "gallery/GalleryButtonFaces.h"
#include "gallery/NullServices.h"
#include "gallery/TemplateFiles.h"
#include "gallery/TemplateFormats.h"

#include "panels/widgets/QUBuBitmapButton.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbListInfo.h"

#include "platform/Alert.h"
#include "platform/Fs.h"
#include "platform/NotificationCenter.h"
#include "platform/Strings.h"
#include "platform/WindowFrame.h"

#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

using platform::Strings;

constexpr QSize kTemplateButtonSize(30, 26);
// The mode goes through the host's getLastSelInfo() and setLastSelInfo(), while the three keys
// below go through its preference calls. The strings identify stored settings, so changing one
// loses what was saved under it.
const QString kLastSelMode = QStringLiteral("LastSelMode");
const QString kTemplatesIndex = QStringLiteral("DlgAlbumDataLastSelIndex");
const QString kFavouritesIndex = QStringLiteral("DlgAlbumDataLastFavoriteSelIndex");
const QString kFavouritesName = QStringLiteral("DlgAlbumDataLastFavoriteSelName");

// One row per button. The field serves both as the widget's object name and as its key in
// m_buttons, so the layout code must spell it exactly as the table does.
struct TemplateButton {
    const char* field;
    // The picture on its face (resources/buttons, drawn by scripts/draw-button-pictures) and the
    // key of its tool tip.
    const char* picture;
    const char* toolTipKey;
    std::uint16_t kind;
    // The button's title, by which the position buttons are told apart; none for the others.
    const char* title = nullptr;
};

// The buttons of the two windows.
const std::vector<TemplateButton>& templateButtons()
{
    using B = QUBuBitmapButton;
    // Built on the first call and shared by both windows, each of which picks its own rows through
    // buildButtons().
    static const std::vector<TemplateButton> table{
        {"otl_BTN_TEMPLATES", "TP_Templates", "IDS_TEMPLATE_TEMPLATES", B::RadioButton},
        {"otl_BTN_FAVOURITES", "TP_Favourites", "IDS_TEMPLATE_FAVOURITES", B::RadioButton},
        {"otl_BTN_BIGTEMPLATEGALLERY", "GL_Enlarge", "IDS_TEMPLATE_BIG_WINDOW", B::PushButton},
        {"otl_BTN_SMALLTEMPLATEGALLERY", "GL_Reduce", "IDS_TEMPLATE_SMALL_WINDOW", B::PushButton},
        {"otl_BTN_BLANKPAGE", "TP_BlankPage", "IDS_TEMPLATE_BLANK_PAGE", B::PushButton},
        {"otl_BTN_APPEND", "TP_Append", "IDS_TEMPLATE_APPEND", B::PushButton},
        {"otl_BTN_REPLACE", "TP_Replace", "IDS_TEMPLATE_REPLACE", B::PushButton},
        {"otl_BTN_ADDTOFAVOURITES", "TP_AddToFavourites", "IDS_TEMPLATE_ADD_TO_FAVOURITES",
         B::PushButton},
        {"otl_BTN_BG", "TP_Background", "IDS_TEMPLATE_BACKGROUND", B::PushButton},
        {"otl_BTN_FLIPTEMPLATES", "TP_Flip", "IDS_TEMPLATE_FLIP", B::PushButton},
        {"otl_BTN_IMPORT", "TP_Import", "IDS_TEMPLATE_IMPORT", B::PushButton},
        {"otlBtnLeftPage", "TP_LeftPage", "IDS_TEMPLATE_LEFT_PAGE", B::RadioButton, "left page"},
        {"otlBtnCenterPage", "TP_BothPages", "IDS_TEMPLATE_BOTH_PAGES", B::RadioButton, "both"},
        {"otlBtnRightPage", "TP_RightPage", "IDS_TEMPLATE_RIGHT_PAGE", B::RadioButton,
         "right page"},
    };
    return table;
}

} // namespace

QUBTemplateController::QUBTemplateController(std::shared_ptr<ITemplateHost> host,
                                             std::unique_ptr<QWidget> window,
                                             std::unique_ptr<ITemplateNameDialog> nameDialog,
                                             QUBTemplateController* smallPanel)
    : m_host(host ? std::move(host) : std::make_shared<NullTemplateHost>())
    , m_smallPanel(smallPanel)
    , m_window(window ? std::move(window) : std::make_unique<QWidget>())
    , m_nameDialog(nameDialog ? std::move(nameDialog) : std::make_unique<NullTemplateNameDialog>())
    , m_pBigTemplateController(std::make_unique<NullBigTemplate>())
{
    m_szFileName.clear();
    if (isBigForm())
        buildBigWindow();
    else
        buildWindow();
    createContextMenu();
    registerForNotifications();
}

QUBTemplateController::~QUBTemplateController()
{
    // The observers capture this controller, so they are removed before the list is cleared; a
    // notification posted while clearing then finds no handler here.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // The list's scan stops before the window that owns the list goes.
    if (m_ctrl1)
        m_ctrl1->clear();
}

// Null is turned into a NullBigTemplate, so the pointer can be used without a test. The switch
// button follows whether the new object has a window, but setButtonEnabled() still holds it off
// while the controls are disabled; enableControls() repeats the test later.
void QUBTemplateController::setBigTemplate(std::unique_ptr<IBigTemplate> big)
{
    m_pBigTemplateController = big ? std::move(big) : std::make_unique<NullBigTemplate>();
    setButtonEnabled("otl_BTN_BIGTEMPLATEGALLERY", m_pBigTemplateController->window() != nullptr);
}

QUBuBitmapButton* QUBTemplateController::button(const QString& field) const
{
    // A name this window has not built gives null, which setButtonEnabled() relies on: it can be
    // called with a field that only the other window has.
    const auto found = m_buttons.find(field);
    return found == m_buttons.end() ? nullptr : found->second;
}

QUBuBitmapButton* QUBTemplateController::btn(const char* field) const
{
    return button(QString::fromLatin1(field));
}

// Walks the table and uses the given fields only as a filter, so buttons are created in table
// order and a name missing from the table is skipped silently. It has to run before any layout or
// connection that looks a button up.
void QUBTemplateController::buildButtons(const std::vector<const char*>& fields)
{
    for (const TemplateButton& entry : templateButtons()) {
        const QString field = QString::fromLatin1(entry.field);
        if (std::find_if(fields.begin(), fields.end(),
                         [&field](const char* wanted) { return field == QLatin1String(wanted); })
            == fields.end())
            continue;
        // The window owns the button as its parent; m_buttons keeps a plain pointer for lookup and
        // must not delete it.
        auto* b = new QUBuBitmapButton(m_window.get());
        b->setObjectName(field);
        b->setButtonType(entry.kind);
        b->setFixedSize(kTemplateButtonSize);
        b->setToolTip(Strings::localized(entry.toolTipKey));
        if (entry.title)
            b->setTitle(QString::fromLatin1(entry.title));
        b->setImages(gallery::buttonPicture(QString::fromLatin1(entry.picture)));
        m_buttons[field] = b;
    }
}

// Needs m_templateBox to exist, as the list is laid into it. When createThumbsCtrl() fails, the
// unique_ptr deletes the list and m_ctrl1 is not assigned, which is why the other methods test
// m_ctrl1 before using it.
void QUBTemplateController::makeThumbList()
{
    thumbctrl::_tThumbinfo info;
    info.nWidth = 100;
    info.nHeight = 100;
    info.dwStyle = thumbctrl::kStyleToolTips | thumbctrl::kStyleBackColor
        | thumbctrl::kStyleCoverDrop;
    info.dwColor = platform::Color(0.74f, 0.74f, 0.74f, 1.0f);
    info.ImgBackClr = platform::Color::fromWhite(0.333f);
    info.TextClr = platform::Color::white();
    info.ItemSelClr = platform::Color(0.22f, 0.46f, 0.84f, 1.0f);
    auto list = std::make_unique<thumbctrl::QUBThumbListCtrl>(m_templateBox);
    if (list->createThumbsCtrl(m_templateBox, info, QStringLiteral("_thumbs"), 0)) {
        m_ctrl1 = list.release(); // owned by the box it laid itself into
        m_ctrl1->setObjectName(QStringLiteral("m_ctrl1"));
        m_ctrl1->deSelectAll();
        m_ctrl1->setExtensions(QString::fromLatin1(gallery::templates::kExtension), false);
        m_ctrl1->setBorderColor(platform::Color(0.74f, 0.74f, 0.74f, 1.0f), 1);
    }
}

// Lays out the part both windows share: collection buttons, category popup and switch button on
// top, the list below. The caller must already have built those three buttons, and gets the column
// back to add its own rows underneath.
QVBoxLayout* QUBTemplateController::buildListColumn(const char* switchField, const char* popupName,
                                                    const char* boxName, int listHeight)
{
    QWidget* window = m_window.get();
    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(6, 4, 6, 4);
    column->setSpacing(4);
    auto* top = new QHBoxLayout;
    top->addWidget(btn("otl_BTN_TEMPLATES"));
    top->addWidget(btn("otl_BTN_FAVOURITES"));
    m_cmb_Cat = new QComboBox(window);
    m_cmb_Cat->setObjectName(QString::fromLatin1(popupName));
    // The stretch of 1 gives the popup the spare width of the row; the list box below takes the
    // spare height of the column in the same way.
    top->addWidget(m_cmb_Cat, 1);
    top->addWidget(btn(switchField));
    column->addLayout(top);

    m_templateBox = new QWidget(window);
    m_templateBox->setObjectName(QString::fromLatin1(boxName));
    m_templateBox->setMinimumHeight(listHeight);
    column->addWidget(m_templateBox, 1);
    makeThumbList();
    return column;
}

void QUBTemplateController::buildWindow()
{
    QWidget* window = m_window.get();
    gallery::setPanelLook(*window, QStringLiteral("QUBTemplateController"),
                          QStringLiteral("Templates"));
    std::vector<const char*> fields;
    // Takes each row of the table except the button that leads back from the big window. The names
    // are compared with strcmp because comparing the pointers would not compare the text.
    for (const TemplateButton& entry : templateButtons()) {
        if (std::strcmp(entry.field, "otl_BTN_SMALLTEMPLATEGALLERY") != 0)
            fields.push_back(entry.field);
    }
    buildButtons(fields);
    for (int position = -1; position <= 1; ++position) {
        QUBuBitmapButton* b = btn(position < 0        ? "otlBtnLeftPage"
                                      : position == 0 ? "otlBtnCenterPage"
                                                      : "otlBtnRightPage");
        // The position is captured by value, so each button keeps its own -1, 0 or 1 after the
        // loop variable has moved on.
        connect(b, &QAbstractButton::clicked, this,
                [this, position] { onPagePositionClk(position); });
    }

    QVBoxLayout* column = buildListColumn("otl_BTN_BIGTEMPLATEGALLERY", "m_cmb_Cat",
                                          "m_templateBox", 240);
    column->addWidget(makeButtonRow({"otl_BTN_BLANKPAGE", "otl_BTN_APPEND", "otl_BTN_REPLACE",
                                     "otl_BTN_ADDTOFAVOURITES", "otl_BTN_BG",
                                     "otl_BTN_FLIPTEMPLATES", "otl_BTN_IMPORT"},
                                    window));
    auto* bottom = new QHBoxLayout;
    for (const char* field : {"otlBtnLeftPage", "otlBtnCenterPage", "otlBtnRightPage"})
        bottom->addWidget(btn(field));
    bottom->addStretch(1);
    static constexpr std::array<const char*, 6> pqiNames{
        "otl_PQI_DISABLE", "otl_PQI_1", "otl_PQI_2", "otl_PQI_3", "otl_PQI_4", "otl_PQI_5"};
    // The loop runs to the size of m_pqi but also indexes pqiNames, so the two must stay the same
    // length. Label 0 shows a dash and labels 1 to 5 show their own number.
    for (std::size_t i = 0; i < m_pqi.size(); ++i) {
        m_pqi[i] = new QLabel(i == 0 ? QStringLiteral("-") : QString::number(i), window);
        m_pqi[i]->setObjectName(QString::fromLatin1(pqiNames[i]));
        m_pqi[i]->setFixedWidth(14);
        bottom->addWidget(m_pqi[i]);
    }
    column->addLayout(bottom);
    showQualityIndicator(0);

    connectButtons();
    // Connected here and not in connectButtons(), because the big window has no such button and
    // the lookup would give null there.
    connect(btn("otl_BTN_BIGTEMPLATEGALLERY"), &QAbstractButton::clicked, this,
            [this] { onShowBigTemplate(); });
    // The big window comes with its own controller; until then its switch stays off.
    setButtonEnabled("otl_BTN_BIGTEMPLATEGALLERY", false);
    window->resize(236, 500);
}

// This window gets no position buttons and no quality labels, so btn() returns null for the three
// position fields and code shared with the small panel has to allow for that.
void QUBTemplateController::buildBigWindow()
{
    QWidget* window = m_window.get();
    gallery::setPanelLook(*window, QStringLiteral("QUBBigTemplateController"),
                          QStringLiteral("Templates"));
    buildButtons({"otl_BTN_TEMPLATES", "otl_BTN_FAVOURITES", "otl_BTN_SMALLTEMPLATEGALLERY",
                  "otl_BTN_FLIPTEMPLATES", "otl_BTN_ADDTOFAVOURITES", "otl_BTN_APPEND",
                  "otl_BTN_BLANKPAGE", "otl_BTN_REPLACE", "otl_BTN_IMPORT", "otl_BTN_BG"});
    QVBoxLayout* column = buildListColumn("otl_BTN_SMALLTEMPLATEGALLERY", "m_Big_Cmb_Cat",
                                          "m_Big_TemplateBox", 380);
    column->addWidget(
        makeButtonRow({"otl_BTN_FLIPTEMPLATES", "otl_BTN_ADDTOFAVOURITES", "otl_BTN_APPEND",
                       "otl_BTN_BLANKPAGE", "otl_BTN_REPLACE", "otl_BTN_IMPORT", "otl_BTN_BG"},
                      window));
    connectButtons();
    // The switch back is handled by the small panel's controller, so this window needs a non-null
    // m_smallPanel that is still alive whenever the button can be clicked.
    connect(btn("otl_BTN_SMALLTEMPLATEGALLERY"), &QAbstractButton::clicked, this,
            [this] { m_smallPanel->onShowSmallTemplate(); });
    window->resize(560, 500);
}

// Expects the nine buttons named here and the popup to exist, so both build methods call it after
// their layout is done. Passing this as the context ends the connections when the controller is
// destroyed.
void QUBTemplateController::connectButtons()
{
    connect(btn("otl_BTN_TEMPLATES"), &QAbstractButton::clicked, this,
            [this] { onTemplatesClk(); });
    connect(btn("otl_BTN_FAVOURITES"), &QAbstractButton::clicked, this,
            [this] { onFavouritesClk(); });
    connect(btn("otl_BTN_ADDTOFAVOURITES"), &QAbstractButton::clicked, this,
            [this] { onAddToCatClk(); });
    connect(btn("otl_BTN_BG"), &QAbstractButton::clicked, this, [this] { LaunchColorPicker(); });
    connect(btn("otl_BTN_BLANKPAGE"), &QAbstractButton::clicked, this, [this] { onBlankPgClk(); });
    connect(btn("otl_BTN_APPEND"), &QAbstractButton::clicked, this, [this] { onAppendPgClk(); });
    connect(btn("otl_BTN_REPLACE"), &QAbstractButton::clicked, this, [this] { onReplacePgClk(); });
    connect(btn("otl_BTN_IMPORT"), &QAbstractButton::clicked, this, [this] { onImportPgClk(); });
    connect(btn("otl_BTN_FLIPTEMPLATES"), &QAbstractButton::clicked, this,
            [this] { onFlipPageCompostion(); });
    // QComboBox emits activated only when the user picks an entry, not when code sets the index.
    // Restoring a category in fillFolderData() therefore neither saves preferences nor opens the
    // name dialog.
    connect(m_cmb_Cat, &QComboBox::activated, this, [this] { onSelchangeCat(); });
}

QWidget* QUBTemplateController::makeButtonRow(const std::vector<const char*>& fields,
                                              QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    // Adding a button to the row's layout moves it from the window to the row widget as its
    // parent; lookup through m_buttons is unaffected. The buttons must have been built before.
    for (const char* field : fields)
        layout->addWidget(btn(field));
    layout->addStretch(1);
    return row;
}

void QUBTemplateController::registerForNotifications()
{
    // Without a list there is nothing to observe, and the window then works without reactions to
    // clicks, menus or drags.
    if (!m_ctrl1 || !m_ctrl1->getThumbnailMatrix())
        return;
    auto& center = platform::NotificationCenter::defaultCenter();
    const QObject* matrix = m_ctrl1->getThumbnailMatrix();
    // Turns the notification's item number into a list index, with -1 for no item. The value is
    // compared at 64 bits before it is narrowed to int, so the no-item marker is recognised
    // whatever its size.
    const auto index = [](const QVariantMap& info) {
        const qint64 value = info.value(QStringLiteral("INDEX")).toLongLong();
        return value < 0 || value == qint64(thumbctrl::kNoItemIndex) ? -1 : int(value);
    };
    // Each controller names its own matrix here, since the small and the big window both have a
    // list and each should react to its own.
    center.addObserver(
        this, QString::fromLatin1(thumbctrl::kThumbSelectionChangedNotification),
        [this](const QObject*, const QVariantMap& info) {
            onClickTemplate(info.value(QStringLiteral("STATE")).toInt(),
                            info.value(QStringLiteral("PATH")).toString());
        },
        matrix);
    // The same handler is registered twice below, once for the matrix and once for the list
    // control around it, so a right click announced by either one is handled.
    const auto rightClick = [this, index](const QObject*, const QVariantMap& info) {
        onRightClicked(index(info), info.value(QStringLiteral("PATH")).toString());
    };
    center.addObserver(this, QString::fromLatin1(thumbctrl::kThumbRightClickedNotification),
                       rightClick, matrix);
    center.addObserver(this, QString::fromLatin1(thumbctrl::kThumbRightClickedNotification),
                       rightClick, m_ctrl1);
    center.addObserver(
        this, QString::fromLatin1(thumbctrl::kThumbDoubleClickedNotification),
        [this](const QObject*, const QVariantMap&) { onTemplateOpenDblClk(); }, matrix);
    center.addObserver(
        this, QString::fromLatin1(thumbctrl::kThumbDraggingNotification),
        [this](const QObject*, const QVariantMap&) { onDraggingImage(); }, matrix);
    center.addObserver(
        this, QString::fromLatin1(thumbctrl::kThumbDropOutsideNotification),
        [this, index](const QObject*, const QVariantMap& info) {
            // The notification's index says which item was dropped; the place is read from the
            // cursor at this moment, in global screen coordinates.
            onDroppedImage(index(info), QCursor::pos());
        },
        matrix);
}

// ---- Start-up ----

void QUBTemplateController::initializeDialog()
{
    m_blOneTimePaint = true;
    // setButtonEnabled() cannot turn a button on while m_controlsEnabled is false, so the big
    // window sets that flag before the button steps below.
    if (isBigForm())
        enableControls(true);
    // Both collections get their writable folder (made when missing).
    m_host->writableCollectionFolder(kFavourites);
    m_host->writableCollectionFolder(kTemplates);
    // The big window starts on the templates; it takes the small panel's mode when shown.
    const QVariant stored = isBigForm() ? QVariant() : m_host->getLastSelInfo(kLastSelMode);
    // With nothing stored the panel starts on the templates. The mode has to be set before
    // fillFolderData(), which reads it to choose the folders and the preference to restore.
    m_nMode = stored.isValid() ? stored.toInt() : kTemplates;
    fillFolderData();
    if (m_nMode == kFavourites || m_nMode == kTemplates)
        showMode(m_nMode);
    updateCommandButtons();
    // Must come after updateCommandButtons(), which would otherwise decide these buttons by the
    // state of the page. Append here depends on the selection alone, without asking for an open
    // page.
    if (isBigForm()) {
        for (const char* field : {"otl_BTN_ADDTOFAVOURITES", "otl_BTN_IMPORT", "otl_BTN_BG",
                                  "otl_BTN_FLIPTEMPLATES", "otl_BTN_REPLACE"})
            setButtonEnabled(field, false);
        setButtonEnabled("otl_BTN_APPEND", listHasSelection());
    }
    setPositionBtnState(false);
}

void QUBTemplateController::showTemplate()
{
    if (m_host->isPanelVisible())
        platform::WindowFrame::orderFront(m_window.get());
}

// ---- Collections ----

void QUBTemplateController::onTemplatesClk()
{
    switchCollection(kTemplates);
}

void QUBTemplateController::onFavouritesClk()
{
    switchCollection(kFavourites);
}

// The mode is stored on every click, but the list is rebuilt only when it differs from the current
// one, so clicking the active collection again keeps the category and the selection.
void QUBTemplateController::switchCollection(int mode)
{
    m_host->setLastSelInfo(kLastSelMode, mode);
    if (mode != m_nMode) {
        // The new mode has to be in place before fillFolderData() runs. The old thumbnails and the
        // remembered path are dropped first, so that no template of the previous collection stays
        // chosen.
        setMode(mode);
        showMode(mode);
        if (m_ctrl1)
            m_ctrl1->clear();
        m_szFileName.clear();
        fillFolderData();
    }
    updateCommandButtons();
}

// Changes only the mode, the two radio buttons and the list's context menu; loading the categories
// is left to fillFolderData(). Both menus must already have been created, as the list is handed a
// plain pointer to one of them.
void QUBTemplateController::showMode(int mode)
{
    m_nMode = mode;
    btn("otl_BTN_TEMPLATES")->setState(mode == kTemplates ? 1 : 0);
    btn("otl_BTN_FAVOURITES")->setState(mode == kFavourites ? 1 : 0);
    if (m_ctrl1)
        m_ctrl1->setContextMenu(mode == kFavourites ? m_mnFavContext.get()
                                                    : m_mnTemplContext.get());
}

// Gives -1 both without a list and without a selection, so callers need only one test before using
// the index.
int QUBTemplateController::firstSelectedItem() const
{
    return listHasSelection() ? m_ctrl1->getNextSelectedItem(-1) : -1;
}

// Passes the mode on to the big window's object too, so the two windows stay on the same
// collection; with no big window this reaches the NullBigTemplate.
void QUBTemplateController::setMode(int mode)
{
    m_nMode = mode;
    m_pBigTemplateController->setMode(mode);
}

QStringList QUBTemplateController::collectionFolders() const
{
    return m_host->collectionFolders(m_nMode);
}

QString QUBTemplateController::getSelCatName() const
{
    return m_cmb_Cat->currentIndex() < 0 ? QString() : m_cmb_Cat->currentText();
}

QString QUBTemplateController::selectedCategoryFolder() const
{
    return gallery::templates::categoryFolder(collectionFolders(), getSelCatName());
}

// In the favourites the last popup entry is a command, not a category: with 3 categories the count
// is 4 and index 3 is that entry. This holds only once fillFolderData() has appended it. The
// templates have no such entry.
bool QUBTemplateController::isNewCategoryEntry(int index) const
{
    return m_nMode == kFavourites && index >= 0 && index == m_cmb_Cat->count() - 1;
}

void QUBTemplateController::fillFolderData()
{
    // Clearing and refilling the popup changes its current index several times; the blocker keeps
    // the popup's signals quiet until this method returns.
    const QSignalBlocker quiet(m_cmb_Cat);
    m_cmb_Cat->clear();
    if (m_nMode == kTemplates) {
        // Only categories that suit the album's format are listed for the templates, and
        // m_listedFormat records the format this list was made for. Favourites are listed whatever
        // the format.
        m_listedFormat = m_host->albumFormat();
        m_cmb_Cat->addItems(gallery::templates::categoryTitlesForFormat(
            collectionFolders(), m_listedFormat,
            [this](const QString& code) { return m_host->formatOfAlbumCode(code); }));
    } else {
        m_cmb_Cat->addItems(gallery::templates::listCategoryTitles(collectionFolders()));
    }
    if (m_nMode == kFavourites)
        m_cmb_Cat->addItem(Strings::localized(QStringLiteral("IDS_ALDATA_CMB_CAT1")));
    // The command entry is left out of the count, so with 3 favourites the popup holds 4 entries
    // and valid category indexes are 0 to 2.
    const int categories = m_cmb_Cat->count() - (m_nMode == kFavourites ? 1 : 0);
    if (m_nMode == kFavourites) {
        const QVariant name = m_host->getPrefrenceInfo(kFavouritesName);
        if (name.isValid()) {
            const int found = m_cmb_Cat->findText(name.toString(), Qt::MatchExactly);
            // Favourites are found again by name, because adding or removing a folder can shift
            // the index. If the name is gone, or matches only the command entry at the end, the
            // last used index is tried; if that is out of range too, the popup keeps its first
            // entry.
            const int index = found >= 0 && found < categories ? found : m_nLastSelIdx;
            if (index >= 0 && index < categories)
                m_cmb_Cat->setCurrentIndex(index);
        }
    } else {
        // A preference that was never stored reads as 0, which is the entry the popup already
        // selects once it is filled.
        const int index = m_host->getPrefrenceInfo(kTemplatesIndex).toInt();
        // An index beyond the categories leaves the first one selected.
        if (index != 0 && index > 0 && index < categories)
            m_cmb_Cat->setCurrentIndex(index);
    }
    // With no favourite categories the command entry is the current one and has no folder, so the
    // list and m_shownFolder are emptied instead of keeping what was shown before.
    if (m_cmb_Cat->count() > 0 && !isNewCategoryEntry(m_cmb_Cat->currentIndex()))
        fillTemplateData(getSelCatName());
    else if (m_ctrl1) {
        m_ctrl1->clear();
        m_shownFolder.clear();
    }
}

void QUBTemplateController::fillTemplateData(const QString& title)
{
    // Set even when there is no list control, so m_shownFolder follows the chosen category in that
    // case too.
    m_shownFolder = gallery::templates::categoryFolder(collectionFolders(), title);
    if (!m_ctrl1)
        return;
    // A title that resolves to no folder empties the list; otherwise the thumbnails of the
    // previous category would stay under the new title.
    if (m_shownFolder.isEmpty())
        m_ctrl1->clear();
    else
        m_ctrl1->setFolder(m_shownFolder, false, 0);
}

void QUBTemplateController::onSelchangeCat()
{
    const int index = m_cmb_Cat->currentIndex();
    // The command entry is neither stored nor remembered as a selection: m_nLastSelIdx keeps the
    // last real category, to which fillFolderData() can return.
    if (isNewCategoryEntry(index)) {
        addNewCategory();
    } else {
        m_nLastSelIdx = index;
        m_szFileName.clear();
        fillTemplateData(getSelCatName());
        if (m_nMode == kTemplates) {
            m_host->setPrefrenceInfo(kTemplatesIndex, index);
        } else {
            m_host->setPrefrenceInfo(kFavouritesIndex, index);
            // Without a current entry the name would be empty, so the last good favourite name is
            // kept.
            if (index != -1)
                m_host->setPrefrenceInfo(kFavouritesName, getSelCatName());
        }
    }
    // Either way the list has been refilled and the earlier selection no longer counts, so these
    // two stay off until a click in the list runs updateCommandButtons().
    setButtonEnabled("otl_BTN_APPEND", false);
    setButtonEnabled("otl_BTN_REPLACE", false);
}

// The checks run from cheap to costly and each failure shows its own message; the folder is
// created only after the name has passed as plain and unused. Only a successful creation changes
// the stored favourite.
void QUBTemplateController::addNewCategory()
{
    QString name;
    if (m_nameDialog->runModal(Strings::localized(QStringLiteral("New Favourite Category")),
                               &name)) {
        const QString folder = m_host->writableCollectionFolder(m_nMode);
        const QString path = folder + QLatin1Char('/') + name;
        if (folder.isEmpty() || !gallery::templates::isPlainName(name)) {
            showError(QStringLiteral("IDS_TEMPLATE_BADNAME"));
        } else if (platform::Fs::exists(path, platform::LinkMode::NoFollow)) {
            showError(QStringLiteral("IDS_NEWCAT_MSG3"));
        } else if (!platform::Fs::makeFolder(path)) {
            showError(QStringLiteral("IDS_TEMPLATE_NOFOLDER"));
        } else {
            // This is the place of the command entry, where a category added at the end would
            // land: with 3 categories and 4 entries it is 3. It serves only as a fallback, since
            // the refill below looks for the name first.
            m_nLastSelIdx = m_cmb_Cat->count() - 1;
            m_host->setPrefrenceInfo(kFavouritesIndex, m_nLastSelIdx);
            m_host->setPrefrenceInfo(kFavouritesName, name);
        }
    }
    // Runs after a cancel or an error as well, because the popup still stands on the command entry
    // and has to go back to a real category.
    fillFolderData();
}

void QUBTemplateController::onClickTemplate(int state, const QString& path)
{
    // Other states leave the earlier path in place, so m_szFileName alone does not prove that
    // something is selected; the button rules ask the list itself.
    if (state == 1)
        m_szFileName = path;
    updateCommandButtons();
}

// ---- Button rules ----

bool QUBTemplateController::listHasSelection() const
{
    return m_ctrl1 && m_ctrl1->getSelectedItemCount() > 0;
}

void QUBTemplateController::setButtonEnabled(const char* field, bool enabled)
{
    // A button of the other window is ignored, and m_controlsEnabled overrides every request to
    // enable, so callers state only their own condition.
    if (QUBuBitmapButton* b = btn(field))
        b->setEnabled(enabled && m_controlsEnabled);
}

// Works out the command buttons afresh from the host, the list and the mode, so it can be called
// after any change without knowing the earlier state. The switch buttons between the windows are
// not touched here.
void QUBTemplateController::updateCommandButtons()
{
    // Append and replace need both a page to work on and a template to take.
    const bool pageCommands = m_host->pageOpen() && listHasSelection();
    setButtonEnabled("otl_BTN_APPEND", pageCommands);
    setButtonEnabled("otl_BTN_REPLACE", pageCommands);
    // A blank page is offered also without an album (it offers to start one).
    setButtonEnabled("otl_BTN_BLANKPAGE", true);
    setButtonEnabled("otl_BTN_IMPORT",
                     m_host->pageOpen() && m_host->albumOpen() && m_host->hasImportPagesDialog());
    setButtonEnabled("otl_BTN_BG", m_host->pageOpen());
    setButtonEnabled("otl_BTN_FLIPTEMPLATES", m_host->pageOpen() && m_host->pageHasContent());
    // Adding to the favourites requires that collection to be the one shown, as well as an open
    // page.
    setButtonEnabled("otl_BTN_ADDTOFAVOURITES", m_nMode == kFavourites && m_host->pageOpen());
    setButtonEnabled("otl_BTN_TEMPLATES", true);
    setButtonEnabled("otl_BTN_FAVOURITES", true);
}

void QUBTemplateController::enableControls(bool enabled)
{
    // The flag must change before the calls below, as setButtonEnabled() combines it with each
    // condition. Passing false therefore turns all these buttons off, and passing true restores
    // only those whose own condition holds.
    m_controlsEnabled = enabled;
    updateCommandButtons();
    setButtonEnabled("otl_BTN_BIGTEMPLATEGALLERY", m_pBigTemplateController->window() != nullptr);
    setButtonEnabled("otl_BTN_SMALLTEMPLATEGALLERY", true);
    m_cmb_Cat->setEnabled(enabled);
    if (m_ctrl1)
        m_ctrl1->setViewEnabled(enabled);
}

// ---- Alerts ----

bool QUBTemplateController::askYesNo(const QString& titleKey, const QString& textKey,
                                     const QString& argument)
{
    // An empty argument is left out altogether, so the text is then formatted with no arguments
    // instead of one empty string.
    std::vector<platform::Strings::Arg> arguments;
    if (!argument.isEmpty())
        arguments = {argument};
    // Only the alert's default button counts as yes; any other result gives false.
    return platform::Alert::question(titleKey, textKey, std::move(arguments)).run()
        == platform::Alert::DefaultReturn;
}

void QUBTemplateController::showError(const QString& textKey)
{
    platform::Alert::error(textKey).run();
}
