// QUBGalleryController: the panel's window and buttons, start-up, the child views and the
// content kinds.
#include "gallery/QUBGalleryController.h"

#include "gallery/GalleryButtonFaces.h"
#include "gallery/GalleryKinds.h"
#include "gallery/GalleryPrefs.h"
#include "gallery/NullServices.h"
#include "gallery/PageNavigation.h"
#include "gallery/QUBGallery.h"

#include "panels/widgets/QUBuBitmapButton.h"

#include "platform/Strings.h"
#include "platform/WindowFrame.h"

#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

using Kind = QUBuBitmapButton::Kind;

// One button of either window: accessor and field name, tag (-1: its own action), kind, the
// picture on its face (resources/buttons, drawn by scripts/draw-button-pictures), the key of its
// tool tip, and whether it sits in the big window.
struct ButtonEntry {
    // Serves as the key in m_buttons and as the button's object name, so it has to be unique in
    // the table; a repeated accessor would replace the earlier button in the map.
    const char* accessor;
    // A second name for the same button, kept as its "field" property, which button() searches
    // when no accessor matches.
    const char* field;
    // Zero is a real tag (the shapes button has it), so code has to test for tag >= 0 and not for
    // non-zero.
    int tag;
    Kind kind;
    const char* picture;
    const char* toolTipKey;
    bool big;
};

// Seven columns of 30 pixels with six gaps of 3 make the small panel's button grid 228 pixels
// wide; its three rows take 3 * 26 + 2 * 3 = 84 pixels, which fits the window's height of 150.
constexpr QSize kButtonSize(30, 26);

