// The export dialog's window: the five steps, the progress controls and the buttons.
#include "export/QUBMacDlgExportController.h"

#include "platform/Strings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using platform::Strings;

QString localizedText(const char* key)
{
    return Strings::localized(QString::fromLatin1(key));
}

QLineEdit* addFormField(QFormLayout* form, const char* labelKey, const char* name)
{
    auto* field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    form->addRow(localizedText(labelKey), field);
    return field;
}

QPushButton* stepButton(const char* key, const char* name)
{
    auto* b = new QPushButton(localizedText(key));
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

QWidget* QUBMacDlgExportController::buildPageStep()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("m_pPageVerificationView"));
    auto* form = new QFormLayout(view);
    m_pAlbumTypeTextField = new QLabel;
    m_pAlbumTypeTextField->setObjectName(QStringLiteral("m_pAlbumTypeTextField"));
    form->addRow(localizedText("IDS_EXPORT_ALBUM_TYPE"), m_pAlbumTypeTextField);
    m_pCoverstyleTextField = new QLabel;
    m_pCoverstyleTextField->setObjectName(QStringLiteral("m_pCoverstyleTextField"));
    form->addRow(localizedText("IDS_EXPORT_COVER_STYLE"), m_pCoverstyleTextField);
    auto* copies = new QHBoxLayout;
    m_pNoOfCopiesTextField = new QLineEdit;
    m_pNoOfCopiesTextField->setObjectName(QStringLiteral("m_pNoOfCopiesTextField"));
    m_pDecrQtyBtn = stepButton("-", "m_pDecrQtyBtn");
    m_pIncrQtyBtn = stepButton("+", "m_pIncrQtyBtn");
    copies->addWidget(m_pNoOfCopiesTextField);
    copies->addWidget(m_pDecrQtyBtn);
    copies->addWidget(m_pIncrQtyBtn);
    form->addRow(localizedText("IDS_EXPORT_NO_OF_COPIES"), copies);
    m_pRdoBtnOrderOption = new QButtonGroup(view);
    auto* options = new QVBoxLayout;
    static const char* const kOptionKeys[] = {"OOS_ORDER_OPTION_1", "OOS_ORDER_OPTION_2",
                                              "OOS_ORDER_OPTION_3", "OOS_ORDER_OPTION_4"};
    for (int option = 1; option <= 4; ++option) {
        auto* radio = new QRadioButton(localizedText(kOptionKeys[option - 1]));
        radio->setObjectName(QStringLiteral("m_pRdoBtnOrderOption%1").arg(option));
        radio->setEnabled(false);
        m_pRdoBtnOrderOption->addButton(radio, option);
        options->addWidget(radio);
    }
    form->addRow(localizedText("OOS_ORDER_OPTIONS"), options);
    auto* fileType = new QHBoxLayout;
    m_pExportFileTypeButton = new QComboBox;
    m_pExportFileTypeButton->setObjectName(QStringLiteral("m_pExportFileTypeButton"));
    fileType->addWidget(m_pExportFileTypeButton);
    form->addRow(localizedText("IDS_EXPORT_FILE_TYPE"), fileType);
    return view;
}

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
    m_pLandPopUpButton = new QComboBox;
    m_pLandPopUpButton->setObjectName(QStringLiteral("m_pLandPopUpButton"));
    form->addRow(localizedText("OOS_COUNTRY"), m_pLandPopUpButton);
    m_pLanguagePopUpButton = new QComboBox;
    m_pLanguagePopUpButton->setObjectName(QStringLiteral("m_pLanguagePopUpButton"));
    form->addRow(localizedText("OOS_LANGUAGE"), m_pLanguagePopUpButton);
    return view;
}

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
    form->addRow(m_pLocalBackupCheckButton);
    auto* path = new QHBoxLayout;
    m_pViewerPathTextField = new QLineEdit;
    m_pViewerPathTextField->setObjectName(QStringLiteral("m_pViewerPathTextField"));
    m_pViewerPathTextField->setReadOnly(true);
    m_pViewerPathButton = stepButton("IDS_BROWSE", "m_pViewerPathButton");
    path->addWidget(m_pViewerPathTextField);
    path->addWidget(m_pViewerPathButton);
    form->addRow(localizedText("OOS_EXPORT_FOLDER"), path);
    m_pOfflineCouponTextField = addFormField(form, "OOS_COUPON", "m_pOfflineCouponTextField");
    return view;
}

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
    m_pPageProgressBar->setTextVisible(false);
    m_pTotalProgressText = new QLabel;
    m_pTotalProgressText->setObjectName(QStringLiteral("m_pTotalProgressText"));
    m_pTotalProgressBar = new QProgressBar;
    m_pTotalProgressBar->setObjectName(QStringLiteral("m_pTotalProgressBar"));
    m_pTotalProgressBar->setTextVisible(false);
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
    m_pOrderingText = new QLabel;
    m_pOrderingText->setObjectName(QStringLiteral("m_pOrderingText"));
    m_pOrderingText->setWordWrap(true);
    layout->addWidget(m_pOrderingText);
    layout->addStretch();
    return view;
}

void QUBMacDlgExportController::buildWindow()
{
    auto* layout = new QVBoxLayout(this);
    m_pPageVerificationView = buildPageStep();
    m_pAddrVerificationView = buildAddressStep();
    m_pCdDvdView = buildDiscStep();
    m_pStatusView = buildStatusStep();
    m_pOrderingView = buildOrderingStep();
    m_steps = {m_pPageVerificationView, m_pAddrVerificationView, m_pCdDvdView, m_pStatusView,
               m_pOrderingView};
    for (QWidget* step : m_steps)
        layout->addWidget(step);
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
    buttons->addStretch();
    for (QPushButton* b : {m_pCancelButton, m_pBackButton, m_pNextButton, m_pOkButton})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    m_pNextButton->setDefault(true);
    m_pStartExportButton->setAutoDefault(false);
}
