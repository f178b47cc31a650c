// One side of the photo window (the photo as loaded, or the corrected one): the picture scaled
// at paint time to the pane's size, which the side's zoom sets.
#pragma once

#include "editor/ShownPicture.h"

#include <QWidget>

#include <memory>

namespace editor {

class PicturePane : public QWidget {
    Q_OBJECT
public:
    explicit PicturePane(QWidget* parent = nullptr);

    void setPicture(std::shared_ptr<const ShownPicture> picture);
    const ShownPicture* picture() const { return m_picture.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const ShownPicture> m_picture;
};

} // namespace editor