// In the order of the small panel's rows; the big window's buttons follow.
const std::vector<ButtonEntry>& buttonTable()
{
    // Built at the first call and kept until the program ends. The order matters: makeButtons
    // fills the grid and the big window's row in table order, so moving an entry moves its button.
    // The accessors are also written out as literals in many btn() calls, which throw when a name
    // is missing here.
    static const std::vector<ButtonEntry> table{
        {"btmParentButtonPhoto", "m_BTMPARENT_BTN_PHOTO", 1, Kind::RadioButton, "GL_Photo",
         "IDS_GALLERY_PHOTOS", false},
        {"btmParentButtonClipart", "m_BTMPARENT_BTN_CLIPART", 2, Kind::RadioButton, "GL_Clipart",
         "IDS_GALLERY_CLIPARTS", false},
        {"btmParentButtonBorder", "m_BTMPARENT_BTN_BORDER", 3, Kind::RadioButton, "GL_Frame",
         "IDS_GALLERY_FRAMES", false},
        {"btmParentButtonMask", "m_BTMPARENT_BTN_MASK", 4, Kind::RadioButton, "GL_Mask",
         "IDS_GALLERY_MASKS", false},
        {"btmParentButtonTexture", "m_BTMPARENT_BTN_TEXTURE", 5, Kind::RadioButton, "GL_Background",
         "IDS_GALLERY_BACKGROUNDS", false},
        {"btmParentButtonAdd", "m_BTMPARENT_BTN_ADD", 6, Kind::PushButton, "GL_Add",
         "IDS_GALLERY_ADD", false},
        {"btmParentButtonBG", "m_BTMPARENT_BTN_BG", 8, Kind::PushButton, "GL_PhotoAsBackground",
         "IDS_GALLERY_PHOTO_AS_BG", false},
        {"btmParentButtonRemoveBorder", "m_BTMPARENT_BTN_REMOVEBORDER", 10, Kind::PushButton,
         "GL_RemoveFrame", "IDS_GALLERY_REMOVE_FRAME", false},
        {"btmParentButtonRemoveMask", "m_BTMPARENT_BTN_REMOVEMASK", 11, Kind::PushButton,
         "GL_RemoveMask", "IDS_GALLERY_REMOVE_MASK", false},
        {"btmParentButtonRemoveTexture", "m_BTMPARENT_BTN_REM_TEXTURE", -1, Kind::PushButton,
         "GL_RemoveBackground", "IDS_GALLERY_REMOVE_BG", false},
        {"btmParentButtonCrop", "m_BTMPARENT_BTN_CROP", 14, Kind::RadioButton, "GL_Crop",
         "IDS_GALLERY_CROP", false},
        {"btmParentButtonLasso", "m_BTMPARENT_BTN_LASSO", -1, Kind::PushButton, "GL_Lasso",
         "IDS_GALLERY_LASSO", false},
        {"btmParentButtonEdit", "m_BTMPARENT_BTN_EDIT", -1, Kind::PushButton, "GL_Edit",
         "IDS_GALLERY_EDIT", false},
        {"btmParentButtonColorBal", "m_BTMPARENT_BTN_CLRBAL", 7, Kind::RadioButton,
         "GL_ColorBalance", "IDS_GALLERY_COLOUR_BALANCE", false},
        {"btmParentButtonShapes", "m_BTMPARENT_BTN_SHAPES", 0, Kind::RadioButton, "GL_Shapes",
         "IDS_GALLERY_SHAPES", false},
        {"btmParentButtonText", "m_BTMPARENT_BTN_TEXT", 19, Kind::RadioButton, "GL_Text",
         "IDS_GALLERY_TEXT", false},
        {"btmParentButtonMultiLineText", "m_BTMPARENT_BTN_MULTILINE_TEXT", 20, Kind::RadioButton,
         "GL_MultiLineText", "IDS_GALLERY_MULTILINE_TEXT", false},
        {"btmParentButtonEffectsToggle", "m_BTMPARENT_BTN_EFFECTS_TOGGLE", -1, Kind::ToggleButton,
         "GL_Effects", "IDS_GALLERY_EFFECTS", false},
        {"btmParentButtonLeft", "m_BTMPARENT_BTN_LEFT", 17, Kind::PushButton, "GL_Previous",
         "IDS_GALLERY_PREVIOUS_PAGE", false},
        {"btmParentButtonRight", "m_BTMPARENT_BTN_RIGHT", 18, Kind::PushButton, "GL_Next",
         "IDS_GALLERY_NEXT_PAGE", false},
        {"btmParentButtonBigGallery", "m_BTMPARENT_BTN_BIGGALLERY", -1, Kind::PushButton,
         "GL_Enlarge", "IDS_GALLERY_BIG_WINDOW", false},
        {"bigGalleryButtonPhoto", "m_BIGGALLERY_BTN_PHOTO", -1, Kind::RadioButton, "GL_Photo",
         "IDS_GALLERY_PHOTOS", true},
        {"bigGalleryButtonClipart", "m_BIGGALLERY_BTN_CLIPART", -1, Kind::RadioButton, "GL_Clipart",
         "IDS_GALLERY_CLIPARTS", true},
        {"bigGalleryButtonBorder", "m_BIGGALLERY_BTN_BORDER", -1, Kind::RadioButton, "GL_Frame",
         "IDS_GALLERY_FRAMES", true},
        {"bigGalleryButtonMask", "m_BIGGALLERY_BTN_MASK", -1, Kind::RadioButton, "GL_Mask",
         "IDS_GALLERY_MASKS", true},
        {"bigGalleryButtonTexture", "m_BIGGALLERY_BTN_TEXTURE", -1, Kind::RadioButton,
         "GL_Background", "IDS_GALLERY_BACKGROUNDS", true},
        {"bigGalleryButtonAdd", "m_BIGGALLERY_BTN_ADD", -1, Kind::PushButton, "GL_Add",
         "IDS_GALLERY_ADD", true},
        {"bigGalleryButtonPHasBG", "m_BIGGALLERY_BTN_BG", -1, Kind::PushButton,
         "GL_PhotoAsBackground", "IDS_GALLERY_PHOTO_AS_BG", true},
        {"bigGalleryButtonCrop", "m_BIGGALLERY_BTN_CROP", -1, Kind::RadioButton, "GL_Crop",
         "IDS_GALLERY_CROP", true},
        {"bigGalleryButtonRemoveBorder", "m_BIGGALLERY_BTN_REMOVEBORDER", -1, Kind::PushButton,
         "GL_RemoveFrame", "IDS_GALLERY_REMOVE_FRAME", true},
        {"bigGalleryButtonRemoveMask", "m_BIGGALLERY_BTN_REMOVEMASK", -1, Kind::PushButton,
         "GL_RemoveMask", "IDS_GALLERY_REMOVE_MASK", true},
        {"bigGalleryButtonRemoveTexture", "m_BIGGALLERY_BTN_REM_TEXTURE", -1, Kind::PushButton,
         "GL_RemoveBackground", "IDS_GALLERY_REMOVE_BG", true},
        {"bigGalleryButtonLasso", "m_BIGGALLERY_BTN_LASSO", -1, Kind::PushButton, "GL_Lasso",
         "IDS_GALLERY_LASSO", true},
        {"bigGalleryButtonBack", "m_BIGGALLERY_BTN_BACK", -1, Kind::PushButton, "GL_Reduce",
         "IDS_GALLERY_BACK", true},
    };
    return table;
}

