// The page canvas record on a two-page spread: the right page's background, moving between the
// spread states, exchanging the two fills, and burning the backgrounds into the page.
#include "pageobjects/CCanvasData.h"

#include "pageobjects/CTextureFillPattern.h"

#include "effects/PanelServices.h"

namespace {

QString textureFileName(const CPaintShape& shape)
{
    const auto* texture = dynamic_cast<const CTextureFillPattern*>(shape.getFillPattern());
    return texture ? texture->getTextureFileName() : QString();
}

// The pixel size of the shape's current bitmap, 0 by 0 without one.
std::pair<int, int> imageSize(const CPaintShape& shape)
{
    const QUBMacCMBitmap* bitmap = shape.getBmpImage();
    return bitmap ? std::pair{int(bitmap->pixelsWide()), int(bitmap->pixelsHigh())}
                  : std::pair{0, 0};
}

// Gives `to` the fill of `from`: the same pattern class with its colour, gradient or texture
// file. Gradients are stretched; textures get the given brush mode and tile.
void copyFill(const CPaintShape& from, CPaintShape& to, int textureBrushMode,
              std::pair<int, int> tile)
{
    const int type = from.getFillType();
    to.setPatternTypeForFill(type);
    switch (type) {
    case 0:
        to.setPatternArgumentForFill(from.getShapeSolidColor().value_or(platform::Color()));
        break;
    case 1:
        to.setPatternArgumentForFill(from.getShapeGradientFillMode(),
                                     from.getShapeGradientStartColor().value_or(platform::Color()),
                                     from.getShapeGradientEndColor().value_or(platform::Color()),
                                     pageobjects::brushmode::Stretched, 0, 0);
        break;
    case 2:
        to.setPatternArgumentForFill(textureFileName(from), textureBrushMode, tile.first,
                                     tile.second);
        break;
    default: break;
    }
}

// The fill the left background passes on to the right one: textures keep their brush mode
// "copied" and the left bitmap's size as tile, which the shape ignores for that mode.
void copyFillToRight(const CPaintShape& left, CPaintShape& right)
{
    copyFill(left, right, pageobjects::brushmode::Copied, imageSize(left));
}

} // namespace

void CCanvasData::placeOnRightPage(CPaintShape& shape) const
{
    const platform::Rect page = getRightPage();
    shape.setPosition(page);
    shape.setBaseRect(page);
}

std::unique_ptr<CPaintShape> CCanvasData::makeRightShape() const
{
    auto shape = std::make_unique<CPaintShape>(true);
    const platform::Rect page = getRightPage();
    shape->setPosition(page);
    shape->setBaseRect(page);
    shape->setShapeRect(page);
    return shape;
}

void CCanvasData::setShapeObj(std::unique_ptr<CPaintShape> shape)
{
    if (!shape)
        return;
    if (m_blIsRightPos) {
        shape->setIsForCanvas(false);
        placeOnRightPage(*shape);
        m_pShapeObjRight = std::move(shape);
        return;
    }
    shape->setBlHalf(m_pShapeObj->getBlHalf());
    m_pShapeObj = std::move(shape);
}

void CCanvasData::setShapeObjRight(std::unique_ptr<CPaintShape> shape)
{
    if (!shape)
        return;
    placeOnRightPage(*shape);
    m_pShapeObjRight = std::move(shape);
    m_pShapeObj->setBlHalf(true);
}

void CCanvasData::releaseRightRect()
{
    m_pShapeObjRight.reset();
}

int CCanvasData::getFillTypeOf(int pagePosition) const
{
    if (pagePosition == kRightPage)
        return m_pShapeObjRight ? m_pShapeObjRight->getFillType() : 0;
    return m_pShapeObj->getFillType();
}

void CCanvasData::initializeRightRectForPage(int pagePosition)
{
    const int panelPosition = PanelServices::getPagePosition();
    if (pagePosition == kLeftPage || panelPosition == kLeftPage) {
        m_blIsRightPos = false;
        m_pShapeObj->setBlHalf(true);
        if (!m_pShapeObjRight) {
            m_pShapeObjRight = makeRightShape();
            copyFillToRight(*m_pShapeObj, *m_pShapeObjRight);
            m_pShapeObjRight->m_bValueChanged = true;
        }
    } else if (pagePosition == kRightPage || panelPosition == kRightPage) {
        m_pShapeObj->m_bValueChanged = true;
        m_pShapeObj->setBlHalf(true);
        if (!m_pShapeObjRight) {
            m_pShapeObjRight = makeRightShape();
            m_pShapeObjRight->m_bValueChanged = true;
        }
        m_blIsRightPos = true;
    } else {
        m_blIsRightPos = false;
        m_pShapeObj->setBlHalf(false);
        m_pShapeObjRight.reset();
    }
}

bool CCanvasData::flipCanvas()
{
    if (!m_pShapeObjRight)
        return false;
    CPaintShape rightFill(true);
    rightFill.setPosition(m_pShapeObjRight->getPosition());
    copyFill(*m_pShapeObjRight, rightFill, pageobjects::brushmode::Stretched, {0, 0});

    copyFillToRight(*m_pShapeObj, *m_pShapeObjRight);
    m_pShapeObjRight->m_bValueChanged = true;

    copyFill(rightFill, *m_pShapeObj, pageobjects::brushmode::Stretched, {0, 0});
    m_pShapeObj->m_bValueChanged = true;
    return true;
}

bool CCanvasData::PaintCanvas(IPageView* pView, int iMapMode)
{
    bool painted = m_pShapeObj->Burn(pView, iMapMode);
    if (!painted) {
        m_pShapeObj->setPatternTypeForFill(0);
        m_pShapeObj->setPatternArgumentForFill(platform::Color::white());
        m_pShapeObj->m_bValueChanged = true;
        painted = m_pShapeObj->Burn(pView, iMapMode);
    }
    if (m_pShapeObjRight)
        return m_pShapeObjRight->Burn(pView, iMapMode);
    return painted;
}
