// The unsafe-area overlay: page sections, the plan of bands, gradients and lines, and painting.
#include "viewer/UnsafeArea.h"

#include "PictureLib/io/CCustomFileStructure.h"
#include "panels/gradient/TEDrawGradient.h"
#include "platform/BitmapContext.h"

#include <cmath>

namespace viewer {
namespace {

using Side = OverlayFill::Side;

// Given to both ends of an unflagged band, so its gradient comes out as one flat colour.
const platform::Color kPlain{0.5f, 0.5f, 0.5f, 0.75f};
const platform::Color kFlaggedInner{1.0f, 0.0f, 0.0f, 0.58f};
const platform::Color kFlaggedOuter{0.5f, 0.5f, 0.5f, 0.78f};
const platform::Color kBindingAway{0.5f, 0.5f, 0.5f, 0.09f};
const platform::Color kBindingSide{0.5f, 0.4f, 0.4f, 1.0f};
const platform::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

template <typename T>
void extract(CCustomFileStructure& sections, int id, T& out)
{
    // The id is needed twice: the container looks up the child by it, and the typed read checks it
    // again on the leaf. When either step fails, out keeps the default it came in with.
    if (CSection* section = sections.Extract(id))
        section->Extract<T>(id, out);
}

// A width read as a float: damaged values draw nothing rather than poison the geometry.
float finiteOrZero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

// The side of a band that faces the picture's centre, for bands 1 (bottom) to 4 (right).
Side innerSide(int band)
{
    // Sides are named with y growing downwards, so the bottom band's inner side is its top. The
    // band must be 1 to 4, since it indexes the table unchecked.
    constexpr Side sides[] = {Side::Top, Side::Bottom, Side::Right, Side::Left};
    return sides[band - 1];
}

class Plan {
public:
    Plan(const PageSections& s)
        : m_s(s)
    {
    }

    void band(int k, const QRectF& rect)
    {
        // Bands count from 1 and flags from 0: band 3, the left one, reads F[2].
        const bool flagged = m_s.F[k - 1];
        add(rect, flagged ? kFlaggedInner : kPlain, flagged ? kFlaggedOuter : kPlain, innerSide(k));
    }
    // A binding gradient strongest along `strong`.
    void binding(const QRectF& rect, Side strong) { add(rect, kBindingSide, kBindingAway, strong); }
    void line(double x, double width, double H)
    {
        // The x is the line's centre: x = 100 with width 10 covers 95 to 105. Both ends are black,
        // so the side passed has no effect.
        add(QRectF(x - width / 2.0, 0, width, H), kBlack, kBlack, Side::Left);
    }
    // Moves the list out, so a plan is finished once this is called.
    std::vector<OverlayFill> take() { return std::move(m_fills); }

private:
    void add(const QRectF& rect, const platform::Color& edge, const platform::Color& opposite,
             Side side)
    {
        // Written as a negated "greater than" so that NaN is dropped too, along with zero and
        // negative sizes. Callers can therefore add bands without checking their widths.
        if (!(rect.width() > 0) || !(rect.height() > 0))
            return;
        m_fills.push_back({rect, edge, opposite, side});
    }