// The big window's actions forwarded to its controller, by button.
const std::map<QString, QString>& bigActions()
{
    // A trailing colon marks an action that takes its sender; makeButtons appends the accessor to
    // it. The Back button has no entry because this controller handles it itself, and a big button
    // without an entry does nothing when clicked.
    static const std::map<QString, QString> actions{
        {QStringLiteral("bigGalleryButtonPhoto"), QStringLiteral("onPhotoClicked")},
        {QStringLiteral("bigGalleryButtonClipart"), QStringLiteral("onClipartClicked")},
        {QStringLiteral("bigGalleryButtonBorder"), QStringLiteral("onBorderClicked")},
        {QStringLiteral("bigGalleryButtonMask"), QStringLiteral("onMaskClicked")},
        {QStringLiteral("bigGalleryButtonTexture"), QStringLiteral("onTextureClicked")},
        {QStringLiteral("bigGalleryButtonPHasBG"), QStringLiteral("onPHasBGClicked")},
        {QStringLiteral("bigGalleryButtonAdd"), QStringLiteral("onAddClicked")},
        {QStringLiteral("bigGalleryButtonRemoveBorder"),
         QStringLiteral("onRemMaskRemBordeClicked:")},
        {QStringLiteral("bigGalleryButtonRemoveMask"), QStringLiteral("onRemMaskRemBordeClicked:")},
        {QStringLiteral("bigGalleryButtonRemoveTexture"), QStringLiteral("onRemoveBGClicked")},
        {QStringLiteral("bigGalleryButtonLasso"), QStringLiteral("onLassoClicked")},
        {QStringLiteral("bigGalleryButtonCrop"), QStringLiteral("onCropClicked")},
    };
    return actions;
}

// The null child panel and big window, shared by every gallery without them.
IGalleryChildPanel& nullChild()
{
    // Being a function static, it outlives the controllers' calls, so childPanel can hand out a
    // reference to it. Callers without a panel share this one object.
    static NullGalleryChildPanel panel;
    return panel;
}

void setFace(QUBuBitmapButton& button, const char* picture)
{
    // Table entries hold plain char literals, hence the Latin-1 conversion. showKind also comes
    // through here to put the Add button's usual picture back.
    button.setImages(gallery::buttonPicture(QString::fromLatin1(picture)));
}

} // namespace

// Null arguments are replaced by stand-alone defaults, so the other methods use these pointers
// without testing them. The default view takes m_host and not host, which has been moved from by
// then; this needs m_host to be declared before m_dlgGallery, as members are initialised in
// declaration order.
QUBGalleryController::QUBGalleryController(std::shared_ptr<IGalleryHost> host,
                                           std::unique_ptr<QWidget> window,
                                           std::unique_ptr<IGalleryView> view)
    : m_host(host ? std::move(host) : std::make_shared<NullGalleryHost>())
    , m_window(window ? std::move(window) : std::make_unique<QWidget>())
    , m_dlgGallery(view ? std::move(view) : std::make_unique<QUBGallery>(m_host))
    , m_pBigGalleryController(std::make_unique<NullBigGallery>())
{
    // The filter goes on only after the window is built, because eventFilter looks at m_boxes,
    // which buildWindow fills.
    buildWindow();
    m_window->installEventFilter(this);
}

