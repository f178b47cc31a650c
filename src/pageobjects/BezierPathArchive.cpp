// Outline paths in the sequential archive.
#include "pageobjects/BezierPathArchive.h"

namespace pageobjects::bezierarchive {

// decode reads the values in exactly this order, and the element type goes out as its enum number,
// so renumbering the enum would make stored paths unreadable.
void encode(platform::ArchiveWriter& coder, const std::optional<platform::BezierPath>& path)
{
    if (!path) {
        coder.encodeNull();
        return;
    }
    coder.encodeObject(QString::fromLatin1(kClassName), [&path](platform::ArchiveWriter& body) {
        // A triangle of one move, two lines and a close takes 1 + 3 * 3 + 1 = 11 values: the
        // count, three elements of type, x and y, and a bare type.
        body.encodeInt32(qint32(path->elementCount()));
        for (const platform::PathElement& e : path->elements()) {
            body.encodeInt32(int(e.type));
            for (int i = 0; i < e.pointCount(); ++i) {
                body.encodeFloat(float(e.points[std::size_t(i)].x));
                body.encodeFloat(float(e.points[std::size_t(i)].y));
            }
        }
    });
}

bool decode(platform::ArchiveReader& coder, std::optional<platform::BezierPath>& path)
{
    // Cleared first, so that a null value and each failure below leave the caller without a path.
    path.reset();
    if (coder.nextKind() == platform::ArchiveKind::Null)
        return coder.decodeNull();
    platform::BezierPath result;
    const bool ok = coder.decodeObject(
        QString::fromLatin1(kClassName), [&result](platform::ArchiveReader& body) {
            const qint32 count = body.decodeInt32();
            // Every element takes at least one value.
            if (body.failed() || count < 0 || count >= body.count())
                return false;
            for (qint32 n = 0; n < count; ++n) {
                const int type = body.decodeInt32();
                float v[6] = {};
                // An unknown type also gets 1 here, but the range check below rejects it before a
                // point is read.
                const int points = type == int(platform::PathElementType::CurveTo) ? 3
                    : type == int(platform::PathElementType::ClosePath)            ? 0
                                                                                   : 1;
                // Must come before the switch, which has no default and would silently drop an
                // unknown element.
                if (type < 0 || type > 3)
                    return false;
                // A curve fills all six floats, 3 points * 2.
                for (int i = 0; i < points * 2; ++i)
                    v[i] = body.decodeFloat();
                if (body.failed())
                    return false;
                switch (platform::PathElementType(type)) {
                case platform::PathElementType::MoveTo: result.moveTo({v[0], v[1]}); break;
                case platform::PathElementType::LineTo: result.lineTo({v[0], v[1]}); break;
                case platform::PathElementType::CurveTo:
                    // The third stored point is the curve's end, which curveTo takes first.
                    result.curveTo({v[4], v[5]}, {v[0], v[1]}, {v[2], v[3]});
                    break;
                case platform::PathElementType::ClosePath: result.closePath(); break;
                }
            }
            return true;
        });
    if (ok)
        path = std::move(result);
    return ok;
}

} // namespace pageobjects::bezierarchive
