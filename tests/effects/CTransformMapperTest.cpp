// Tests of the perspective texture mapper: affine and perspective texels, coverage of a
// quadrilateral by its two triangles, clipping and degenerate triangles.
#include "effects/kernels/CTransformMapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

// Four planes of exactly w x h bytes each (separate heap blocks, so the sanitizer sees any
// access past a plane), addressed top-down or bottom-up.
class Planes {
public:
    Planes(int w, int h, bool bottomUp = false)
        : m_w(w)
        , m_h(h)
        , m_bottomUp(bottomUp)
    {
        for (auto& p : m_planes)
            p = std::make_unique<unsigned char[]>(std::size_t(w) * h);
    }

    dib_info info() const
    {
        dib_info d;
        unsigned char* starts[4];
        for (int p = 0; p < 4; ++p)
            starts[p] = m_planes[p].get() + (m_bottomUp ? std::ptrdiff_t(m_h - 1) * m_w : 0);
        d.pRArray = starts[0];
        d.pGArray = starts[1];
        d.pBArray = starts[2];
        d.pAArray = starts[3];
        d.Width = m_w;
        d.Height = m_h;
        d.DeltaScan = m_bottomUp ? -m_w : m_w;
        return d;
    }

    // Sample (x, y) in the addressing of info(): row 0 is the bottom row when bottom-up.
    unsigned char& at(int plane, int x, int y)
    {
        const int memoryRow = m_bottomUp ? m_h - 1 - y : y;
        return m_planes[plane][std::size_t(memoryRow) * m_w + x];
    }

    int width() const { return m_w; }
    int height() const { return m_h; }

private:
    int m_w, m_h;
    bool m_bottomUp;
    std::unique_ptr<unsigned char[]> m_planes[4];
};

// A texture whose red sample is the column, green the row, blue 7 and alpha 200.
Planes coordinateTexture(int w, int h, bool bottomUp = false)
{
    Planes t(w, h, bottomUp);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            t.at(0, x, y) = static_cast<unsigned char>(x);
            t.at(1, x, y) = static_cast<unsigned char>(y);
            t.at(2, x, y) = 7;
            t.at(3, x, y) = 200;
        }
    return t;
}

POINT3D vertex(double x, double y, double z, double u, double v)
{
    return POINT3D{P3D_fl_fl{x, y, z, u, v}};
}

int countAlpha(Planes& dest, unsigned char value)
{
    int n = 0;
    for (int y = 0; y < dest.height(); ++y)
        for (int x = 0; x < dest.width(); ++x)
            n += dest.at(3, x, y) == value;
    return n;
}

// The texel coordinates of the three vertices interpolated with the barycentric weights of
// (px, py), perspective-correct through 1/Z.
void expectedTexel(const POINT3D* v, double px, double py, double& u, double& w)
{
    const auto& a = v[0].flfl;
    const auto& b = v[1].flfl;
    const auto& c = v[2].flfl;
    const double area = (b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y);
    const double l1 = ((px - a.X) * (c.Y - a.Y) - (c.X - a.X) * (py - a.Y)) / area;
    const double l2 = ((b.X - a.X) * (py - a.Y) - (px - a.X) * (b.Y - a.Y)) / area;
    const double l0 = 1 - l1 - l2;
    const double invZ = l0 / a.Z + l1 / b.Z + l2 / c.Z;
    u = (l0 * a.U / a.Z + l1 * b.U / b.Z + l2 * c.U / c.Z) / invZ;
    w = (l0 * a.V / a.Z + l1 * b.V / b.Z + l2 * c.V / c.Z) / invZ;
}

void expectTexelsMatch(const POINT3D* v, bool bottomUp)
{
    Planes texture = coordinateTexture(200, 200, bottomUp);
    Planes dest(40, 40, bottomUp);
    CTransformMapper::TextureMapTriangle_div_fl_fl(dest.info(), v, texture.info());
    int drawn = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            if (dest.at(3, x, y) != 200)
                continue;
            ++drawn;
            double u, w;
            expectedTexel(v, x, y, u, w);
            EXPECT_NEAR(dest.at(0, x, y), std::trunc(u), 1) << x << "," << y;
            EXPECT_NEAR(dest.at(1, x, y), std::trunc(w), 1) << x << "," << y;
            EXPECT_EQ(dest.at(2, x, y), 7);
        }
    EXPECT_GT(drawn, 200);
}

