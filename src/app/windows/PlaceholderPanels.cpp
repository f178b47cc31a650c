#include "app/windows/PlaceholderPanels.h"

#include "app/DesignerWindows.h"
#include "app/windows/QUBNoTiltlebarWindow.h"

#include "platform/Strings.h"
#include "platform/WindowFrame.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The panels' sizes: the template column's width, the big forms' widths and the storyboard
// strip's height.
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

// ---- Big gallery ----

PlaceholderBigGallery::PlaceholderBigGallery(app::PlaceholderHost host, QWidget* backdrop,
                                             std::function<void()> backToSmall)
    : m_host(std::move(host))
    , m_window(
          makeWindow(backdrop, "QUBBigGallery", "IDS_PANEL_BIG_GALLERY", QSize(kBigFormWidth, 600)))
{
    m_host.windows.bigGallery = m_window.get();
    auto* back = new QPushButton(platform::Strings::localized(QStringLiteral("IDS_GALLERY_BACK")),
                                 m_window.get());
    back->setObjectName(QStringLiteral("bigGalleryButtonBack"));
    back->setFocusPolicy(Qt::NoFocus);
    static_cast<QVBoxLayout*>(m_window->findChild<QFrame*>(QStringLiteral("content"))->layout())
        ->addWidget(back, 0, Qt::AlignHCenter);
    QObject::connect(back, &QPushButton::clicked, back,
                     [backToSmall = std::move(backToSmall)] { backToSmall(); });
}

PlaceholderBigGallery::~PlaceholderBigGallery() = default;

QWidget* PlaceholderBigGallery::window()
{
    return m_window.get();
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
