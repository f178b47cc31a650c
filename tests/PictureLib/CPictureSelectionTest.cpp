// Selection of the image object: pixels, colours, rectangles, ellipses, polygons and the box.
#include "PictureLib/picture/CPicture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The selection as text, top row first: '#' selected, '.' not.
std::string selectionMap(CPicture& picture)
{
    // The map reads pixels through SelectionIsInside and not the mask, so a picture without a mask
    // would print as all '#'.
    std::string text;
    // y = 0 is the bottom row, so counting down puts the top row first and lets the expected
    // strings look like the picture.
    for (int y = picture.head.biHeight - 1; y >= 0; --y) {
        for (int x = 0; x < picture.head.biWidth; ++x)
            text += picture.SelectionIsInside(x, y) ? '#' : '.';
        text += '\n';
    }
    return text;
}

// Since y grows upwards, top is normally the larger number. An empty box is inverted: left is the
// width, bottom the height, right and top 0. A 3 x 2 picture therefore starts at 3, 0, 0, 2, and
// the first shape can grow it by minimum and maximum.
void expectBox(const CPicture& picture, int left, int top, int right, int bottom)
{
    EXPECT_EQ(picture.info.rSelectionBox.left, left);
    EXPECT_EQ(picture.info.rSelectionBox.top, top);
    EXPECT_EQ(picture.info.rSelectionBox.right, right);
    EXPECT_EQ(picture.info.rSelectionBox.bottom, bottom);
}

TEST(CPictureSelectionTest, WithoutSelectionEverythingInside)
{
    // No mask exists here, so being inside the selection means being inside the picture. Clearing
    // and inverting report false because they have no mask to work on, while deleting a missing
    // mask still succeeds.
    CPicture picture(3, 3, 24, 0);
    EXPECT_TRUE(picture.SelectionIsInside(1, 1));
    EXPECT_FALSE(picture.SelectionIsInside(-1, 0));
    EXPECT_FALSE(picture.SelectionIsInside(3, 0));
    EXPECT_FALSE(picture.SelectionClear());
    EXPECT_FALSE(picture.SelectionInvert());
    EXPECT_TRUE(picture.SelectionDelete());
    expectBox(picture, 3, 0, 0, 3);
}

TEST(CPictureSelectionTest, CreateClearInvert)
{
    CPicture picture(3, 2, 24, 0);
    // A new mask selects nothing, which is the opposite of having no mask.
    ASSERT_TRUE(picture.SelectionCreate());
    EXPECT_FALSE(picture.SelectionIsInside(0, 0));
    EXPECT_TRUE(picture.SelectionInvert());
    EXPECT_TRUE(picture.SelectionIsInside(2, 1));
    EXPECT_TRUE(picture.SelectionClear());
    EXPECT_FALSE(picture.SelectionIsInside(2, 1));
    expectBox(picture, 3, 0, 0, 2);
}

TEST(CPictureSelectionTest, AddPixel)
{
    CPicture picture(3, 2, 24, 0);
    // No SelectionCreate comes first: adding a pixel makes the mask itself. x = 3 is one past the
    // last column and is refused.
    EXPECT_TRUE(picture.SelectionAddPixel(1, 1));
    EXPECT_FALSE(picture.SelectionAddPixel(3, 1));
    EXPECT_TRUE(picture.SelectionIsInside(1, 1));
    EXPECT_FALSE(picture.SelectionIsInside(0, 1));
    // The box is left alone.
    expectBox(picture, 3, 0, 0, 2);
}

TEST(CPictureSelectionTest, AddRect)
{
    CPicture picture(6, 4, 24, 0);
    // Both pairs of edges are given in reverse and get sorted to x 2 to 5 and y 1 to 3. Right and
    // top are exclusive, so columns 2 to 4 of rows 1 and 2 are selected.
    ASSERT_TRUE(picture.SelectionAddRect(tagRECT{5, 1, 2, 3}));
    EXPECT_EQ(selectionMap(picture),
              "......\n"
              "..###.\n"
              "..###.\n"
              "......\n");
    expectBox(picture, 2, 3, 5, 1);
    // A rectangle reaching past the picture is clamped.
    ASSERT_TRUE(picture.SelectionAddRect(tagRECT{-3, 10, 1, 3}));
    // The clamped rectangle covers x 0 to 1 and y 3 to 4, which is the single pixel (0, 3). The
    // box is the union with the earlier one: left drops from 2 to 0 and top rises from 3 to 4.
    expectBox(picture, 0, 4, 5, 1);
    EXPECT_TRUE(picture.SelectionIsInside(0, 3));
}