TEST(CTransformMapper, EqualDepthMapsAffinely)
{
    // U = 1.5 X + 10, V = 0.5 X + 2 Y at every vertex: an affine map of the screen.
    auto v = [](double x, double y) { return vertex(x, y, 3.0, 1.5 * x + 10, 0.5 * x + 2 * y); };
    const POINT3D tri[3] = {v(2, 2), v(30, 5), v(8, 28)};
    expectTexelsMatch(tri, false);
}

TEST(CTransformMapper, DifferentDepthsInterpolateThroughOneOverZ)
{
    const POINT3D tri[3] = {vertex(2, 2, 1.0, 0, 0), vertex(36, 6, 2.5, 180, 20),
                            vertex(5, 35, 0.8, 10, 150)};
    expectTexelsMatch(tri, false);
    expectTexelsMatch(tri, true); // bottom-up planes, row 0 the last memory row
}

TEST(CTransformMapper, TrianglesWithoutAreaOrSeenFromBehindDrawNothing)
{
    Planes texture = coordinateTexture(16, 16);
    const POINT3D flat[3] = {vertex(1, 5, 1, 0, 0), vertex(15, 5, 1, 9, 0), vertex(8, 5, 1, 4, 9)};
    const POINT3D collinear[3] = {vertex(1, 1, 1, 0, 0), vertex(9, 9, 1, 9, 0),
                                  vertex(5, 5, 1, 4, 9)};
    const POINT3D back[3] = {vertex(2, 2, 1, 0, 0), vertex(8, 14, 1, 0, 9), vertex(14, 3, 1, 9, 0)};
    const POINT3D zeroDepth[3] = {vertex(2, 2, 0, 0, 0), vertex(14, 3, 1, 9, 0),
                                  vertex(8, 14, 1, 0, 9)};
    const POINT3D notANumber[3] = {vertex(2, 2, 1, NAN, 0), vertex(14, 3, 1, 9, 0),
                                   vertex(8, 14, 1, 0, 9)};
    const POINT3D farAway[3] = {vertex(2, 2, 1, 0, 0), vertex(1e9, 3, 1, 9, 0),
                                vertex(8, 14, 1, 0, 9)};
    for (const POINT3D* tri : {flat, collinear, back, zeroDepth, notANumber, farAway}) {
        Planes dest(16, 16);
        CTransformMapper::TextureMapTriangle_div_fl_fl(dest.info(), tri, texture.info());
        EXPECT_EQ(countAlpha(dest, 0), 16 * 16);
    }
    // The same triangle as `back` in the other order faces the viewer and draws.
    const POINT3D front[3] = {back[0], back[2], back[1]};
    Planes dest(16, 16);
    CTransformMapper::TextureMapTriangle_div_fl_fl(dest.info(), front, texture.info());
    EXPECT_GT(countAlpha(dest, 200), 0);
}

TEST(CTransformMapper, TexelCoordinatesTruncateAndStayInsideTheSource)
{
    struct Case {
        double u, v;
        int column, row;
    };
    for (const Case& c : {Case{99.9, 3.2, 99, 3}, Case{-0.5, 0.99, 0, 0}, Case{500, -30, 127, 0},
                          Case{-1e6, 1e6, 0, 99}}) {
        Planes texture = coordinateTexture(128, 100);
        Planes dest(10, 10);
        const POINT3D tri[3] = {vertex(0, 0, 1, c.u, c.v), vertex(10, 0, 1, c.u, c.v),
                                vertex(0, 10, 1, c.u, c.v)};
        CTransformMapper::TextureMapTriangle_div_fl_fl(dest.info(), tri, texture.info());
        ASSERT_EQ(dest.at(3, 1, 1), 200);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                if (dest.at(3, x, y) == 200) {
                    EXPECT_EQ(dest.at(0, x, y), c.column) << c.u;
                    EXPECT_EQ(dest.at(1, x, y), c.row) << c.v;
                }
    }
}

// Pixels on the rows ceil(top) .. ceil(bottom) - 1 and columns ceil(left) .. ceil(right) - 1.
TEST(CTransformMapper, CoversTheCeilingRangeOfRowsAndColumns)
{
    Planes texture = coordinateTexture(8, 8);
    Planes dest(20, 20);
    // Two triangles of the rectangle (2.5, 3.2) - (11.5, 9.7).
    const mapper_entry quad = {{vertex(2.5, 3.2, 1, 0, 0), vertex(11.5, 3.2, 1, 7, 0),
                                vertex(11.5, 9.7, 1, 7, 7), vertex(2.5, 9.7, 1, 0, 7),
                                vertex(2.5, 3.2, 1, 0, 0)}};
    CTransformMapper::TextureMapTriangle_div_fl_fl(dest.info(), &quad.aVertices[0], texture.info());
    CTransformMapper::TextureMapTriangle_div_fl_fl(dest.info(), &quad.aVertices[2], texture.info());
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = y >= 4 && y < 10 && x >= 3 && x < 12;
            EXPECT_EQ(dest.at(3, x, y), inside ? 200 : 0) << x << "," << y;
        }
}

