/*
 * Builds the big template form: a framed, titled window with a button that leads back to the small
 * gallery. A helper makes the shell, and the constructor records the window with the host and then
 * puts the button into the shell's frame, which it finds by object name. A click runs the callback
 * given at construction.
 */
#include "app/windows/PlaceholderPanels.h"

#include "app/DesignerWindows.h"
#include "app/windows/QUBNoTiltlebarWindow.h"

#include "platform/Strings.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The big forms' width.
constexpr int kBigFormWidth = 560;

// The caller owns the returned window, and the window owns the frame, title and layouts as their
// Qt parent. The object name "content" is how callers reach the frame, so it must not change
// alone.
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

// ---- Big template ----

PlaceholderBigTemplate::PlaceholderBigTemplate(app::PlaceholderHost host, QWidget* backdrop,
                                               std::function<void()> backToSmall)
    : m_host(std::move(host))
    , m_window(makeWindow(backdrop, "QUBBigTemplate", "IDS_PANEL_BIG_TEMPLATES",
                          QSize(kBigFormWidth, 500)))
{
    // The host gets a plain pointer, while m_window keeps the window itself.
    m_host.windows.bigTemplate = m_window.get();
    auto* back = new QPushButton(platform::Strings::localized(QStringLiteral("IDS_GALLERY_BACK")),
                                 m_window.get());
    back->setObjectName(QStringLiteral("otl_BTN_SMALLTEMPLATEGALLERY"));
    back->setFocusPolicy(Qt::NoFocus);
    // The cast relies on makeWindow giving the frame a QVBoxLayout. Adding the button also makes
    // the frame its parent.
    static_cast<QVBoxLayout*>(m_window->findChild<QFrame*>(QStringLiteral("content"))->layout())
        ->addWidget(back, 0, Qt::AlignHCenter);
    // The callback is moved into the connection and must not be empty, as calling an empty
    // std::function throws.
    QObject::connect(back, &QPushButton::clicked, back,
                     [backToSmall = std::move(backToSmall)] { backToSmall(); });
}

PlaceholderBigTemplate::~PlaceholderBigTemplate() = default;

QWidget* PlaceholderBigTemplate::window()
{
    return m_window.get();
}
