// Stand-ins for the page paint's tests.
#include "PaintFakes.h"

namespace jorv::test::painttest {

namespace {

// One holder serves the whole process: it is created on the first call and then shared by
// PaintDocument, which sets its current document, and by Installed, which hands it out as the
// document controller.
std::shared_ptr<jorv::test::FakeDocuments>& documents()
{
    static auto instance = std::make_shared<jorv::test::FakeDocuments>();
    return instance;
}

} // namespace

PaintDocument::PaintDocument(platform::Size size, int dpi_)
    : FakeUndoPageDocument(size, dpi_)
{
    canvas = std::make_shared<CCanvasData>();
    // Width and height lose their fraction here, while setCanvasSize below gets the size as given.
    canvas->setWidth(int(size.width));
    canvas->setHeight(int(size.height));
    canvas->setDPI(dpi);
    canvas->setCanvasSize(size);
    canvas->setPatternTypeForFill(0);
    canvas->setPatternArgumentForFill(platform::Color::white());
    // The document constructed last becomes the current one.
    documents()->current = this;
}

Installed::Installed()
{
    AppServices::install(controller);
    PageViewHostServices::install(controller);
    AlbumHostServices::install(albumHost);
    PanelServices::installTemplateController(templates);
    PageServices::installDocumentController(documents());
}

// Takes the services back in the reverse order of the constructor by installing null for each.
Installed::~Installed()
{
    PageServices::installDocumentController(nullptr);
    // The holder is static and outlives the test, so its pointer to the test's document is dropped
    // here.
    documents()->current = nullptr;
    PanelServices::installTemplateController(nullptr);
    AlbumHostServices::install(nullptr);
    PageViewHostServices::install(nullptr);
    AppServices::install(nullptr);
}

// Links view and document both ways before the view goes into the scroll view.
PaintWindow::PaintWindow(PaintDocument& document, QSize size, bool rulers)
{
    scroll = std::make_unique<platform::ScrollView>();
    view = new PaintView;
    view->document = &document;
    document.shownView = view;
    scroll->setDocumentView(view);
    auto* horizontal = new QUBRuler(QUBRuler::Horizontal);
    auto* vertical = new QUBRuler(QUBRuler::Vertical);
    scroll->setRulers(horizontal, vertical);
    scroll->setRulerThickness(QUBRuler::kRuleThickness, QUBRuler::kRuleThickness);
    scroll->setRulersVisible(rulers);
    scroll->resize(size);
    scroll->show();
    // Given last, when the scroll view already has its rulers and its final size.
    view->setDocumentSize(document.getCanvasSize());
}

// Fills a bitmap of 8 bits in each of 4 samples, 32 bits per pixel. The alpha of the colour is
// ignored: each pixel is written opaque.
std::unique_ptr<QUBMacCMBitmap> solidBitmap(int width, int height, QColor color)
{
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 4, true,
                                                       4 * width, 32);
    for (int y = 0; y < height; ++y) {
        // The row start comes from the bitmap's own row length, so padding at the end of a row
        // would do no harm.
        std::uint8_t* px = bitmap->bitmapData() + y * bitmap->bytesPerRow();
        for (int x = 0; x < width; ++x, px += 4) {
            px[0] = std::uint8_t(color.red());
            px[1] = std::uint8_t(color.green());
            px[2] = std::uint8_t(color.blue());
            px[3] = 255;
        }
    }
    return bitmap;
}

std::shared_ptr<CPaintPhoto> makePhoto(const platform::Rect& rect,
                                       std::unique_ptr<QUBMacCMBitmap> bitmap, const QString& path,
                                       int kind)
{
    auto photo = std::make_shared<CPaintPhoto>(rect);
    photo->setPhotoFileName(path);
    photo->m_nPaintImg = kind;
    photo->setBmpImage(std::move(bitmap));
    // Cleared after the setters, so the photo starts out unchanged whatever they did to the flag.
    photo->m_bValueChanged = false;
    return photo;
}

// The image must be the view's picture at one pixel per widget unit. Fractions are cut off, and a
// point outside the image gives an invalid colour.
QColor pixelAtPage(const QImage& image, const QUBZoomView& view, const platform::Point& page)
{
    const platform::Point w = view.toWidget(page);
    return image.pixelColor(int(w.x), int(w.y));
}

} // namespace jorv::test::painttest