double cross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

// Signed distance-like test: positive inside the clockwise (on screen, y down) quadrilateral.
double insideMargin(const mapper_entry& q, double px, double py)
{
    double margin = 1e9;
    for (int i = 0; i < 4; ++i) {
        const auto& a = q.aVertices[i].flfl;
        const auto& b = q.aVertices[i + 1].flfl;
        const double len = std::hypot(b.X - a.X, b.Y - a.Y);
        margin = std::min(margin, cross(b.X - a.X, b.Y - a.Y, px - a.X, py - a.Y) / len);
    }
    return margin;
}

// The two triangles share their diagonal, computed from the same two vertices in both, so each
// covered pixel is written once: by exactly one of them.
TEST(CTransformMapper, TwoTrianglesOfAQuadCoverEachPixelOnce)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> jitter(-6.0, 6.0), depth(0.6, 2.0);
    Planes texture = coordinateTexture(64, 64);
    for (int round = 0; round < 40; ++round) {
        const double corners[4][2] = {{8, 8}, {56, 8}, {56, 56}, {8, 56}};
        mapper_entry q;
        const double uv[4][2] = {{0, 0}, {63, 0}, {63, 63}, {0, 63}};
        for (int i = 0; i < 4; ++i)
            q.aVertices[i] = vertex(corners[i][0] + jitter(rng), corners[i][1] + jitter(rng),
                                    depth(rng), uv[i][0], uv[i][1]);
        q.aVertices[4] = q.aVertices[0];

        Planes first(64, 64), second(64, 64);
        CTransformMapper::TextureMapTriangle_div_fl_fl(first.info(), &q.aVertices[0],
                                                       texture.info());
        CTransformMapper::TextureMapTriangle_div_fl_fl(second.info(), &q.aVertices[2],
                                                       texture.info());
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const int writes = (first.at(3, x, y) == 200) + (second.at(3, x, y) == 200);
                ASSERT_LE(writes, 1) << "round " << round << " pixel " << x << "," << y;
                const double margin = insideMargin(q, x, y);
                if (margin > 1e-3) {
                    ASSERT_EQ(writes, 1) << "hole at " << x << "," << y << " round " << round;
                }
                if (margin < -1e-3) {
                    ASSERT_EQ(writes, 0) << "outside at " << x << "," << y << " round " << round;
                }
            }
    }
}

// Vertices past the destination and texel coordinates past the source are clipped; under the
// sanitizer build any access outside the planes would fail the test.
TEST(CTransformMapper, ClipsToTheDestinationAndTheSource)
{
    for (bool bottomUp : {false, true}) {
        Planes texture = coordinateTexture(16, 12, bottomUp);
        Planes dest(20, 15, bottomUp);
        const POINT3D tri[3] = {vertex(-40, -30, 1, -50, -50), vertex(90, -10, 0.5, 400, 0),
                                vertex(5, 70, 2, 0, 300)};
        CTransformMapper::TextureMapTriangle_div_fl_fl(dest.info(), tri, texture.info());
        EXPECT_GT(countAlpha(dest, 200), 0);
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 20; ++x)
                if (dest.at(3, x, y) == 200) {
                    EXPECT_LT(dest.at(0, x, y), 16);
                    EXPECT_LT(dest.at(1, x, y), 12);
                }
    }
}

TEST(CTransformMapper, MissingPlanesAreSkipped)
{
    Planes texture = coordinateTexture(8, 8);
    Planes dest(8, 8);
    dib_info info = dest.info();
    info.pAArray = nullptr;
    const POINT3D tri[3] = {vertex(0, 0, 1, 1, 1), vertex(8, 0, 1, 1, 1), vertex(0, 8, 1, 1, 1)};
    CTransformMapper::TextureMapTriangle_div_fl_fl(info, tri, texture.info());
    EXPECT_EQ(dest.at(2, 1, 1), 7);
    EXPECT_EQ(countAlpha(dest, 0), 64);
}

} // namespace