QUBGalleryController::~QUBGalleryController()
{
    // Members are destroyed before the QObject base would drop the filter. Taking it off here
    // keeps events sent while the window is torn down from reaching a half-destroyed controller.
    if (m_window)
        m_window->removeEventFilter(this);
}

// Lays the window out from left to right: the button grid, the scrolled child views and the page
// commands. The boxes must exist before showChild runs, and makeButtons must run before btn() is
// asked for the navigation buttons, since btn() throws on a button not yet made.
void QUBGalleryController::buildWindow()
{
    QWidget* window = m_window.get();
    gallery::setPanelLook(*window, QStringLiteral("QUBGalleryController"),
                          QStringLiteral("Gallery"));

    auto* row = new QHBoxLayout(window);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(8);
    auto* buttons = new QWidget(window);
    row->addWidget(buttons);
    // The child views share one scrolled area: a tall one (the colour balance, the multi-line
    // text) scrolls inside the panel instead of growing the panel past the screen's edge.
    auto* scroller = new QScrollArea(window);
    scroller->setObjectName(QStringLiteral("childViews"));
    scroller->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's size down to its own minimum height; below that the
    // vertical bar appears. Its width is fitted in the same way, which is why the horizontal bar
    // can stay off.
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setBackgroundRole(QPalette::Window);
    auto* content = new QWidget(scroller);
    // Left unfilled, the content lets the scroller's Window background show through behind the
    // child views.
    content->setAutoFillBackground(false);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    // Makes one box for each child view. Each box gets its own layout at once, because the gallery
    // view here and the panels in setChildPanel are added through box->layout().
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        auto* box = new QWidget(content);
        (void)new QVBoxLayout(box);
        box->layout()->setContentsMargins(0, 0, 0, 0);
        stack->addWidget(box);
        m_boxes[i] = box;
    }
    // The names are given by position, so their order has to follow the ChildView values that
    // index m_boxes elsewhere. A new child view needs a name here too, or the loop below would
    // read past the end of this array.
    static constexpr std::array<const char*, 5> boxNames{
        "otlColorBox", "m_dlgGallery", "otlShapesBox", "otlTextBox", "otlMultiLineTextBox"};
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setObjectName(QString::fromLatin1(boxNames[i]));
    // The box becomes the view's Qt parent while m_dlgGallery goes on owning it. The view
    // therefore has to be destroyed before the window, or the box would delete it as well.
    m_dlgGallery->widget()->setParent(m_boxes[std::size_t(ChildView::Gallery)]);
    m_boxes[std::size_t(ChildView::Gallery)]->layout()->addWidget(m_dlgGallery->widget());
    scroller->setWidget(content);
    row->addWidget(scroller, 1);

    // The big window's buttons are made even when no big gallery is set, because makeButtons and
    // initializeDialog set their state by name. Until they are placed elsewhere they live in this
    // parentless holder.
    m_bigButtonHolder = std::make_unique<QWidget>();
    makeButtons(buttons, m_bigButtonHolder.get());

    // The page commands at the right end: previous, the page number, next.
    auto* pages = new QVBoxLayout;
    auto* navigation = new QHBoxLayout;
    // The previous, next, effects and enlarge buttons are made as children of the button box but
    // left out of its grid. They move to the window when row takes in the pages layout further
    // down.
    navigation->addWidget(btn("btmParentButtonLeft"));
    m_BTMPARENT_BTN_EDIT_DISP = new QLineEdit(window);
    m_BTMPARENT_BTN_EDIT_DISP->setObjectName(QStringLiteral("m_BTMPARENT_BTN_EDIT_DISP"));
    m_BTMPARENT_BTN_EDIT_DISP->setReadOnly(true);
    m_BTMPARENT_BTN_EDIT_DISP->setAlignment(Qt::AlignCenter);
    m_BTMPARENT_BTN_EDIT_DISP->setFixedWidth(96);
    m_BTMPARENT_BTN_EDIT_DISP->setText(gallery::pages::initialPageText());
    navigation->addWidget(m_BTMPARENT_BTN_EDIT_DISP);
    navigation->addWidget(btn("btmParentButtonRight"));
    pages->addLayout(navigation);
    auto* toggles = new QHBoxLayout;
    toggles->addStretch(1);
    toggles->addWidget(btn("btmParentButtonEffectsToggle"));
    toggles->addWidget(btn("btmParentButtonBigGallery"));
    pages->addLayout(toggles);
    pages->addStretch(1);
    row->addLayout(pages);
    // New boxes are not hidden, so without this call all the child views would appear stacked on
    // top of each other.
    showChild(ChildView::Gallery);
    window->resize(1024, 150);
}

