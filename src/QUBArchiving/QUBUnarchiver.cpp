#include "QUBArchiving/QUBUnarchiver.h"

#include "QUBArchiving/XmlText.h"

#include <tinyxml.h>

#include <map>
#include <mutex>
#include <span>
#include <string>

using namespace archiving::xmltext;

void QUBUnarchiver::initXmlLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] { TiXmlBase::SetCondenseWhiteSpace(false); });
}

bool QUBUnarchiver::getBoolFromElement(const TiXmlElement* elem)
{
    const auto value = text(elem);
    return value && *value == "true";
}

std::optional<QDateTime> QUBUnarchiver::getDateFromElem(const TiXmlElement* elem)
{
    const auto value = text(elem);
    if (!value)
        return std::nullopt;
    return parseDate(*value);
}

platform::Size QUBUnarchiver::getSizeFromElem(const TiXmlElement* elem)
{
    return {float(childFloat(elem, "Width").value_or(0.0)),
            float(childFloat(elem, "Height").value_or(0.0))};
}

platform::Point QUBUnarchiver::getPointFromElement(const TiXmlElement* elem)
{
    return {float(childFloat(elem, "X").value_or(0.0)), float(childFloat(elem, "Y").value_or(0.0))};
}

platform::Rect QUBUnarchiver::getRectFromElem(const TiXmlElement* elem)
{
    return {float(childFloat(elem, "X").value_or(0.0)), float(childFloat(elem, "Y").value_or(0.0)),
            float(childFloat(elem, "Width").value_or(0.0)),
            float(childFloat(elem, "Height").value_or(0.0))};
}

platform::Color QUBUnarchiver::getColorFromElement(const TiXmlElement* elem)
{
    return {float(childFloat(elem, "Red").value_or(0.0)),
            float(childFloat(elem, "Green").value_or(0.0)),
            float(childFloat(elem, "Blue").value_or(0.0)),
            float(childFloat(elem, "Alpha").value_or(0.0))};
}

namespace {

enum class NodeKind { None, Move, Line, Curve, Close };

// The node's kind: its text up to the first line break, compared without regard to case.
// "StartPoint" is a move only in the second encoding.
NodeKind kindOf(const TiXmlElement* node, bool winPath)
{
    const auto value = text(node);
    if (!value)
        return NodeKind::None;
    const std::string_view word = value->substr(0, value->find_first_of("\r\n"));
    const QString kind = QString::fromUtf8(word.data(), qsizetype(word.size()));
    const auto is = [&kind](const char* name) {
        return kind.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("MoveTo") || (winPath && is("StartPoint")))
        return NodeKind::Move;
    if (is("LineTo"))
        return NodeKind::Line;
    if (is("CurveTo"))
        return NodeKind::Curve;
    if (is("ClosePath"))
        return NodeKind::Close;
    return NodeKind::None;
}

const char* const kPointNames[] = {"X", "Y"};
const char* const kCurveNames[] = {"X1", "Y1", "X2", "Y2", "X3", "Y3"};

// Adds the node's element to the path when every coordinate of its kind is there; answers the
// number of coordinate elements present with text.
int addNode(platform::BezierPath& path, const TiXmlElement* node, bool winPath)
{
    const NodeKind kind = kindOf(node, winPath);
    std::span<const char* const> names;
    if (kind == NodeKind::Move || kind == NodeKind::Line)
        names = kPointNames;
    else if (kind == NodeKind::Curve)
        names = kCurveNames;
    double values[6] = {};
    int present = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (const auto value = childFloat(node, names[i])) {
            values[i] = float(*value);
            ++present;
        }
    }
    const bool complete = present == int(names.size());
    switch (kind) {
    case NodeKind::Move:
        if (complete)
            path.moveTo({values[0], values[1]});
        break;
    case NodeKind::Line:
        if (complete)
            path.lineTo({values[0], values[1]});
        break;
    case NodeKind::Curve:
        if (complete)
            path.curveTo({values[4], values[5]}, {values[0], values[1]}, {values[2], values[3]});
        break;
    case NodeKind::Close: path.closePath(); break;
    case NodeKind::None: break;
    }
    return present;
}

// The nodes that follow "Count" named Node:0 to Node:<count - 1> (the first of each name), by
// index. The readers visit only the nodes that are there, so a damaged file's huge Count costs
// nothing while the result stays that of asking for every index in turn.
std::map<int, const TiXmlElement*> nodesAfter(const TiXmlElement* countElem, int count)
{
    constexpr std::string_view prefix = "Node:";
    std::map<int, const TiXmlElement*> nodes;
    for (const TiXmlElement* e = countElem ? countElem->NextSiblingElement() : nullptr; e;
         e = e->NextSiblingElement()) {
        const std::string_view name = e->ValueStr();
        if (!name.starts_with(prefix))
            continue;
        const std::string_view digits = name.substr(prefix.size());
        const int index = parseInt(digits);
        if (index >= 0 && index < count && formatInt(index) == digits)
            nodes.emplace(index, e);
    }
    return nodes;
}

bool isWinPath(const TiXmlElement* elem)
{
    const auto winPath = childInt(elem, "WinPath");
    return winPath && *winPath == 1;
}

} // namespace

platform::BezierPath QUBUnarchiver::getPath(const TiXmlElement* elem)
{
    platform::BezierPath path;
    if (isWinPath(elem))
        return getPathWin(elem);
    const TiXmlElement* countElem = child(elem, "Count");
    const auto countText = text(countElem);
    const int count = countText ? parseInt(*countText) : 0;
    // A missing node adds nothing; the later ones are still read.
    for (const auto& [index, node] : nodesAfter(countElem, count))
        addNode(path, node, false);
    return path;
}

platform::BezierPath QUBUnarchiver::getPathWin(const TiXmlElement* elem)
{
    platform::BezierPath path;
    if (!isWinPath(elem))
        return path;
    const TiXmlElement* countElem = child(elem, "Count");
    const auto countText = text(countElem);
    const int count = countText ? parseInt(*countText) : 0;
    if (count <= 0)
        return path;
    // Count is the number of node elements plus their coordinate elements. Node indexes are
    // visited from 0 while less than Count is consumed: a node consumes 1 and its coordinates, a
    // missing one 1, so a run of missing indexes before the next node is consumed at once.
    long long consumed = 0;
    int next = 0;
    for (const auto& [index, node] : nodesAfter(countElem, count)) {
        consumed += index - next;
        if (consumed >= count)
            break;
        consumed += 1 + addNode(path, node, true);
        next = index + 1;
        if (consumed >= count)
            break;
    }
    return path;
}
