#include "app/windows/PlaceholderPanels.h"

#include "app/DesignerWindows.h"
#include "app/windows/QUBNoTiltlebarWindow.h"

#include "panels/effects/QUBColorBalanceBoxController.h"
#include "platform/Strings.h"
#include "platform/WindowFrame.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The panels' sizes: the gallery strip's height, the template column's width, the big forms'
// widths and the storyboard strip's height.
constexpr int kGalleryHeight = 150;
constexpr int kTemplateWidth = 210;
constexpr int kBigFormWidth = 560;
constexpr int kStoryboardHeight = 110;

std::unique_ptr<QUBNoTiltlebarWindow> makeWindow(QWidget* backdrop, const char* name,
                                                 const char* titleKey, QSize size)
{
    auto window = std::make_unique<QUBNoTiltlebarWindow>(backdrop);
    window->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(2, 2, 2, 2);
    auto* frame = new QFrame(window.get());
    frame->setObjectName(QStringLiteral("content"));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    layout->addWidget(frame);
    auto* inner = new QVBoxLayout(frame);
    auto* title = new QLabel(platform::Strings::localized(QString::fromLatin1(titleKey)), frame);
    title->setObjectName(QStringLiteral("title"));
    title->setAlignment(Qt::AlignCenter);
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, QColor(70, 70, 70));
    title->setPalette(palette);
    inner->addWidget(title);
    window->resize(size);
    return window;
}

} // namespace

// ---- Gallery ----

PlaceholderGalleryPanel::PlaceholderGalleryPanel(app::PlaceholderHost host, QWidget* backdrop)
    : m_host(std::move(host))
    , m_small(makeWindow(backdrop, "QUBGallery", "IDS_PANEL_GALLERY", QSize(1024, kGalleryHeight)))
    , m_big(
          makeWindow(backdrop, "QUBBigGallery", "IDS_PANEL_BIG_GALLERY", QSize(kBigFormWidth, 600)))
{
    m_host.windows.gallery = m_small.get();
    m_host.windows.bigGallery = m_big.get();
    // The effects toggle of the gallery, at the right end of the strip.
    m_effectsToggle = new QPushButton(platform::Strings::localized(QStringLiteral("Effects")),
                                      m_small.get());
    m_effectsToggle->setObjectName(QStringLiteral("btmParentButtonEffectsToggle"));
    m_effectsToggle->setCheckable(true);
    m_effectsToggle->setFocusPolicy(Qt::NoFocus);
    m_cropButton = new QPushButton(platform::Strings::localized(QStringLiteral("Crop")),
                                   m_small.get());
    m_cropButton->setObjectName(QStringLiteral("m_BTMPARENT_BTN_CROP"));
    m_cropButton->setCheckable(true);
    m_cropButton->setFocusPolicy(Qt::NoFocus);
    m_cropButton->setToolTip(platform::Strings::localized(QStringLiteral("IDS_GALLERY_CROP")));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_cropButton);
    row->addWidget(m_effectsToggle);
    static_cast<QVBoxLayout*>(m_small->findChild<QFrame*>(QStringLiteral("content"))->layout())
        ->addLayout(row);
    QObject::connect(m_effectsToggle, &QPushButton::toggled, m_effectsToggle,
                     [this](bool on) { effectsToggled(on); });
    QObject::connect(m_cropButton, &QPushButton::clicked, m_cropButton, [this] { btnCropClk(); });

    m_colorBox = makeWindow(backdrop, "QUBColorBalance", "IDS_COLOR_BALANCE", QSize(300, 300));
    auto* content = m_colorBox->findChild<QFrame*>(QStringLiteral("content"));
    m_colorBalance = new QUBColorBalanceBoxController(content);
    content->layout()->addWidget(m_colorBalance);
    m_colorBalance->setControls(false);
    m_colorBox->resize(m_colorBox->sizeHint());
}

PlaceholderGalleryPanel::~PlaceholderGalleryPanel() = default;

void PlaceholderGalleryPanel::showColorBox()
{
    platform::WindowFrame::orderFront(m_colorBox.get());
}

void PlaceholderGalleryPanel::setColorBalanceObject(CPaintObj* object)
{
    if (!object) {
        m_colorBalance->setInitialValues();
        m_colorBalance->setControls(false);
        return;
    }
    m_colorBalance->setControls(true);
    m_colorBalance->setValue(object);
}

void PlaceholderGalleryPanel::show()
{
    platform::WindowFrame::orderFront(m_host.panels.m_nViewMode == 1 ? m_big.get() : m_small.get());
}

void PlaceholderGalleryPanel::onShowBigGallery()
{
    m_host.panels.m_nViewMode = 1;
    m_host.panels.m_bIsBigGalleryVisible = true;
    m_host.panels.m_bIsGalleryVisible = false;
    platform::WindowFrame::orderOut(m_small.get());
    m_host.rearrange();
}

void PlaceholderGalleryPanel::onShowSmallGallery()
{
    m_host.panels.m_nViewMode = 0;
    m_host.panels.m_bIsBigGalleryVisible = false;
    m_host.panels.m_bIsGalleryVisible = true;
    platform::WindowFrame::orderOut(m_big.get());
    m_host.rearrange();
}

