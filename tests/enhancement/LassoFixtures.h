// Pictures drawn as rows of letters (the top row first, as the view shows them), the document's
// selection mask read back the same way, and a scene of a document in lasso mode on a real view.
#pragma once

#include "EnhancementFixtures.h"

#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/tools/CFreeHandTool.h"
#include "enhancement/tools/CMagicWandTool.h"
#include "enhancement/view/QUBDrawView.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace enhancementtest {

using Rows = std::vector<std::string>;
using Colour3 = std::array<std::uint8_t, 3>;

// The colours of the letters of a drawn picture.
inline Colour3 letterColour(char letter)
{
    static const std::map<char, Colour3> colours = {
        {'a', {10, 10, 10}}, {'b', {200, 50, 50}},   {'c', {40, 160, 90}},
        {'d', {11, 10, 10}}, {'w', {255, 255, 255}}, {'k', {0, 0, 0}},
    };
    const auto found = colours.find(letter);
    return found == colours.end() ? Colour3{128, 128, 128} : found->second;
}

// A 24-bit photo with the photo's row order (bottom row first in memory) from rows of colours
// given top first.
inline std::unique_ptr<QUBMacCMBitmap> photoOfColours(const std::vector<std::vector<Colour3>>& rows)
{
    const long height = long(rows.size());
    const long width = long(rows.front().size());
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 3, false,
                                                       width * 3, 24);
    for (long y = 0; y < height; ++y) {
        std::uint8_t* row = bitmap->bitmapData() + (height - 1 - y) * bitmap->bytesPerRow();
        for (long x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                row[x * 3 + c] = rows[std::size_t(y)][std::size_t(x)][std::size_t(c)];
    }
    return bitmap;
}

inline std::unique_ptr<QUBMacCMBitmap> photoOfLetters(const Rows& rows)
{
    std::vector<std::vector<Colour3>> colours;
    for (const std::string& row : rows) {
        colours.emplace_back();
        for (char letter : row)
            colours.back().push_back(letterColour(letter));
    }
    return photoOfColours(colours);
}

// The mask as rows of '#' (selected) and '.', top first (the mask's first row is the top).
inline Rows maskRows(const QUBMacCMBitmap* mask)
{
    Rows rows;
    if (!mask)
        return rows;
    for (long y = 0; y < mask->pixelsHigh(); ++y) {
        std::string row;
        const std::uint8_t* p = mask->bitmapData() + y * mask->bytesPerRow();
        for (long x = 0; x < mask->pixelsWide(); ++x, p += mask->samplesPerPixel())
            row += p[0] ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// The program's parts with the document of a photo in lasso mode, shown by a real view at
// zoom 1, and the tool box's free hand and magic wand.
struct LassoScene {
    ProgramParts program;
    jorv::test::FakeModeHost& host = program.host;
    enhancement::QUBMacEnhancementDocument& document;
    enhancement::QUBDrawView view{program.app};

    // The hand-over folder ("tempfile") is the tests' own when given.
    explicit LassoScene(std::unique_ptr<QUBMacCMBitmap> photo, const QString& path = QString(),
                        const QString& handOverFolder = QString())
        : program(handOverFolder)
        , document(program.open(std::move(photo), path))
    {
        view.setDocument(&document);
        program.modes().ChangeMode(enhancement::CAppModeManager::kLasso);
    }
    enhancement::CMagicWandTool& wand() { return program.tools().magicWandTool(); }
    enhancement::CFreeHandTool& freeHand()
    {
        return *static_cast<enhancement::CFreeHandTool*>(
            program.tools().FindTool(enhancement::freeHand));
    }
    // The wand set up from the document's photo, as the lasso mode does.
    std::uint8_t setUpWand(int tolerance)
    {
        const QUBMacCMBitmap& photo = *document.mCMBitmap();
        return wand().setToolParams(photo.bitmapData(), std::uint32_t(photo.pixelsHigh()),
                                    std::uint32_t(photo.pixelsWide()),
                                    std::int32_t(photo.bytesPerRow()),
                                    std::int32_t(photo.bitsPerPixel()), tolerance);
    }
    // A move over the pixel, then a click on it (the centre of the pixel), with the modifiers.
    void wandClick(double x, double y, Qt::KeyboardModifiers modifiers = {}, bool move = true)
    {
        enhancement::ToolEvent event;
        event.modifiers = modifiers;
        const platform::Point at{x + 0.5, y + 0.5};
        if (move)
            wand().onMouseMove(view, event, at);
        wand().onLButtonDown(view, event, at);
        wand().onLButtonUp(view, event, at);
    }
    // A free-hand stroke through the points (view coordinates) with the modifiers.
    void stroke(const std::vector<platform::Point>& points, Qt::KeyboardModifiers modifiers = {})
    {
        enhancement::ToolEvent event;
        event.modifiers = modifiers;
        freeHand().onLButtonDown(view, event, points.front());
        for (std::size_t i = 1; i + 1 < points.size(); ++i)
            freeHand().onMouseDrag(view, event, points[i]);
        freeHand().onLButtonUp(view, event, points.back());
    }
    Rows selection() const { return maskRows(document.selectionMask()); }
};

} // namespace enhancementtest
