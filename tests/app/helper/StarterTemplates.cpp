// The shipped page templates: what each one puts onto a page of a new album of its format, placed
// through the page view as the gallery places pictures.
#include "StarterTemplates.h"

#include "effects/records/EffectPropertyIds.h"
#include "effects/services/IFillPattern.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintText.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/geometry/CropGeometry.h"
#include "pageview/view/QUBDrawView.h"

#include "platform/Color.h"

#include <QColor>

#include <utility>

namespace jorv::starter {
namespace {

// The page background's picture is stretched over the page.
constexpr int kStretched = 9022;

const QString kPhotoKind = QStringLiteral("Photo");

platform::Color colourOf(unsigned rgb)
{
    const QColor colour = QColor::fromRgb(rgb);
    return platform::Color(float(colour.redF()), float(colour.greenF()), float(colour.blueF()),
                           1.0f);
}

} // namespace

// Keeps references to the document and the view, so both must outlive this object.
TemplatePage::TemplatePage(QUBDocument& document, QUBDrawView& view, QString programs)
    : m_document(document)
    , m_view(view)
    , m_programs(std::move(programs))
{
}

// Joins with one slash and does not check that the file exists. The relative path must match the
// one the picture is written under, for example "Borders/Classic/Gold.png" in framePictures().
QString TemplatePage::shipped(const QString& relative) const
{
    return m_programs + QLatin1Char('/') + relative;
}

namespace {

// The rectangle at the shares of the canvas, from its top left (the page view's y grows down).
platform::Rect shareOf(const platform::Rect& canvas, double left, double top, double width,
                       double height)
{
    // Adding the canvas origin keeps the shares right when the canvas does not start at 0. On a
    // 300 x 300 canvas at (0, 0), the shares 0.1, 0.09, 0.8, 0.62 give the rectangle (30, 27, 240,
    // 186).
    return platform::Rect(canvas.x() + left * canvas.width(), canvas.y() + top * canvas.height(),
                          width * canvas.width(), height * canvas.height());
}

// The photo shows the largest centred part of its picture in its frame.
void frameAt(CPaintPhoto& photo, const platform::Rect& frame)
{
    photo.setPosition(frame);
    photo.setBaseRect(frame);
    // The crop is worked out from the frame's size and the picture's own size, so the photo must
    // already carry its image info when it gets here.
    photo.setShapeRect(pageview::crop::centredCrop(frame.size, photo.m_structImgInfo.m_nImageSize));
    photo.m_iShape = 1;
    photo.m_blResize = true;
    photo.m_bValueChanged = true;
    photo.setBmpImage(nullptr);
}

} // namespace

// Changes the fill of the document's canvas data and adds no page object, unlike photo() and
// title().
void TemplatePage::background(const QString& picture)
{
    const std::shared_ptr<CCanvasData> canvas = m_document.getCanvasData();
    canvas->setPatternTypeForFill(IFillPattern::kTexture);
    canvas->setPatternArgumentForFill(shipped(picture), kStretched, 0, 0);
    canvas->setShapeModifiedFlag(true);
}

void TemplatePage::photo(double left, double top, double width, double height,
                         const PhotoLook& look)
{
    const platform::Rect frame = shareOf(m_view.getBgRect(m_document), left, top, width, height);
    // The choice compares the real width and height, not the shares: equal shares on a landscape
    // canvas still give a wide frame. A square frame takes H.jpg.
    const QString placeholder = shipped(frame.width() >= frame.height() ? QStringLiteral("H.jpg")
                                                                        : QStringLiteral("V.jpg"));
    const std::shared_ptr<CPaintPhoto> photo = m_view.creatPlacePhoto(placeholder, kPhotoKind);
    // Without a photo this entry is skipped silently; compose carries on with the next object and
    // the caller gets no sign of it.
    if (!photo)
        return;
    frameAt(*photo, frame);
    if (!look.frame.isEmpty())
        photo->setProperty(EffectProperty::FrameFile, shipped(look.frame));
    if (look.shadow) {
        photo->setProperty(EffectProperty::ShadowDepth, 2);
        photo->setProperty(EffectProperty::ShadowSoftness, 60);
        photo->setProperty(EffectProperty::ShadowOpacity, 55);
    }
    // Comes last, once the geometry, frame and shadow are all set.
    photo->notifyOutline();
}

void TemplatePage::title(const QString& text, double centre, double top, float points, unsigned rgb)
{
    // Starts with an empty rectangle, because the size is known only after the text has been
    // measured below.
    auto line = std::make_shared<CPaintText>(platform::Rect(0, 0, 0, 0));
    line->setFontName(QStringLiteral("Arial"));
    line->setFontStyle(QStringLiteral("Regular"));
    line->m_fFontSize = points;
    line->setTextString(text);
    line->setTextAllignment(1);
    line->setPatternTypeForFill(IFillPattern::kSolid);
    line->setPatternArgumentForFill(colourOf(rgb));
    // Font, size and text must be set before these two measurements, which supply the final
    // rectangle.
    const double height = line->maxHeight(&m_view);
    const double width = line->textLen();
    const platform::Rect canvas = m_view.getBgRect(m_document);
    // Half the text width is taken off to centre the line: with a canvas 300 wide, centre 0.5 and
    // text 100 wide, x is 150 - 50 = 100. Nothing limits the width to the canvas.
    line->setPosition(platform::Rect(canvas.x() + centre * canvas.width() - width * 0.5,
                                     canvas.y() + top * canvas.height(), width, height));
    line->setBaseRect(line->getPosition());
    line->m_bValueChanged = true;
    m_document.Add(line, false);
}

// Building the list places nothing: objects appear when a plan's compose is called with a
// TemplatePage. The lambdas capture nothing, so they can be kept and run later.
std::vector<TemplatePlan> templatePlans()
{
    using Look = PhotoLook;
    return {
        {"Square 30 x 30", "One photo and a title", "Square30", "Hard cover", 1,
         [](TemplatePage& page) {
             page.background(QStringLiteral("Backgrounds/Soft colours/Cream.jpg"));
             page.photo(0.1, 0.09, 0.8, 0.62, Look::shadowed());
             page.title(QStringLiteral("Our summer"), 0.5, 0.78, 60.0f, 0x5a4632);
         }},
        {"Square 30 x 30", "Spread of four photos", "Square30", "Hard cover", 2,
         [](TemplatePage& page) {
             page.background(QStringLiteral("Backgrounds/Scenes/Sky.jpg"));
             const Look mat = Look::framed(QStringLiteral("Borders/Classic/WhiteMat.png"), true);
             // The photos leave 0.46 to 0.54 free around the middle of the spread. Both halves end
             // at 0.92: 0.08 + 0.84 on the left, 0.56 + 0.36 on the right.
             page.photo(0.04, 0.08, 0.42, 0.84, mat);
             page.photo(0.54, 0.08, 0.42, 0.44, mat);
             page.photo(0.54, 0.56, 0.2, 0.36, mat);
             page.photo(0.76, 0.56, 0.2, 0.36, mat);
         }},
        {"Landscape A4", "Two photos", "LandscapeA4", "Hard cover A4", 1,
         [](TemplatePage& page) {
             page.background(QStringLiteral("Backgrounds/Soft colours/Mist.jpg"));
             page.title(QStringLiteral("A day out"), 0.5, 0.06, 40.0f, 0x34495e);
             page.photo(0.06, 0.22, 0.42, 0.66, Look::shadowed());
             page.photo(0.52, 0.22, 0.42, 0.66, Look::shadowed());
         }},
        {"Landscape A4", "Panorama spread", "LandscapeA4", "Hard cover A4", 2,
         [](TemplatePage& page) {
             page.background(QStringLiteral("Backgrounds/Scenes/Dunes.jpg"));
             // This photo runs across the middle of the spread, while the row below keeps 0.46 to
             // 0.54 free.
             page.photo(0.04, 0.07, 0.92, 0.5, Look::shadowed());
             page.photo(0.04, 0.62, 0.2, 0.3, Look::shadowed());
             page.photo(0.26, 0.62, 0.2, 0.3, Look::shadowed());
             page.photo(0.54, 0.62, 0.42, 0.3, Look::shadowed());
         }},
        {"Portrait A4", "Framed photo", "PortraitA4", "Hard cover portrait", 1,
         [](TemplatePage& page) {
             page.background(QStringLiteral("Backgrounds/Soft colours/Blush.jpg"));
             page.photo(0.1, 0.08, 0.8, 0.62,
                        Look::framed(QStringLiteral("Borders/Classic/Gold.png")));
             page.title(QStringLiteral("With love"), 0.5, 0.78, 48.0f, 0x8c2a3c);
         }},
        {"Pocket 10 x 15", "Snapshot", "Pocket", "Stapled booklet", 1,
         [](TemplatePage& page) {
             page.background(QStringLiteral("Backgrounds/Scenes/Meadow.jpg"));
             page.photo(0.08, 0.06, 0.84, 0.62,
                        Look::framed(QStringLiteral("Borders/Fun/Confetti.png")));
             // The font size is in points and does not follow the canvas as the shares do, so each
             // plan picks its own.
             page.title(QStringLiteral("Holidays"), 0.5, 0.76, 24.0f, 0x2f4f2f);
         }},
    };
}

} // namespace jorv::starter
