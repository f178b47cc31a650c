// The export dialog's window: the five steps, the progress controls and the buttons.
#include "export/QUBMacDlgExportController.h"

#include "platform/ScrollView.h"
#include "platform/Strings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

using platform::Strings;

// The first step's size, in which its controls have their Mac frames.
constexpr platform::Size kPageStepSize{780, 424};

// Button texts such as "+", "-", "OK" and "Cancel" pass through here as keys too, just like the
// OOS_ and IDS_ names.
QString localizedText(const char* key)
{
    return Strings::localized(key);
}

// The field is created without a parent: addRow() hands it to the widget the form is installed on,
// so the form must already belong to its view, as it does in both callers. addRow() also makes the
// label and ties it to the field as its buddy.
QLineEdit* addFormField(QFormLayout* form, const char* labelKey, const char* name)
{
    auto* field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    form->addRow(localizedText(labelKey), field);
    return field;
}

// The button comes back without a parent, and the caller has to place it or add it to a layout,
// which then gives it an owner.
QPushButton* stepButton(const char* key, const char* name)
{
    auto* b = new QPushButton(localizedText(key));
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

// Creates the controls, keeps them in members and gives each a fixed frame through the local
// helpers, with no layout involved. A new control therefore needs a free frame of its own, and its
// object name should match its member as the others do.
QWidget* QUBMacDlgExportController::buildPageStep()
{
    using platform::Rect;
    // The step is laid out as the Mac window was: fixed frames, origin at the bottom left.
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("m_pPageVerificationView"));
    // The size must be fixed before the first control is placed. A frame counted from the bottom
    // needs the parent's height to become Qt's top-left position: a label at 395 with height 19 in
    // this view of 424 starts 424 - 395 - 19 = 10 pixels below the top edge.
    view->setFixedSize(int(kPageStepSize.width), int(kPageStepSize.height));
    // The parent comes first because a frame is relative to it; setParent() also makes the view
    // the owner, so the control is deleted with the step.
    auto place = [view](QWidget* control, const char* name, const Rect& frame) {
        control->setParent(view);
        control->setObjectName(QString::fromLatin1(name));
        platform::setMacFrame(*control, frame);
    };
    auto label = [&](const char* key, const char* name, const Rect& frame) {
        auto* l = new QLabel(localizedText(key));
        place(l, name, frame);
        return l;
    };
    // A price field only shows a figure: it is read-only, and without a focus policy the Tab key
    // passes it by. The right margin of 2 keeps the digits off the frame.
    auto priceField = [&](const char* name, const Rect& frame) {
        auto* field = new QLineEdit;
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        field->setTextMargins(0, 0, 2, 0);
        place(field, name, frame);
        return field;
    };

    // The option columns' labels, and the view the options matrix lies in.
    m_pOrdrOption4CDLable = label("OOS_ORDER_OPTIONS_DISC", "m_pOrdrOption4CDLable",
                                  {22, 395, 340, 19});
    m_pOrdrOption4InternateLable = label("OOS_ORDER_OPTIONS_UPLOAD", "m_pOrdrOption4InternateLable",
                                         {372, 395, 340, 19});
    // The label's own font is copied and only its weight changed, so family and size stay as they
    // were. The copy has to be set back to take effect.
    for (QLabel* l : {m_pOrdrOption4CDLable, m_pOrdrOption4InternateLable}) {
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
    }
    m_pOrdrTransferOptionView = new QWidget;
    place(m_pOrdrTransferOptionView, "m_pOrdrTransferOptionView", {0, 290, 780, 100});

    // The article row: product, quantity, unit price and total under their column labels.
    m_pOrdrTransferProductLable = label("OOS_PRODUCT", "m_pOrdrTransferProductLable",
                                        {10, 251, 303, 19});
    m_pOrdrTransferChangeQtyLable = label("OOS_CHANGE_QUANTITY", "m_pOrdrTransferChangeQtyLable",
                                          {315, 251, 143, 19});
    m_pOrdrTransferPriceLable = label("OOS_UNIT_PRICE", "m_pOrdrTransferPriceLable",
                                      {460, 251, 140, 19});
    m_pOrdrTransferTotalLable = label("OOS_TOTAL", "m_pOrdrTransferTotalLable",
                                      {605, 251, 150, 19});
    // Each heading shares the horizontal span of the price field below it, 460 to 600 and 605 to
    // 755, so aligning both to the right puts the heading over the end of the figures.
    for (QLabel* l : {m_pOrdrTransferPriceLable, m_pOrdrTransferTotalLable})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The product takes two lines in the first column, at 212 and 190. Both labels start without
    // text, unlike those made by the label helper.
    m_pAlbumTypeTextField = new QLabel;
    place(m_pAlbumTypeTextField, "m_pAlbumTypeTextField", {10, 212, 303, 19});
    m_pCoverstyleTextField = new QLabel;
    place(m_pCoverstyleTextField, "m_pCoverstyleTextField", {10, 190, 303, 19});
    // The two buttons and the copies field stand side by side under the quantity heading, which
    // spans 315 to 458: 320 to 350, 355 to 385, then 390 to 440.
    m_pIncrQtyBtn = stepButton("+", "m_pIncrQtyBtn");
    place(m_pIncrQtyBtn, "m_pIncrQtyBtn", {320, 212, 30, 19});
    m_pDecrQtyBtn = stepButton("-", "m_pDecrQtyBtn");
    place(m_pDecrQtyBtn, "m_pDecrQtyBtn", {355, 212, 30, 19});
    // In a dialog an auto-default button takes over Return while it has the focus. Left on, Return
    // after a click on "+" would change the quantity again instead of pressing Next.
    for (QPushButton* b : {m_pIncrQtyBtn, m_pDecrQtyBtn})
        b->setAutoDefault(false);
    m_pNoOfCopiesTextField = new QLineEdit;
    place(m_pNoOfCopiesTextField, "m_pNoOfCopiesTextField", {390, 209.8, 50, 19});
    m_pNoOfCopiesTextField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pOrdrTransferPriceTextField = priceField("m_pOrdrTransferPriceTextField",
                                               {460, 212, 140, 19});
    m_pOrdrTransferTotalTextField = priceField("m_pOrdrTransferTotalTextField",
                                               {605, 212, 150, 19});

    // The order's sum: processing, discount and total price, and the store-price text that takes
    // their place for the disc collected at the shop.
    m_pOrdrTransferLblProcessing = label("OOS_PROCESSING", "m_pOrdrTransferLblProcessing",
                                         {460, 175, 140, 19});
    m_pOrdrTransferProcessingTextField = priceField("m_pOrdrTransferProcessingTextField",
                                                    {605, 175, 150, 19});
    m_pOrdrTransferLblDiscount = label("OOS_DISCOUNT", "m_pOrdrTransferLblDiscount",
                                       {460, 150, 140, 19});
    m_pOrdrTransferDiscountTextField = priceField("m_pOrdrTransferDiscountTextField",
                                                  {605, 150, 150, 19});
    m_pOrdrTransferLblTotalPrice = label("OOS_TOTAL_PRICE", "m_pOrdrTransferLblTotalPrice",
                                         {460, 125, 140, 19});
    m_pOrdrTransferTotalPriceTextField = priceField("m_pOrdrTransferTotalPriceTextField",
                                                    {605, 125, 150, 19});
    // One bold font serves both the label and the field, so the total's row looks the same on both
    // sides.
    QFont bold = m_pOrdrTransferLblTotalPrice->font();
    bold.setBold(true);
    m_pOrdrTransferLblTotalPrice->setFont(bold);
    m_pOrdrTransferTotalPriceTextField->setFont(bold);
    // This text overlaps the rows created above: it spans 425 to 760 across and 125 to 185
    // upwards, which covers the total and discount rows and the lower part of the processing row.
    // The two sets can therefore only be shown in turn.
    m_pOrdrTransferOption1TextField = label("OOS_STORE_PRICE", "m_pOrdrTransferOption1TextField",
                                            {425, 125, 335, 60});
    m_pOrdrTransferOption1TextField->setWordWrap(true);
    m_pOrdrTransferOption1TextField->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The copies field of the updated-price step, which the wizard places in that step.
    m_pUPQtyTextField = new QLineEdit(this);
    m_pUPQtyTextField->setObjectName(QStringLiteral("m_pUPQtyTextField"));
    m_pUPQtyTextField->setReadOnly(true);
    // The field is a child of the dialog but lies in no layout yet, so it would appear in the
    // dialog's top left corner. An explicitly hidden widget does not come up with its parent:
    // whoever places it must also show it.
    m_pUPQtyTextField->hide();

    // No member keeps this label; it can be reached later only through its object name.
    label("IDS_EXPORT_FILE_TYPE", "m_pExportFileTypeLabel", {10, 40, 100, 19});
    m_pExportFileTypeButton = new QComboBox;
    place(m_pExportFileTypeButton, "m_pExportFileTypeButton", {110, 38, 200, 24});

    // The page export started from this step, shown over the export settings while it runs.
    m_pFinalExportView1 = new QWidget;
    place(m_pFinalExportView1, "m_pFinalExportView1", {10, 70, 760, 40});
    auto* exporting = new QLabel(localizedText("IDS_EXPORTING_PAGES"), m_pFinalExportView1);
    exporting->setObjectName(QStringLiteral("m_pFinalExportLabel"));
    // Inside this small view the positions are plain Qt ones, counted from its top left corner,
    // not Mac frames. The label's 200 and the path field's 560 add up to the view's width of 760.
    exporting->setGeometry(0, 0, 200, 19);
    m_pCOSExportPathTextField = new QLineEdit(m_pFinalExportView1);
    m_pCOSExportPathTextField->setObjectName(QStringLiteral("m_pCOSExportPathTextField"));
    m_pCOSExportPathTextField->setReadOnly(true);
    m_pCOSExportPathTextField->setGeometry(200, 0, 560, 22);
    // Hiding the container hides the label and the path field with it, so one call on the view
    // switches all three.
    m_pFinalExportView1->hide();

    // No option until the file names some.
    installOptionMatrix();
    m_pOrdrOption4CDLable->hide();
    m_pOrdrOption4InternateLable->hide();
    // This call and installOptionMatrix() run while buildWindow() is still waiting for this step's
    // return value. At that moment it has not yet set m_pPageVerificationView, the controls of the
    // later steps or the buttons, so neither method may count on them during this first call.
    reArrangeOrderTransferView();
    return view;
}