// Makes the buttons of both windows in one pass over the table, places them and connects their
// clicks in one of three ways: a tagged button goes to pressBtmParentButton, a big one to the big
// gallery's controller, and a small one without a tag to its own method after the loop. The
// initial states are set last.
void QUBGalleryController::makeButtons(QWidget* small, QWidget* bigHolder)
{
    auto* grid = new QGridLayout(small);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(3);
    // The big window's buttons stand in one row, in table order.
    auto* bigRow = new QHBoxLayout(bigHolder);
    bigRow->setContentsMargins(0, 0, 0, 0);
    bigRow->setSpacing(3);
    // Counts only the buttons put into the grid, so the four that sit with the page commands leave
    // no holes.
    int placed = 0;
    for (const ButtonEntry& entry : buttonTable()) {
        auto* button = new QUBuBitmapButton(entry.big ? bigHolder : small);
        const QString accessor = QString::fromLatin1(entry.accessor);
        button->setObjectName(accessor);
        button->setProperty("field", QString::fromLatin1(entry.field));
        button->setProperty("tag", entry.tag);
        button->setButtonType(entry.kind);
        button->setFixedSize(kButtonSize);
        button->setToolTip(platform::Strings::localized(entry.toolTipKey));
        setFace(*button, entry.picture);
        m_buttons[accessor] = button;
        if (!entry.big && entry.tag != 17 && entry.tag != 18
            && accessor != "btmParentButtonBigGallery"
            && accessor != "btmParentButtonEffectsToggle") {
            // Seven buttons to a row: the remove-frame button is the eighth placed, so placed is 7
            // and it lands in row 1, column 0. The multi-line text button comes last with placed
            // at 16, in row 2, column 2.
            grid->addWidget(button, placed / 7, placed % 7);
            ++placed;
        }
        if (entry.big)
            bigRow->addWidget(button);
        // Shapes has tag 0 and belongs in this branch. The table's big buttons all have -1 and so
        // take the other one.
        if (entry.tag >= 0) {
            connect(button, &QAbstractButton::clicked, this,
                    [this, button] { pressBtmParentButton(button); });
        } else if (entry.big) {
            // The accessor is captured by value, since the lambda runs long after the loop's
            // variable is gone.
            connect(button, &QAbstractButton::clicked, this, [this, accessor] {
                // Going back to the small panel is this controller's own work, so the click is not
                // passed to the big gallery.
                if (accessor == QLatin1String("bigGalleryButtonBack")) {
                    onShowSmallGallery();
                    return;
                }
                const auto action = bigActions().find(accessor);
                if (action == bigActions().end())
                    return;
                // An action that takes its sender gets the button's outlet after the colon.
                m_pBigGalleryController->perform(action->second.endsWith(QLatin1Char(':'))
                                                     ? action->second + accessor
                                                     : action->second);
            });
        }
    }
    bigRow->addStretch(1);
    // The colour balance's button closes it again while it is on.
    btn("btmParentButtonColorBal")->setRespondFlag(true);
    // The five small buttons with tag -1 got no connection in the loop and are wired here one by
    // one. Another small button without a tag needs its own connect here, or its click does
    // nothing.
    connect(btn("btmParentButtonRemoveTexture"), &QAbstractButton::clicked, this,
            [this] { onBtnRemoveBG(); });
    connect(btn("btmParentButtonLasso"), &QAbstractButton::clicked, this,
            [this] { launchXOLEnhancement(); });
    connect(btn("btmParentButtonEdit"), &QAbstractButton::clicked, this,
            [this] { launchXOLEditor(); });
    connect(btn("btmParentButtonEffectsToggle"), &QAbstractButton::clicked, this,
            [this] { toggleEffectsWindow(); });
    connect(btn("btmParentButtonBigGallery"), &QAbstractButton::clicked, this,
            [this] { onShowBigGallery(); });
    // Loading the interface: the effects toggle off; text, multi-line text and both lassos
    // disabled; the big-gallery switch enabled.
    btn("btmParentButtonEffectsToggle")->setState(0);
    // enableControls(true) later turns the three small ones on again; the big window's lasso is
    // not in its list.
    for (const char* name : {"btmParentButtonText", "btmParentButtonMultiLineText",
                             "btmParentButtonLasso", "bigGalleryButtonLasso"})
        btn(name)->setEnabled(false);
    btn("btmParentButtonBigGallery")->setEnabled(true);
    // The crop buttons, on in crop mode, take the click that leaves it.
    btn("btmParentButtonCrop")->setRespondFlag(true);
    btn("bigGalleryButtonCrop")->setRespondFlag(true);
}

