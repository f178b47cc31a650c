// The preview: the picture drawn scaled to the view's size.
#pragma once

#include <QImage>
#include <QWidget>

namespace viewer {

class PreviewView : public QWidget {
    Q_OBJECT
public:
    explicit PreviewView(QWidget* parent = nullptr);
    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};

} // namespace viewer