// The rows appear in the order of the calls, so moving a line moves the field on the screen. The
// text fields and the two lists are left empty here.
QWidget* QUBMacDlgExportController::buildAddressStep()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("m_pAddrVerificationView"));
    auto* form = new QFormLayout(view);
    m_pSalutationTextField = addFormField(form, "OOS_SALUTATION", "m_pSalutationTextField");
    m_pFirstNameTextField = addFormField(form, "OOS_FIRST_NAME", "m_pFirstNameTextField");
    m_pLastNameTextField = addFormField(form, "OOS_LAST_NAME", "m_pLastNameTextField");
    m_pCompanyNameTextField = addFormField(form, "OOS_COMPANY", "m_pCompanyNameTextField");
    m_pPhoneNoTextField = addFormField(form, "OOS_PHONE", "m_pPhoneNoTextField");
    m_pEmailIDTextField = addFormField(form, "OOS_EMAIL", "m_pEmailIDTextField");
    m_pStreetTextField = addFormField(form, "OOS_STREET", "m_pStreetTextField");
    m_pAddressLine2TextField = addFormField(form, "OOS_ADDRESS_LINE2", "m_pAddressLine2TextField");
    m_pZipTextField = addFormField(form, "OOS_ZIP", "m_pZipTextField");
    m_pCityTextField = addFormField(form, "OOS_CITY", "m_pCityTextField");
    // The two lists are added by hand because addFormField() can only make line edits.
    m_pLandPopUpButton = new QComboBox;
    m_pLandPopUpButton->setObjectName(QStringLiteral("m_pLandPopUpButton"));
    form->addRow(localizedText("OOS_COUNTRY"), m_pLandPopUpButton);
    m_pLanguagePopUpButton = new QComboBox;
    m_pLanguagePopUpButton->setObjectName(QStringLiteral("m_pLanguagePopUpButton"));
    form->addRow(localizedText("OOS_LANGUAGE"), m_pLanguagePopUpButton);
    return view;
}