// For names known to be in the table: at() throws std::out_of_range on any other. Use button() for
// a name that may be unknown, as it returns null instead.
QUBuBitmapButton* QUBGalleryController::btn(const char* accessor) const
{
    return m_buttons.at(QString::fromLatin1(accessor));
}

// Takes either of a button's two names. The accessor is looked up in the map first, then the
// "field" properties are searched one by one, so "btmParentButtonAdd" and "m_BTMPARENT_BTN_ADD"
// give the same button.
QUBuBitmapButton* QUBGalleryController::button(const QString& outlet) const
{
    const auto found = m_buttons.find(outlet);
    if (found != m_buttons.end())
        return found->second;
    for (const auto& [accessor, button] : m_buttons) {
        if (button->property("field").toString() == outlet)
            return button;
    }
    // Neither name matched, so callers have to be ready for null.
    return nullptr;
}

// Takes ownership of the panel, replacing the one held before, and puts its widget into the
// matching box without showing that box; showChild does that. A null panel, or one without a
// widget, leaves the box as it is.
void QUBGalleryController::setChildPanel(ChildPanel which,
                                         std::unique_ptr<IGalleryChildPanel> panel)
{
    // Indexed by ChildPanel, so the entries must keep that enum's order. The two enums differ
    // because ChildView also has the gallery, whose box buildWindow fills.
    static constexpr std::array<ChildView, 4> boxOf{
        ChildView::ColorBox, ChildView::ShapesBox, ChildView::TextBox, ChildView::MultiLineTextBox};
    m_children[std::size_t(which)] = std::move(panel);
    QWidget* box = m_boxes[std::size_t(boxOf[std::size_t(which)])];
    if (IGalleryChildPanel* child = m_children[std::size_t(which)].get();
        child && child->widget()) {
        child->widget()->setParent(box);
        box->layout()->addWidget(child->widget());
    }
}

// Falls back to the shared null panel when none is set, so callers can use the result without a
// test.
IGalleryChildPanel& QUBGalleryController::childPanel(ChildPanel which) const
{
    IGalleryChildPanel* panel = m_children[std::size_t(which)].get();
    return panel ? *panel : nullChild();
}

// Passing null puts the null gallery back and does not leave an empty pointer; the click handlers
// made in makeButtons call through it without checking.
void QUBGalleryController::setBigGallery(std::unique_ptr<IBigGallery> big)
{
    m_pBigGalleryController = big ? std::move(big) : std::make_unique<NullBigGallery>();
}

// ---- Child views ----

void QUBGalleryController::hideChildDialogs(bool hidden)
{
    // Hiding acts on the boxes and not on the views in them, so a box can be switched before its
    // panel has been set.
    for (QWidget* box : m_boxes)
        box->setHidden(hidden);
}

// Hides all the boxes before showing the one asked for, so exactly one child view is open
// afterwards.
void QUBGalleryController::showChild(ChildView view)
{
    hideChildDialogs(true);
    m_boxes[std::size_t(view)]->setHidden(false);
}

