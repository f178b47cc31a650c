// The fill-effect dialog: the user picks a solid colour, a two-colour gradient in one of six
// directions, or a texture from the texture categories. The caller sets the object kind, title,
// default slot, hide flag and primes the record, runs the dialog modally and reads the result and
// the record afterwards; Apply also stores the fill as the kind's previous fill.
#pragma once

#include "panels/dialogs/ClrPicker.h"
#include "panels/dialogs/FillDialogServices.h"

#include "platform/Color.h"

#include <QDialog>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <memory>
#include <vector>

class ColorWell;
class PreviewView;
class QColorDialog;
class QComboBox;
class QUBuBitmapButton;
class QPushButton;
class Stepper;
class TextField;

namespace thumbctrl {
class QUBThumbListCtrl;
}

class QUBMacColorPicker : public QDialog {
    Q_OBJECT
public:
    // The values after creation; the window's controls are made but set up only by runModal.
    explicit QUBMacColorPicker(QWidget* parent = nullptr);
    // Stops the texture list's scan, then rewrites its cache index; stops observing the colour
    // panel and the list.
    ~QUBMacColorPicker() override;

    // Sets the window up (awakeFromNib, once) and runs it modally; answers iResult.
    int runModal();
    void awakeFromNib();
    // The values after creation again.
    void reset();

    // ---- Actions of the window ----
    void solidButtonClick() { onTypeOfBG(1); }
    void gradientButtonClick() { onTypeOfBG(2); }
    void texturebuttonClick() { onTypeOfBG(3); }
    // Shows page 1 solid, 2 gradient or 3 texture.
    void onTypeOfBG(int page);
    void applyButtonclick();
    void cancelButtonClick();
    // Asks, then stores the default colour of the slot or the default fill of the kind.
    void setDefaultButtonClick();
    void gradColor1Update();
    void gradColor2Update();
    void solidColorUpdate();
    void redEdited() { channelEdited(0); }
    void greenEdited() { channelEdited(1); }
    void blueEdited() { channelEdited(2); }
    void redSpinControlEdited() { stepperEdited(0); }
    void greenSpinControlEdited() { stepperEdited(1); }
    void blueSpinControlEdited() { stepperEdited(2); }
    void OnSelchangeCmbOptions(int index);
    // 1 hides the gradient and texture buttons, 2 the texture button.
    void hideButtons(int hide);

    // ---- Notification handlers ----
    void OnSelchangeLstcategory();
    // {"INDEX": int, "PATH": string} of the clicked thumbnail.
    void OnThumbClicked(const QVariantMap& info);
    void OnThumbDblClicked(const QVariantMap& info);
    void OnColorPanelClose();

    // The stored texture category of a text or shape fill; invalid for other kinds.
    QVariant GetPreviousSettings() const;
    void SetPreviousSettings();
    // Kept for callers; they do nothing.
    void SetCheck(int) {}
    void setCheck(int) {}
    void UpdateHueNLuma() {}
    void UpdateForSpinColors() {}
    void SetFromStringTable() {}

    // ---- Fields, in the dialog's order ----
    ClrPicker m_dlgPickerData;
    std::int32_t iResult = kResultClosed;
    std::int32_t m_iDefaultColor = 0;
    QString m_szColorPickerTitle;
    float m_nRed = 0.0f;
    float m_nGreen = 0.0f;
    float m_nBlue = 0.0f;
    std::int32_t m_blHide = 0;
    std::int8_t m_bShadowColor = 0;
    std::uint32_t m_nObjectType = kFillBackground;
    platform::Color m_Color = platform::Color::black();
    platform::Color m_darkColor = platform::Color::black();
    thumbctrl::QUBThumbListCtrl* m_ListCtrl = nullptr;
    std::int8_t m_blSetTransparentBg = 0;
    std::int8_t m_blInitDialog = 0;
    std::vector<int> nsMutArr_ListItem;
    std::int32_t nListCount = 0;
    QString szPathName;
    QString m_szFileName;
    std::uint8_t solidGradFlag = 1;
    QColorDialog* solidColorPanel = nullptr;

    // ---- Outlets ----
    QUBuBitmapButton* solidButton = nullptr;
    QUBuBitmapButton* gradientButton = nullptr;
    QUBuBitmapButton* textureButton = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* cancelbutton = nullptr;
    QPushButton* setDefaultButton = nullptr;
    QWidget* solidGradView = nullptr;
    PreviewView* solidGradPreviewView = nullptr;
    QWidget* grad2ColorView = nullptr;
    ColorWell* hiddenColorWell = nullptr;
    ColorWell* gradColor1 = nullptr;
    ColorWell* gradColor2 = nullptr;
    QComboBox* m_CmbTypeOfGradient = nullptr;
    TextField* solidGradRedVal = nullptr;
    TextField* solidGradGreenVal = nullptr;
    TextField* solidGradBlueVal = nullptr;
    Stepper* redSpinControl = nullptr;
    Stepper* greenSpinControl = nullptr;
    Stepper* blueSpinControl = nullptr;
    QWidget* TextureView = nullptr;
    QWidget* TextureCategoryView = nullptr;
    QWidget* TextureThumbNailView = nullptr;

    // The category list of the texture page (the gallery's, or its null object).
    ITextureCategoryList& categoryList() { return *m_categories; }

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildColorControls(QWidget* parent);
    void buildTexturePage();
    void connectActions();
    // Closing in any way: the saved open mode back, the colour panel closed.
    void windowWillClose();
    void setupFieldsAndSteppers();
    void createThumbListCtrl();
    // Clicks and double clicks on the texture list arrive as its matrix's notifications.
    void observeThumbnails();
    // Stops the texture list's folder scan (and empties the list) once its worker has ended.
    void stopTextureScan();
    void showPageControls(int page);
    void afterPageShown();
    void showStartColor();
    void showChannels(const platform::Color& color);
    void channelEdited(int channel);
    void stepperEdited(int channel);
    // The colour of a well changed: fields and steppers show it, slot takes it.
    bool takeWellColor(ColorWell* well, platform::Color& slot);
    void PopulateThumbnails(const QString& folder, const QString& types, int categories);
    void closeColorPanel();
    TextField* field(int channel) const;
    Stepper* stepper(int channel) const;

    std::unique_ptr<ITextureCategoryList> m_categories;
    int m_savedThumbOpenMode = 0;
    bool m_awake = false;
    bool m_closing = false;
};