// Builds the drive and speed lists, the local copy option, the folder row and the coupon field as
// rows of one form. The lists get no entries here.
QWidget* QUBMacDlgExportController::buildDiscStep()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("m_pCdDvdView"));
    auto* form = new QFormLayout(view);
    m_pDeviceNamePopUpButton = new QComboBox;
    m_pDeviceNamePopUpButton->setObjectName(QStringLiteral("m_pDeviceNamePopUpButton"));
    form->addRow(localizedText("OOS_DRIVE"), m_pDeviceNamePopUpButton);
    m_pSpeedPopUpButton = new QComboBox;
    m_pSpeedPopUpButton->setObjectName(QStringLiteral("m_pSpeedPopUpButton"));
    form->addRow(localizedText("OOS_SPEED"), m_pSpeedPopUpButton);
    m_pLocalBackupCheckButton = new QCheckBox(localizedText("OOS_LOCAL_COPY"));
    m_pLocalBackupCheckButton->setObjectName(QStringLiteral("m_pLocalBackupCheckButton"));
    // Without a label argument the check box spans both columns of the form; its own text serves
    // as the label.
    form->addRow(m_pLocalBackupCheckButton);
    // This row's layout has no widget of its own while it is filled. Only when form->addRow()
    // takes it in do the path field and the button become children of the view.
    auto* path = new QHBoxLayout;
    m_pViewerPathTextField = new QLineEdit;
    m_pViewerPathTextField->setObjectName(QStringLiteral("m_pViewerPathTextField"));
    // The folder is chosen with the button beside it, never typed: the field is drawn as the
    // text it is, without the frame and white of a field that takes typing.
    m_pViewerPathTextField->setReadOnly(true);
    m_pViewerPathTextField->setFocusPolicy(Qt::NoFocus);
    m_pViewerPathTextField->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    m_pViewerPathButton = stepButton("IDS_BROWSE", "m_pViewerPathButton");
    path->addWidget(m_pViewerPathTextField);
    path->addWidget(m_pViewerPathButton);
    // The label is made by hand instead of by addRow(), which would not return it, so that the
    // member can keep hold of it.
    m_pViewerPathTextFieldLable = new QLabel(localizedText("OOS_EXPORT_FOLDER"));
    m_pViewerPathTextFieldLable->setObjectName(QStringLiteral("m_pViewerPathTextFieldLable"));
    form->addRow(m_pViewerPathTextFieldLable, path);
    m_pOfflineCouponTextField = addFormField(form, "OOS_COUPON", "m_pOfflineCouponTextField");
    return view;
}