bool QUBGalleryController::isChildVisible(ChildView view) const
{
    // Asks isHidden() and not isVisible(), because the latter is also false while the window
    // itself is not on screen. The answer is thus which child view is chosen, whether or not the
    // panel is showing.
    return !m_boxes[std::size_t(view)]->isHidden();
}

// Gives one state to the nine buttons that choose a content kind or a tool view. Crop and the
// photo-as-background button keep theirs.
void QUBGalleryController::setCheck(int state)
{
    for (const char* name :
         {"btmParentButtonText", "btmParentButtonMultiLineText", "btmParentButtonShapes",
          "btmParentButtonPhoto", "btmParentButtonClipart", "btmParentButtonBorder",
          "btmParentButtonMask", "btmParentButtonTexture", "btmParentButtonColorBal"})
        btn(name)->setState(state);
}

// Switches off the same nine buttons as setCheck(0) and the photo-as-background button as well.
// Crop is left alone here too.
void QUBGalleryController::buttonsStateReset()
{
    for (const char* name :
         {"btmParentButtonBG", "btmParentButtonPhoto", "btmParentButtonBorder",
          "btmParentButtonClipart", "btmParentButtonColorBal", "btmParentButtonMask",
          "btmParentButtonTexture", "btmParentButtonShapes", "btmParentButtonText",
          "btmParentButtonMultiLineText"})
        btn(name)->setState(0);
}

// Switches most of the small panel's buttons together. Edit and Crop are in none of the lists and
// keep their state, and the big window's buttons are not touched.
void QUBGalleryController::enableControls(bool enabled)
{
    for (const char* name :
         {"btmParentButtonPhoto", "btmParentButtonClipart", "btmParentButtonBorder",
          "btmParentButtonMask", "btmParentButtonAdd", "btmParentButtonColorBal",
          "btmParentButtonEffectsToggle", "btmParentButtonBG", "btmParentButtonLeft",
          "btmParentButtonRight", "btmParentButtonLasso", "btmParentButtonText",
          "btmParentButtonMultiLineText", "btmParentButtonShapes"})
        btn(name)->setEnabled(enabled);
    // The three remove buttons go off whatever the argument is, so enableControls(true) does not
    // bring them back; code that needs one has to enable it afterwards.
    for (const char* name : {"btmParentButtonRemoveBorder", "btmParentButtonRemoveMask",
                             "btmParentButtonRemoveTexture"})
        btn(name)->setEnabled(false);
    btn("btmParentButtonTexture")->setEnabled(enabled);
    btn("btmParentButtonBigGallery")->setEnabled(enabled);
}

// ---- Start-up ----

void QUBGalleryController::showGallery()
{
    platform::WindowFrame::orderFront(m_window.get());
}

void QUBGalleryController::windowDidLoad1()
{
    initializeDialog();
}

// Turns the stored number into a content kind and brings the host, the gallery view and the
// buttons into line with it. The mode and the view's kind are set before the press, so whatever
// the press sets off already finds the remembered kind.
void QUBGalleryController::chooseRememberedKind(int stored)
{
    const gallery::KindInfo& info = gallery::kindInfo(gallery::kindFromLastLibrary(stored));
    btn("btmParentButtonBG")->setEnabled(false);
    m_host->setGalleryMode(info.galleryMode);
    m_dlgGallery->set_nThumbMode(int(info.kind));
    pressBtmParentButton(btn(info.outlet));
}

// Selects the category index saved in the preferences, or the first one when nothing is stored. A
// stored 3 is passed on as 3; a stored -1 becomes 0 when minusOneIsZero is true and is passed on
// as -1 when it is false.
void QUBGalleryController::selectRememberedDrawer(bool minusOneIsZero)
{
    const int drawer = gallery::prefs::preferenceInt(gallery::prefs::kLastSelectedDrawer, 0);
    m_dlgGallery->setSelectedByIndex(drawer == 0 || (minusOneIsZero && drawer == -1) ? 0 : drawer);
}

