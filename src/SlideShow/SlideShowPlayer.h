// Our own player of a self-running bundle: a full-screen window that shows the pictures of the
// bundle's "SS_Resource.pss" (first page, the page frames, last page) for five seconds each with
// the bundle's sound when it can be decoded. Esc, a click or the end of the last picture closes
// it. Only the archive's pictures and sound are read; nothing in a bundle is ever run.
#pragma once

#include "SlideShow/InfoRecord.h"

#include <QImage>
#include <QTemporaryFile>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

class QAudioOutput;
class QMediaPlayer;

namespace slideshow {

class SlideShowPlayer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSecondsPerSlide = 5;

    // The player of a bundle folder; null (after the "IDS_SS_READING_ERR" alert) when its archive
    // cannot be read or shows nothing.
    static std::unique_ptr<SlideShowPlayer> forBundle(const QString& bundlePath);
    // Plays the bundle and returns when the player closed; false when it could not be read.
    static bool play(const QString& bundlePath);
    explicit SlideShowPlayer(const BundleSlides& slides, QWidget* parent = nullptr);
    ~SlideShowPlayer() override;

    // Shows the window full screen with the first picture and starts the clock and the sound.
    void start();
    int slideCount() const { return int(m_slides.size()); }
    int currentSlide() const { return m_current; }

signals:
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void next();

    std::vector<QImage> m_slides;
    int m_current = 0;
    QTimer m_clock;
    QTemporaryFile m_soundFile;
    std::unique_ptr<QMediaPlayer> m_sound;
    QAudioOutput* m_output = nullptr;
};

} // namespace slideshow