    // A reference, not a copy: the sections must outlive the plan.
    const PageSections& m_s;
    std::vector<OverlayFill> m_fills;
};

} // namespace

bool areaInterSectsObject(CCustomFileStructure& sections, int id)
{
    bool value = false;
    extract(sections, id, value);
    return value;
}

PageSections readPageSections(CCustomFileStructure& sections)
{
    PageSections s;
    extract(sections, kSecPageIndex, s.P);
    extract(sections, kSecTop, s.T);
    extract(sections, kSecLeft, s.L);
    extract(sections, kSecCenter, s.C);
    extract(sections, kSecCoverTop, s.CT);
    extract(sections, kSecCoverLeft, s.CL);
    extract(sections, kSecSpine, s.SP);
    extract(sections, kSecBind, s.B);
    extract(sections, kSecPanoramic, s.PAN);
    extract(sections, kSecHasCover, s.COV);
    extract(sections, kSecFirstRight, s.FR);
    extract(sections, kSecLastPage, s.LAST);
    for (int k = 0; k < 4; ++k)
        s.F[k] = areaInterSectsObject(sections, kSecFirstObjectFlag + k);
    // Only the two float sections can hold NaN or infinity. They go straight into positions such
    // as W - B, so they are cleared here, before any geometry is built.
    s.SP = finiteOrZero(s.SP);
    s.B = finiteOrZero(s.B);
    return s;
}

std::vector<OverlayFill> unsafeAreaPlan(const PageSections& s, double W, double H)
{
    Plan plan(s);
    const double T = s.T, L = s.L, C = s.C, B = s.B;
    if (s.PAN) {
        // With a cover, page 0 is the cover itself and uses its own margins. The two lines stand
        // half of SP either side of the middle: W = 1000 and SP = 40 put them at 480 and 520.
        if (s.COV && s.P == 0) {
            const double CT = s.CT, CL = s.CL;
            plan.band(1, QRectF(0, H - CT, W, CT));
            plan.band(2, QRectF(0, 0, W, CT));
            plan.band(3, QRectF(0, 0, CL, H));
            plan.band(4, QRectF(W - CL, 0, CL, H));
            plan.line(W / 2.0 - double(s.SP) / 2.0, 7, H);
            plan.line(W / 2.0 + double(s.SP) / 2.0, 7, H);
            return plan.take();
        }
        plan.band(1, QRectF(0, H - T, W, T));
        plan.band(2, QRectF(0, 0, W, T));
        // A cover takes index 0, which moves the first inner page to index 1.
        const bool firstPage = (s.COV ? s.P == 1 : s.P == 0) && s.FR == 1;
        // Tested before firstPage, so a page that is both first and last gets this layout. With W
        // = 1000, B = 30 and C = 50 the line stands at 970 and the gradient runs from 920 to 970,
        // strongest at the line.
        if (s.P == s.LAST && s.FR == 1) {
            plan.band(3, QRectF(0, 0, L, H));
            plan.band(4, QRectF(W - B, 0, B, H));
            plan.line(W - B, 10, H);
            plan.binding(QRectF(W - C - B, 0, C, H), Side::Right);
        } else if (firstPage) {
            plan.band(3, QRectF(0, 0, B, H));
            plan.band(4, QRectF(W - L, 0, L, H));
            plan.line(B, 10, H);
            plan.binding(QRectF(B, 0, C, H), Side::Left);
        } else {
            plan.band(3, QRectF(0, 0, L, H));
            plan.band(4, QRectF(W - L, 0, L, H));
            // The two gradients meet at the middle, each strongest there. The line comes after
            // them because fills are painted in list order.
            plan.binding(QRectF(W / 2.0 - C, 0, C, H), Side::Right);
            plan.binding(QRectF(W / 2.0, 0, C, H), Side::Left);
            plan.line(W / 2.0, 2, H);
        }
        return plan.take();
    }
    // Single pages bind on one edge: N even on the right, odd on the left. Computed in 64 bits so
    // that a damaged page index cannot overflow.
    const long long N = (long long)s.P + (s.COV ? 0 : 1) + (s.FR != 1 ? 1 : 0);
    // Without a cover and with FR = 1, page 0 gives N = 1 and binds left; with a cover it gives N
    // = 0 and binds right. Any other FR swaps the two.
    const bool bindsRight = N % 2 == 0;
    plan.band(1, QRectF(0, H - T, W, T));
    plan.band(2, QRectF(0, 0, W, T));
    // A flagged band wins over the binding gradient, so the warning colours still show on the
    // bound edge.
    if (!bindsRight && !s.F[2])
        plan.binding(QRectF(0, 0, L, H), Side::Left);
    else
        plan.band(3, QRectF(0, 0, L, H));
    if (bindsRight && !s.F[3])
        plan.binding(QRectF(W - L, 0, L, H), Side::Right);
    else
        plan.band(4, QRectF(W - L, 0, L, H));
    return plan.take();
}

void paintUnsafeArea(QImage& image, const PageSections& s)
{
    const std::vector<OverlayFill> fills = unsafeAreaPlan(s, image.width(), image.height());
    if (fills.empty())
        return;
    // Done after the empty check, so a picture with no overlay keeps its format.
    if (image.format() != QImage::Format_RGBA8888_Premultiplied)
        image.convertTo(QImage::Format_RGBA8888_Premultiplied);
    platform::BitmapContext context(image);
    platform::CurrentContextScope current(context);
    // The preview is flipped: the overlay's y grows downwards as the image's rows do.
    context.translateCTM(0, image.height());
    context.scaleCTM(1, -1);
    for (const OverlayFill& fill : fills) {
        const platform::Rect rect(fill.rect.x(), fill.rect.y(), fill.rect.width(),
                                  fill.rect.height());
        // The gradient runs from the lower coordinate to the higher one along its axis.
        const bool fromLow = fill.side == Side::Left || fill.side == Side::Top;
        // The gradient wants its low-coordinate colour first, so the pair is swapped when the edge
        // colour lies on the right or the bottom.
        const TEDrawGradient gradient = TEDrawGradient::gradientWithBeginningColor(
            fromLow ? fill.edge : fill.opposite, fromLow ? fill.opposite : fill.edge);
        const bool across = fill.side == Side::Left || fill.side == Side::Right;
        context.saveGraphicsState();
        gradient.fillRect(rect, across ? 0.0f : 90.0f);
        context.restoreGraphicsState();
    }
}

} // namespace viewer
