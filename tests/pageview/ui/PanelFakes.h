// The page-window environment with the fakes of the panels around a page window that crop mode
// and drops talk to (fakes/PageviewFakes.h): gallery, template panel, storyboard, toolbar, and the
// designer as the photo commands' host; and a picture file of one colour.
#pragma once

#include "PageWindowFakes.h"

#include "fakes/PageviewFakes.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>

#include <memory>

namespace jorv::test::pagewin {

// The page-window environment with these panels installed in place of the plain ones.
struct PanelEnvironment {
    PanelEnvironment()
    {
        PageViewServices::installPhotoHost(designer);
        PanelServices::installTemplateController(templates);
        PageViewServices::installTemplatePanel(templates);
        PageViewServices::installGallery(gallery);
        PageViewServices::installStoryboard(storyboard);
    }
    ~PanelEnvironment() { PanelServices::installTemplateController(nullptr); }
    PanelEnvironment(const PanelEnvironment&) = delete;
    PanelEnvironment& operator=(const PanelEnvironment&) = delete;

    Environment env;
    std::shared_ptr<jorv::test::FakeDesigner> designer = env.designer;
    std::shared_ptr<jorv::test::FakeDesignerToolbar> toolbar = env.toolbar;
    std::shared_ptr<jorv::test::FakeDesignerTemplatePanel> templates
        = std::make_shared<jorv::test::FakeDesignerTemplatePanel>();
    std::shared_ptr<jorv::test::FakeGallery> gallery = std::make_shared<jorv::test::FakeGallery>();
    std::shared_ptr<jorv::test::FakeStoryboard> storyboard
        = std::make_shared<jorv::test::FakeStoryboard>();
};

// A picture file of one colour and size.
inline QString colourPicture(const QString& folder, const QString& name, QColor colour, int width,
                             int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = QDir(folder).filePath(name);
    image.save(path, "PNG");
    return path;
}

} // namespace jorv::test::pagewin