// Brings the panel to its starting state. The order counts: the kind decides which categories are
// listed, and the list has to be filled before an index in it can be selected.
void QUBGalleryController::initializeDialog()
{
    chooseRememberedKind(gallery::prefs::preferenceInt(gallery::prefs::kLastLibrary, 0));
    m_dlgGallery->populateDrawerFromSerialize();
    selectRememberedDrawer(false);
    // Comes after the kind has been chosen so that it overrides anything the button press enabled.
    // The five kind buttons, the effects toggle and the enlarge button are not listed and keep
    // their state.
    for (const char* name : {"btmParentButtonEdit",
                             "btmParentButtonColorBal",
                             "btmParentButtonBG",
                             "btmParentButtonText",
                             "btmParentButtonMultiLineText",
                             "btmParentButtonShapes",
                             "btmParentButtonCrop",
                             "btmParentButtonLasso",
                             "btmParentButtonLeft",
                             "btmParentButtonRight",
                             "btmParentButtonAdd",
                             "btmParentButtonRemoveBorder",
                             "btmParentButtonRemoveMask",
                             "btmParentButtonRemoveTexture",
                             "bigGalleryButtonLasso",
                             "bigGalleryButtonCrop",
                             "bigGalleryButtonRemoveBorder",
                             "bigGalleryButtonRemoveMask",
                             "bigGalleryButtonRemoveTexture",
                             "bigGalleryButtonAdd",
                             "bigGalleryButtonPHasBG"})
        btn(name)->setEnabled(false);
    m_BTMPARENT_BTN_EDIT_DISP->setFont(QFont(QStringLiteral("Arial"), 17));
    m_BTMPARENT_BTN_EDIT_DISP->setText(gallery::pages::initialPageText());
}

// Switches the gallery to a content kind, given as a ContentKind value: it resets the Add button,
// empties and shows the gallery view, refills the categories and goes back to the one last used in
// that group.
void QUBGalleryController::showKind(int kind)
{
    const gallery::KindInfo& info = gallery::kindInfo(gallery::ContentKind(kind));
    QUBuBitmapButton* add = btn("btmParentButtonAdd");
    add->setState(0);
    add->setEnabled(true);
    // The title comes from the kind's entry, so the one Add button is worded for what it would
    // add.
    add->setTitle(QString::fromLatin1(info.addImage));
    setFace(*add, "GL_Add");
    m_dlgGallery->clear();
    showChild(ChildView::Gallery);
    // Has to come before populateDrawerFromSerialize, which lists the categories of the view's
    // current kind.
    m_dlgGallery->set_nThumbMode(kind);
    // Remembered for the next start, when initializeDialog reads it back and hands it to
    // chooseRememberedKind.
    gallery::prefs::setPreferenceInt(gallery::prefs::kLastLibrary, kind);
    m_dlgGallery->populateDrawerFromSerialize();
    // A negative index means no category is remembered, and the first is taken instead: -1 gives
    // 0, while 2 stays 2. Without the group nothing is selected here.
    if (m_host->hasCategoryGroup(info.group)) {
        const int last = m_host->lastSelectedCategory(info.group);
        m_dlgGallery->setSelectedByIndex(last < 0 ? 0 : last);
    }
    // Called directly, so the view handles the change of category even when the host lacks the
    // group and no index was set above.
    m_dlgGallery->onSelchangeLstcategory();
    if (info.kind == gallery::ContentKind::Backgrounds)
        m_dlgGallery->setCurrentFileName(QString());
}

void QUBGalleryController::btnPhotoClk()
{
    showKind(int(gallery::ContentKind::Photos));
}

// Enables the multi-line text panel's controls when the window becomes active and disables them
// when it loses activation, but only while that panel's box is the open one. Without such a panel
// the call goes to the null panel.
bool QUBGalleryController::eventFilter(QObject* watched, QEvent* event)
{
    // Key-window changes (windowDidBecomeKey:, windowDidResignKey:) come from activation.
    if (watched == m_window.get()
        && (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        && m_window->windowTitle() == QLatin1String("Gallery")
        && isChildVisible(ChildView::MultiLineTextBox))
        childPanel(ChildPanel::MultiLineText)
            .enableControls(event->type() == QEvent::WindowActivate);
    // The base class returns false, so the window still gets the event; this filter only watches.
    return QObject::eventFilter(watched, event);
}