TEST(CPictureSelectionTest, AddEllipse)
{
    CPicture picture(9, 9, 24, 0);
    // Top equals bottom, so the ellipse has no height and is refused.
    EXPECT_FALSE(picture.SelectionAddEllipse(tagRECT{0, 4, 8, 4}));
    ASSERT_TRUE(picture.SelectionAddEllipse(tagRECT{0, 8, 8, 0}));
    // Truncation toward zero with strict comparisons makes the lower half one row taller.
    EXPECT_EQ(selectionMap(picture),
              ".........\n"
              "....#....\n"
              "..#####..\n"
              ".#######.\n"
              ".#######.\n"
              ".#######.\n"
              ".#######.\n"
              "..#####..\n"
              ".........\n");
    // The box takes the given rectangle, though columns 0 and 8 and rows 0 and 8 hold no selected
    // pixel.
    expectBox(picture, 0, 8, 8, 0);
}

TEST(CPictureSelectionTest, AddColor)
{
    CPicture picture(4, 3, 24, 0);
    const tagRGBQUAD red{0, 0, 255, 0};
    picture.SetPixelColor(1, 0, red);
    // The fourth byte differs from that of the colour searched for, yet the pixel must match:
    // blue, green and red decide.
    picture.SetPixelColor(2, 2, tagRGBQUAD{0, 0, 255, 77});
    ASSERT_TRUE(picture.SelectionAddColor(red));
    EXPECT_EQ(selectionMap(picture),
              "..#.\n"
              "....\n"
              ".#..\n");
    // Right and top are the coordinates of the last matching pixels, 2 and 2, so they are
    // inclusive here, unlike after SelectionAddRect.
    expectBox(picture, 1, 2, 2, 0);
}

TEST(CPictureSelectionTest, CopyRequiresSameSize)
{
    CPicture source(3, 3, 24, 0);
    source.SelectionAddRect(tagRECT{0, 2, 2, 0});
    CPicture other(3, 2, 24, 0);
    EXPECT_FALSE(other.SelectionCopy(source));
    // Width and height have to agree but the depth does not: an 8-bit picture takes the mask and
    // box of a 24-bit one.
    CPicture same(3, 3, 8, 0);
    ASSERT_TRUE(same.SelectionCopy(source));
    EXPECT_TRUE(same.SelectionIsInside(1, 1));
    expectBox(same, 0, 2, 2, 0);
}

TEST(CPictureSelectionTest, PolygonTriangle)
{
    CPicture picture(20, 20, 24, 0);
    tagPOINT triangle[3] = {{0, 0}, {10, 0}, {0, 10}};
    // Pixels on the outline count as selected, so the slanted edge x + y = 10 belongs to the
    // triangle.
    ASSERT_TRUE(picture.SelectionAddPolygon(triangle, 3));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(picture.SelectionIsInside(x, y), x + y <= 10) << x << "," << y;
    }
    // The box reaches 12 although the farthest selected pixel is at 10, so it bounds the selection
    // loosely.
    expectBox(picture, 0, 12, 12, 0);
}

TEST(CPictureSelectionTest, PolygonWithHoleRing)
{
    CPicture picture(12, 12, 24, 0);
    // Two rings separated by x = -1: a square and a second square apart from it.
    tagPOINT rings[9] = {{1, 1}, {4, 1},  {4, 4},   {1, 4}, {-1, 0},
                         {7, 7}, {10, 7}, {10, 10}, {7, 10}};
    // The count of 9 includes the separator point, which must not become a corner: (0, 0) stays
    // outside.
    ASSERT_TRUE(picture.SelectionAddPolygon(rings, 9));
    EXPECT_TRUE(picture.SelectionIsInside(2, 2));
    EXPECT_TRUE(picture.SelectionIsInside(8, 8));
    EXPECT_FALSE(picture.SelectionIsInside(5, 5));
    EXPECT_FALSE(picture.SelectionIsInside(0, 0));
    EXPECT_FALSE(picture.SelectionIsInside(11, 11));
}

TEST(CPictureSelectionTest, PolygonRefusalsAndFarPoints)
{
    CPicture picture(8, 8, 24, 0);
    tagPOINT two[2] = {{0, 0}, {5, 5}};
    // Two points enclose no area. A null array is refused whatever count comes with it.
    EXPECT_FALSE(picture.SelectionAddPolygon(two, 2));
    EXPECT_FALSE(picture.SelectionAddPolygon(nullptr, 5));
    // Huge coordinates are clipped to the picture and do not take long.
    tagPOINT far[3] = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}};
    EXPECT_TRUE(picture.SelectionAddPolygon(far, 3));
    tagPOINT outside[3] = {{100, 100}, {110, 100}, {100, 110}};
    // Lying wholly outside the picture is no error, so the call still reports success.
    EXPECT_TRUE(picture.SelectionAddPolygon(outside, 3));
}

} // namespace