// Builds a line of marks for the stages on top and, below it, two pairs of a text and a bar, one
// for the page and one for the total.
QWidget* QUBMacDlgExportController::buildStatusStep()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("m_pStatusView"));
    auto* layout = new QVBoxLayout(view);
    auto* arrows = new QHBoxLayout;
    m_pExportProgressArrow = new QLabel(QStringLiteral("\u25B6 ")
                                        + localizedText("OOS_STATUS_EXPORT"));
    m_pExportProgressArrow->setObjectName(QStringLiteral("m_pExportProgressArrow"));
    m_pExportCompletedTickMark = new QLabel(QStringLiteral("\u2714"));
    m_pExportCompletedTickMark->setObjectName(QStringLiteral("m_pExportCompletedTickMark"));
    m_pISOProgressArrow = new QLabel(QStringLiteral("\u25B6 ") + localizedText("OOS_STATUS_DISC"));
    m_pISOProgressArrow->setObjectName(QStringLiteral("m_pISOProgressArrow"));
    // A hidden widget takes no room in a layout, so the row closes up until this mark is shown.
    m_pISOProgressArrow->hide();
    arrows->addWidget(m_pExportProgressArrow);
    arrows->addWidget(m_pExportCompletedTickMark);
    arrows->addWidget(m_pISOProgressArrow);
    arrows->addStretch();
    layout->addLayout(arrows);
    m_pPageProgressText = new QLabel;
    m_pPageProgressText->setObjectName(QStringLiteral("m_pPageProgressText"));
    m_pPageProgressBar = new QProgressBar;
    m_pPageProgressBar->setObjectName(QStringLiteral("m_pPageProgressBar"));
    // The bars draw no percentage of their own; the label above each one is there for the words.
    m_pPageProgressBar->setTextVisible(false);
    m_pTotalProgressText = new QLabel;
    m_pTotalProgressText->setObjectName(QStringLiteral("m_pTotalProgressText"));
    m_pTotalProgressBar = new QProgressBar;
    m_pTotalProgressBar->setObjectName(QStringLiteral("m_pTotalProgressBar"));
    m_pTotalProgressBar->setTextVisible(false);
    // The list's type is spelled out because it mixes labels and progress bars: from pointers of
    // different classes the compiler cannot deduce a common element type. The loops over buttons
    // alone do without it.
    for (QWidget* w : std::initializer_list<QWidget*>{m_pPageProgressText, m_pPageProgressBar,
                                                      m_pTotalProgressText, m_pTotalProgressBar})
        layout->addWidget(w);
    layout->addStretch();
    return view;
}