namespace {

QPushButton* buttonOf(const QString& outlet, std::initializer_list<QPushButton*> buttons)
{
    for (QPushButton* button : buttons) {
        if (button->objectName() == outlet)
            return button;
    }
    return nullptr;
}

} // namespace

void PlaceholderGalleryPanel::pressButton(const QString& outlet)
{
    if (QPushButton* button = buttonOf(outlet, {m_effectsToggle, m_cropButton}))
        button->click();
}

int PlaceholderGalleryPanel::buttonState(const QString& outlet) const
{
    const QPushButton* button = buttonOf(outlet, {m_effectsToggle, m_cropButton});
    return button && button->isChecked() ? 1 : 0;
}

void PlaceholderGalleryPanel::setButtonState(const QString& outlet, int state)
{
    QPushButton* button = buttonOf(outlet, {m_effectsToggle, m_cropButton});
    if (!button)
        return;
    const QSignalBlocker quiet(button);
    button->setChecked(state != 0);
}

bool PlaceholderGalleryPanel::buttonEnabled(const QString& outlet) const
{
    const QPushButton* button = buttonOf(outlet, {m_effectsToggle, m_cropButton});
    return button && button->isEnabled();
}

void PlaceholderGalleryPanel::setCropButtonState(bool bigGallery, bool on)
{
    // The stand-in has one crop button, for both forms.
    (void)bigGallery;
    setCropOn(on);
}

void PlaceholderGalleryPanel::clickCropButton()
{
    m_cropButton->click();
}

void PlaceholderGalleryPanel::setCropOn(bool on)
{
    const QSignalBlocker quiet(m_cropButton);
    m_cropButton->setChecked(on);
}

void PlaceholderGalleryPanel::effectsToggled(bool on)
{
    QWidget* effectsBox = m_host.windows.effectsBox;
    m_host.panels.m_bIsEffectsBoxVisible = on;
    if (on)
        platform::WindowFrame::orderFront(effectsBox);
    else
        platform::WindowFrame::orderOut(effectsBox);
}

int PlaceholderGalleryPanel::viewMode() const
{
    return m_host.panels.m_nViewMode;
}

int PlaceholderGalleryPanel::templateGalleryMode() const
{
    return m_host.panels.m_iTmpGallery;
}

// ---- Templates ----

PlaceholderTemplatePanel::PlaceholderTemplatePanel(app::PlaceholderHost host, QWidget* backdrop)
    : m_host(std::move(host))
    , m_small(
          makeWindow(backdrop, "QUBTemplate", "IDS_PANEL_TEMPLATES", QSize(kTemplateWidth, 500)))
    , m_big(makeWindow(backdrop, "QUBBigTemplate", "IDS_PANEL_BIG_TEMPLATES",
                       QSize(kBigFormWidth, 500)))
{
    m_host.windows.templates = m_small.get();
    m_host.windows.bigTemplate = m_big.get();
}

PlaceholderTemplatePanel::~PlaceholderTemplatePanel() = default;

void PlaceholderTemplatePanel::show()
{
    if (m_host.panels.m_bIsTemplateVisible)
        platform::WindowFrame::orderFront(m_small.get());
}

void PlaceholderTemplatePanel::onShowBigTemplate()
{
    m_host.panels.m_bIsBigTemplateVisible = true;
    m_host.panels.m_bIsTemplateVisible = false;
    platform::WindowFrame::orderOut(m_small.get());
    m_host.panels.m_iTmpGallery = 1;
    m_host.rearrange();
}

void PlaceholderTemplatePanel::onShowSmallTemplate()
{
    m_host.panels.m_iTmpGallery = 0;
    m_host.panels.m_bIsBigTemplateVisible = false;
    m_host.panels.m_bIsTemplateVisible = true;
    platform::WindowFrame::orderOut(m_big.get());
    m_host.rearrange();
}

void PlaceholderTemplatePanel::setPanelEnabled(bool enabled)
{
    // The template form in use.
    (m_host.panels.m_iTmpGallery == 1 ? m_big : m_small)->setEnabled(enabled);
}

// ---- Storyboard ----

PlaceholderStoryboardPanel::PlaceholderStoryboardPanel(app::PlaceholderHost host, QWidget* backdrop)
    : m_host(std::move(host))
    , m_window(makeWindow(backdrop, "QUBStoryBoard", "IDS_PANEL_STORYBOARD",
                          QSize(1024, kStoryboardHeight)))
{
    m_host.windows.storyboard = m_window.get();
}

PlaceholderStoryboardPanel::~PlaceholderStoryboardPanel() = default;

void PlaceholderStoryboardPanel::show()
{
    if (m_host.panels.m_bIsStoryboardVisible)
        platform::WindowFrame::orderFront(m_window.get());
}

void PlaceholderStoryboardPanel::setPanelEnabled(bool enabled)
{
    m_window->setEnabled(enabled);
}
