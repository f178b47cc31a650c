// Fuzz target: the page sections of an exported page picture, as the viewer reads them from the
// container the JRV reader hands it, through the typed reads and the overlay's geometry and
// painting. The first two bytes choose the picture's size. Properties: a section whose stored
// size is not its type's exactly reads as 0, and every fill of the overlay is a finite rectangle.
#include "Bounds.h"
#include "FuzzSupport.h"
#include "PictureLib/io/CCustomFileStructure.h"
#include "viewer/UnsafeArea.h"

#include <cmath>

namespace {

// The stored size each of sections 1 to 12 must have.
constexpr unsigned kStoredSize[13] = {0, 5, 5, 5, 5, 5, 5, 5, 5, 2, 2, 2, 5};

bool wrongSize(CCustomFileStructure& node, int id)
{
    CSection* section = node.Extract(id);
    return !section || section->m_stSDInfo.m_uiSize != kStoredSize[id]
        || section->m_stSDInfo.m_iID != id;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || jorvfuzz::tooLarge(size))
        return -1;
    jorvfuzz::TimeBudget budget;
    const int width = 1 + data[0] % 160;
    const int height = 1 + data[1] % 120;
    auto bytes = jorvfuzz::copyInput(data + 2, size - 2);
    CCustomFileStructure node;
    CPicMemFile file(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    node.ReadFromFile(&file, static_cast<unsigned int>(bytes.size()), 0);

    const viewer::PageSections s = viewer::readPageSections(node);
    const int ints[][2] = {{1, s.P},  {2, s.T},  {3, s.L},    {4, s.C},
                           {5, s.CT}, {6, s.CL}, {12, s.LAST}};
    for (const auto& [id, value] : ints)
        if (wrongSize(node, id))
            jorvfuzz::requireProperty(value == 0, "a section of another size reads as 0");
    jorvfuzz::requireProperty(std::isfinite(s.SP) && std::isfinite(s.B),
                              "widths read as floats are finite");

    for (const viewer::OverlayFill& fill : viewer::unsafeAreaPlan(s, width, height)) {
        const QRectF& r = fill.rect;
        jorvfuzz::requireProperty(std::isfinite(r.x()) && std::isfinite(r.y())
                                      && std::isfinite(r.width()) && std::isfinite(r.height())
                                      && r.width() > 0 && r.height() > 0,
                                  "every fill is a finite, non-empty rectangle");
    }
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::white);
    viewer::paintUnsafeArea(image, s);
    return 0;
}