QWidget* QUBMacDlgExportController::buildOrderingStep()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("m_pOrderingView"));
    auto* layout = new QVBoxLayout(view);
    // Created first but added to the layout after the browser, so the text stands below it.
    m_pOrderingText = new QLabel;
    m_pOrderingText->setObjectName(QStringLiteral("m_pOrderingText"));
    m_pOrderingText->setWordWrap(true);
    m_pOrderWebView = new QTextBrowser;
    m_pOrderWebView->setObjectName(QStringLiteral("m_pOrderWebView"));
    // Its links lead to web pages: the desktop's browser opens them.
    m_pOrderWebView->setOpenExternalLinks(true);
    m_pOrderWebView->setMinimumHeight(160);
    // With stretch factor 1 against the label's 0, the browser takes the spare height, and its
    // minimum keeps it usable when there is little.
    layout->addWidget(m_pOrderWebView, 1);
    layout->addWidget(m_pOrderingText);
    return view;
}

// Puts the five steps one below the other in a single layout, with the row of buttons underneath.
// None of the steps is hidden here. It must run only once per dialog: Qt refuses a second layout
// on the same widget, and a second run would replace the member pointers with new controls.
void QUBMacDlgExportController::buildWindow()
{
    auto* layout = new QVBoxLayout(this);
    m_pPageVerificationView = buildPageStep();
    m_pAddrVerificationView = buildAddressStep();
    m_pCdDvdView = buildDiscStep();
    m_pStatusView = buildStatusStep();
    m_pOrderingView = buildOrderingStep();
    // The position in this list is the step's index: 0 page, 1 address, 2 disc, 3 status, 4
    // ordering. The loop below adds them to the layout in the same order.
    m_steps = {m_pPageVerificationView, m_pAddrVerificationView, m_pCdDvdView, m_pStatusView,
               m_pOrderingView};
    for (QWidget* step : m_steps)
        layout->addWidget(step);
    // The stretch takes up height a step leaves free and so pushes the buttons towards the lower
    // edge.
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    m_pStartExportButton = stepButton("IDS_START", "m_pStartExportButton");
    m_pStopExportButton = stepButton("IDS_STOP", "m_pStopExportButton");
    m_pViewerButton = stepButton("OOS_VIEWER", "m_pViewerButton");
    m_pCancelButton = stepButton("Cancel", "m_pCancelButton");
    m_pBackButton = stepButton("IDS_BACK", "m_pBackButton");
    m_pNextButton = stepButton("IDS_NEXT", "m_pNextButton");
    m_pOkButton = stepButton("OK", "m_pOkButton");
    for (QPushButton* b : {m_pStartExportButton, m_pStopExportButton, m_pViewerButton})
        buttons->addWidget(b);
    // The wizard's status area (its communication progress) goes before the stretch.
    buttons->addStretch();
    // Kept so that widgets can be inserted later. With three buttons ahead of it the stretch is
    // item 3, so inserting at index 3 lands between the viewer button and the stretch; another
    // button on the left would shift that index.
    m_buttonRow = buttons;
    for (QPushButton* b : {m_pCancelButton, m_pBackButton, m_pNextButton, m_pOkButton})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    m_pNextButton->setDefault(true);
    // Return is the default button's key on every step, whichever button has the focus: a step
    // without fields leaves it on Cancel, and Return must not give up the order.
    for (QPushButton* b : {m_pStartExportButton, m_pStopExportButton, m_pViewerButton,
                           m_pCancelButton, m_pBackButton})
        b->setAutoDefault(false);
    // Hidden on the final step, it keeps its room: the viewer button beside it stays in place.
    QSizePolicy startPolicy = m_pStartExportButton->sizePolicy();
    startPolicy.setRetainSizeWhenHidden(true);
    // sizePolicy() returned a copy, so the change counts only once it is set back.
    m_pStartExportButton->setSizePolicy(startPolicy);
}
