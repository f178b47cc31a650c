// The perspective-correct texture mapper: fills triangles of a planar destination picture with
// the nearest texels of a planar source picture.
#pragma once

#include <cstdint>

// Four separate 8-bit planes. Sample (x, y) of a plane is at pointer + y x DeltaScan + x; the
// pointers are the start of row 0 and DeltaScan is negative for bottom-up planes.
struct dib_info {
    unsigned char* pRArray = nullptr;
    unsigned char* pGArray = nullptr;
    unsigned char* pBArray = nullptr;
    unsigned char* pAArray = nullptr;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t DeltaScan = 0;
};

// One vertex: destination column X and row Y, the homogeneous w of the projection Z (only 1 / Z
// is used) and the texel position U, V in the source.
struct P3D_fl_fl {
    double X;
    double Y;
    double Z;
    double U;
    double V;
};

struct POINT3D {
    P3D_fl_fl flfl;
};

// The renderer's quadrilateral, with the first corner repeated as the fifth.
struct mapper_entry {
    POINT3D aVertices[5];
};

// Holds no data. Rows ceil(top Y) to ceil(bottom Y) - 1 are drawn and, on each row, columns
// ceil(left X) to ceil(right X) - 1, so two triangles that share an edge computed from the same
// two vertices cover every pixel of their union exactly once. Only triangles whose vertex order
// makes the plane determinant negative draw anything: a triangle turned to show its back, or one
// without area, draws nothing. Writes are clipped to the destination and texel positions to the
// source, so vertices or texel coordinates that stray past the pictures never reach outside them.
class CTransformMapper {
public:
    // 1 / Z, U / Z and V / Z at the three vertices and their changes per column and per row.
    struct gradients_fl_fl {
        explicit gradients_fl_fl(POINT3D const* pVertices);

        float aInvZ[3];
        float aUDivZ[3];
        float aVDivZ[3];
        float InvZPerX;
        float InvZPerY;
        float UDivZPerX;
        float UDivZPerY;
        float VDivZPerX;
        float VDivZPerY;
    };

    // One edge from the top vertex to the bottom vertex, walked down one row per Step().
    struct edge_fl_fl {
        edge_fl_fl(gradients_fl_fl const& gradients, POINT3D const* pVertices, int top, int bottom);
        // Advances one row; returns the rows left.
        int Step();

        float X;
        float XStep;
        std::int32_t Y;
        std::int32_t Height;
        float InvZ;
        float InvZStep;
        float UDivZ;
        float UDivZStep;
        float VDivZ;
        float VDivZStep;
    };

    // Fills the triangle of the three vertices in `Dest` with texels of `Texture`, all four
    // planes (alpha included). Vertices that are not finite, a Z of 0, or coordinates beyond
    // +-16777216 draw nothing.
    static void TextureMapTriangle_div_fl_fl(dib_info const& Dest, POINT3D const* pVertices,
                                             dib_info const& Texture);

    // Fills row pLeft->Y between the two edges.
    static void DrawScanLine(dib_info const& Dest, gradients_fl_fl const& Gradients,
                             edge_fl_fl* pLeft, edge_fl_fl* pRight, dib_info const& Texture);
};
