// The full-screen player of a bundle's pictures.
#include "SlideShow/SlideShowPlayer.h"

#include "SlideShow/MediaBackend.h"
#include "SlideShow/SlideShowItems.h"

#include "platform/Alert.h"

#include <QAudioOutput>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMediaPlayer>
#include <QPainter>
#include <QScreen>
#include <QUrl>

namespace slideshow {

// An unreadable archive, one without slides and one whose pictures all fail to decode end in the
// same alert. The count is taken from the built player because its constructor drops pictures that
// do not decode.
std::unique_ptr<SlideShowPlayer> SlideShowPlayer::forBundle(const QString& bundlePath)
{
    const std::optional<QByteArray> archive = readBundleArchive(bundlePath);
    const std::optional<BundleSlides> slides = archive ? readBundleSlides(*archive) : std::nullopt;
    auto player = slides ? std::make_unique<SlideShowPlayer>(*slides) : nullptr;
    if (!player || player->slideCount() == 0) {
        platform::Alert::error(QStringLiteral("IDS_SS_READING_ERR")).run();
        return nullptr;
    }
    return player;
}

// Blocks in a local event loop until the player reports finished. The player is destroyed on
// return, after its close event has ended, and not from inside it.
bool SlideShowPlayer::play(const QString& bundlePath)
{
    const auto player = forBundle(bundlePath);
    if (!player)
        return false;
    QEventLoop loop;
    // Connected before start, so that no finished signal can be missed and leave the loop running.
    connect(player.get(), &SlideShowPlayer::finished, &loop, &QEventLoop::quit);
    player->start();
    loop.exec();
    return true;
}

SlideShowPlayer::SlideShowPlayer(const BundleSlides& slides, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("SlideShowPlayer"));
    // paintEvent fills the whole window itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::BlankCursor);
    for (const QByteArray& bytes : slides.pictures) {
        QImage picture;
        // A picture that does not decode is skipped rather than shown as a black slide.
        if (picture.loadFromData(bytes))
            m_slides.push_back(std::move(picture));
    }
    m_clock.setInterval(kSecondsPerSlide * 1000);
    connect(&m_clock, &QTimer::timeout, this, &SlideShowPlayer::next);
    // The pictures play without sound where there is no sound output.
    if (!slides.audio.isEmpty() && canPlaySound() && m_soundFile.open()) {
        // The media player opens the file by its name, so the bytes must be flushed before
        // setSource. m_soundFile is declared before m_sound and therefore outlives it; the
        // temporary file is removed only after the media player is gone.
        m_soundFile.write(slides.audio);
        m_soundFile.flush();
        m_sound = std::make_unique<QMediaPlayer>();
        m_output = new QAudioOutput(this);
        m_sound->setAudioOutput(m_output);
        m_sound->setSource(QUrl::fromLocalFile(m_soundFile.fileName()));
    }
}

// Covers a player that is destroyed without having been closed.
SlideShowPlayer::~SlideShowPlayer()
{
    if (m_sound)
        m_sound->stop();
}

void SlideShowPlayer::start()
{
    m_current = 0;
    // The whole screen even where no window manager honours the full-screen state.
    if (QScreen* where = QGuiApplication::primaryScreen())
        setGeometry(where->geometry());
    showFullScreen();
    activateWindow();
    setFocus();
    // Esc ends the show wherever the pointer is.
    grabKeyboard();
    m_clock.start();
    if (m_sound)
        m_sound->play();
}

// Runs on each tick of the clock. With 3 slides the ticks at 5 and 10 seconds move on and the one
// at 15 closes the window, so the last picture gets its full time too.
void SlideShowPlayer::next()
{
    if (m_current + 1 >= slideCount()) {
        close();
        return;
    }
    ++m_current;
    update();
}

void SlideShowPlayer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // With no slides the window just stays black.
    if (m_current >= slideCount())
        return;
    const QImage& picture = m_slides[std::size_t(m_current)];
    // Scales the picture up or down to the largest size that fits and centres it: 1600 x 1200 on a
    // 1920 x 1080 window becomes 1440 x 1080 with 240 black pixels on each side.
    const QSize fitted = picture.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                       fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
}

void SlideShowPlayer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void SlideShowPlayer::mousePressEvent(QMouseEvent*)
{
    close();
}

// Esc, a click and the last tick all come through here. The keyboard grabbed in start must be
// released, or other windows would get no keys. finished is emitted last, when clock and sound
// have stopped, and lets play return.
void SlideShowPlayer::closeEvent(QCloseEvent* event)
{
    releaseKeyboard();
    m_clock.stop();
    if (m_sound)
        m_sound->stop();
    event->accept();
    emit finished();
}

} // namespace slideshow
