// Writes the information archive as a binary property list: objects first, the offset table and
// the trailer last.
#include "SlideShow/InfoArchive.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace slideshow {

namespace {

// One object of the property list. Containers refer to other objects by their index.
struct Node {
    // Which fields count depends on the kind: Dict uses keys and refs pairwise, Array only refs,
    // String and File use text (for File it is a path), Int and Uid use number, Bytes uses bytes.
    enum class Kind { Dict, Array, String, Int, Uid, Bytes, File } kind;
    std::vector<int> keys;
    std::vector<int> refs;
    QString text;
    // For a Uid this is a position in "$objects", not a node index; the two numberings differ.
    std::int64_t number = 0;
    QByteArray bytes;
};

// Nodes are only ever appended, so the index add() returns stays valid and is also the object's
// number in the written file.
class Graph {
public:
    int add(Node node)
    {
        m_nodes.push_back(std::move(node));
        return int(m_nodes.size()) - 1;
    }
    int string(const QString& text) { return add({Node::Kind::String, {}, {}, text, 0, {}}); }
    int integer(std::int64_t value) { return add({Node::Kind::Int, {}, {}, {}, value, {}}); }
    int uid(std::int64_t value) { return add({Node::Kind::Uid, {}, {}, {}, value, {}}); }
    int array(std::vector<int> refs)
    {
        return add({Node::Kind::Array, {}, std::move(refs), {}, 0, {}});
    }
    int dict(std::vector<int> keys, std::vector<int> values)
    {
        return add({Node::Kind::Dict, std::move(keys), std::move(values), {}, 0, {}});
    }
    // The reference lasts only until the next add(), which may move the vector's storage.
    Node& at(int index) { return m_nodes[std::size_t(index)]; }
    const std::vector<Node>& nodes() const { return m_nodes; }

private:
    std::vector<Node> m_nodes;
};

void appendBE(QByteArray& out, std::uint64_t value, int size)
{
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
}

// Only widths 1, 2, 4 and 8 come back, because an integer marker stores the width as a power of
// two: 255 takes 1 byte, 256 takes 2, 65536 takes 4.
int bytesFor(std::uint64_t value)
{
    if (value <= 0xFF)
        return 1;
    if (value <= 0xFFFF)
        return 2;
    return value <= 0xFFFFFFFFULL ? 4 : 8;
}

// The marker byte of a kind with its count, and the count as an integer object when it does
// not fit in the marker.
void appendMarker(QByteArray& out, int kind, std::uint64_t count)
{
    // The low four bits hold counts up to 14, and 15 announces a separate integer. An array of 3
    // gives A3; an ASCII string of 20 gives 5F 10 14.
    if (count < 15) {
        out.append(char((kind << 4) | int(count)));
        return;
    }
    out.append(char((kind << 4) | 0xF));
    const int size = bytesFor(count);
    out.append(char(0x10 | (size == 1 ? 0 : size == 2 ? 1 : size == 4 ? 2 : 3)));
    appendBE(out, count, size);
}

QByteArray encodeInt(std::int64_t value)
{
    QByteArray out;
    // Readers take the shorter integers as unsigned, so a negative value needs all 8 bytes: -1
    // becomes 13 followed by eight FF.
    if (value < 0) {
        out.append(char(0x13));
        appendBE(out, std::uint64_t(value), 8);
        return out;
    }
    const int size = bytesFor(std::uint64_t(value));
    out.append(char(0x10 | (size == 1 ? 0 : size == 2 ? 1 : size == 4 ? 2 : 3)));
    appendBE(out, std::uint64_t(value), size);
    return out;
}

QByteArray encodeString(const QString& text)
{
    QByteArray out;
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        appendMarker(out, 0x5, std::uint64_t(text.size()));
        out.append(text.toLatin1());
        return out;
    }
    // The count is in UTF-16 units, not bytes, so a character outside the basic plane counts as
    // two. A lone U+00E9 becomes 61 00 E9.
    appendMarker(out, 0x6, std::uint64_t(text.size()));
    for (const QChar c : text)
        appendBE(out, c.unicode(), 2);
    return out;
}

bool put(QIODevice& out, const QByteArray& bytes)
{
    return out.write(bytes) == bytes.size();
}

// The graph of the keyed archive: root dictionary, "$top" and "$objects".
Graph buildGraph(
    const std::vector<std::pair<QString, std::function<int(Graph&, std::vector<int>&)>>>& roots)
{
    Graph g;
    // Added first so that it becomes object 0, which the trailer names as the top object. It is
    // filled in last, when the indices it refers to are known.
    const int root = g.dict({}, {});
    // Position 0 of "$objects" is the archiver's nil, so the first real object gets UID 1.
    std::vector<int> objects{g.string(QStringLiteral("$null"))};
    std::vector<int> topKeys;
    std::vector<int> topValues;
    for (const auto& [key, archive] : roots) {
        topKeys.push_back(g.string(key));
        topValues.push_back(g.uid(archive(g, objects)));
    }
    const int top = g.dict(std::move(topKeys), std::move(topValues));
    // The list is moved into its node here, so every root must have been archived by now.
    const int list = g.array(std::move(objects));
    // The right side of an assignment is evaluated before the left since C++17, so at() takes its
    // reference only after these strings have been added.
    g.at(root).keys = {g.string(QStringLiteral("$archiver")), g.string(QStringLiteral("$objects")),
                       g.string(QStringLiteral("$top")), g.string(QStringLiteral("$version"))};
    g.at(root).refs = {g.string(QStringLiteral("NSKeyedArchiver")), list, top, g.integer(100000)};
    return g;
}

// Places the node in "$objects" and answers its number there.
int archived(std::vector<int>& objects, int node)
{
    objects.push_back(node);
    return int(objects.size()) - 1;
}

} // namespace

void InfoArchive::addDictionary(const QString& key, std::vector<Field> fields)
{
    m_roots.push_back({key, Root::Kind::Dictionary, std::move(fields), {}, {}});
}

void InfoArchive::addString(const QString& key, const QString& text)
{
    m_roots.push_back({key, Root::Kind::String, {}, text, {}});
}

void InfoArchive::addBytes(const QString& key, QByteArray bytes)
{
    m_roots.push_back({key, Root::Kind::Bytes, {}, {}, std::move(bytes)});
}

void InfoArchive::addFile(const QString& key, const QString& path)
{
    const QFileInfo info(path);
    // A file that fails here gets no key at all, which is how readBundleSlides comes to skip a
    // missing page.
    if (path.isEmpty() || !info.isFile() || !info.isReadable())
        return;
    m_roots.push_back({key, Root::Kind::File, {}, path, {}});
}

bool InfoArchive::write(QIODevice& out) const
{
    std::vector<std::pair<QString, std::function<int(Graph&, std::vector<int>&)>>> roots;
    // One class description serves all dictionaries; the first one archived creates it. The
    // lambdas may hold references to this variable and to the roots because buildGraph runs them
    // before write returns.
    int classUid = -1;
    for (const Root& r : m_roots) {
        roots.emplace_back(r.key, [&r, &classUid](Graph& g, std::vector<int>& objects) {
            switch (r.kind) {
            case Root::Kind::String: return archived(objects, g.string(r.text));
            case Root::Kind::Bytes:
                return archived(objects, g.add({Node::Kind::Bytes, {}, {}, {}, 0, r.bytes}));
            case Root::Kind::File:
                return archived(objects, g.add({Node::Kind::File, {}, {}, r.text, 0, {}}));
            case Root::Kind::Dictionary: break;
            }
            // The dictionary comes first in "$objects", its keys and values after it.
            const int self = archived(objects, -1);
            std::vector<int> keyUids;
            std::vector<int> valueUids;
            for (const auto& [name, value] : r.fields) {
                // With a two-field dictionary as the first root, "$objects" gets the dictionary at
                // 1, keys at 2 and 4, values at 3 and 5, and the class at 6.
                keyUids.push_back(g.uid(archived(objects, g.string(name))));
                const int node = std::holds_alternative<QString>(value)
                    ? g.string(std::get<QString>(value))
                    : g.integer(std::get<std::int64_t>(value));
                valueUids.push_back(g.uid(archived(objects, node)));
            }
            if (classUid < 0) {
                const int names = g.array({g.string(QStringLiteral("NSDictionary")),
                                           g.string(QStringLiteral("NSObject"))});
                classUid = archived(objects,
                                    g.dict({g.string(QStringLiteral("$classname")),
                                            g.string(QStringLiteral("$classes"))},
                                           {g.string(QStringLiteral("NSDictionary")), names}));
            }
            // Replaces the -1 that reserved the slot. The slot is reached by index because the
            // pushes since then may have moved the vector.
            objects[std::size_t(self)] = g.dict(
                {g.string(QStringLiteral("NS.keys")), g.string(QStringLiteral("NS.objects")),
                 g.string(QStringLiteral("$class"))},
                {g.array(std::move(keyUids)), g.array(std::move(valueUids)), g.uid(classUid)});
            return self;
        });
    }
    const Graph graph = buildGraph(roots);
    const auto& nodes = graph.nodes();
    // All references share one width, so the whole graph must exist before the first container is
    // written. The node count exceeds every index, so its width fits them all.
    const int refSize = bytesFor(nodes.size());

    if (!put(out, QByteArrayLiteral("bplist00")))
        return false;
    std::vector<std::uint64_t> offsets;
    offsets.reserve(nodes.size());
    // Offsets count from the start of the header, which is 8 bytes long.
    std::uint64_t position = 8;
    for (const Node& node : nodes) {
        offsets.push_back(position);
        QByteArray head;
        QByteArray body;
        switch (node.kind) {
        case Node::Kind::String: head = encodeString(node.text); break;
        case Node::Kind::Int: head = encodeInt(node.number); break;
        case Node::Kind::Uid: {
            const int size = bytesFor(std::uint64_t(node.number));
            // Unlike an integer marker, this one stores the width minus one: UID 300 becomes 81 01
            // 2C.
            head.append(char(0x80 | (size - 1)));
            appendBE(head, std::uint64_t(node.number), size);
            break;
        }
        case Node::Kind::Array:
        case Node::Kind::Dict: {
            const bool dict = node.kind == Node::Kind::Dict;
            // The count is the number of pairs; all key references come first, then all value
            // references in the same order.
            appendMarker(head, dict ? 0xD : 0xA, node.refs.size());
            for (const int key : node.keys)
                appendBE(head, std::uint64_t(key), refSize);
            for (const int ref : node.refs)
                appendBE(head, std::uint64_t(ref), refSize);
            break;
        }
        case Node::Kind::Bytes:
            body = node.bytes;
            appendMarker(head, 0x4, std::uint64_t(body.size()));
            break;
        case Node::Kind::File: {
            QFile file(node.text);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            // The marker ahead of the data needs its length, so the file is read whole first. A
            // read error can still leave partial bytes, hence the check of error() below.
            body = file.readAll();
            if (file.error() != QFile::NoError)
                return false;
            appendMarker(head, 0x4, std::uint64_t(body.size()));
            break;
        }
        }
        if (!put(out, head) || !put(out, body))
            return false;
        position += std::uint64_t(head.size() + body.size());
    }
    // The position is now where the offset table starts, beyond every object, so its width fits
    // each offset.
    const int offsetSize = bytesFor(position);
    QByteArray table;
    for (const std::uint64_t offset : offsets)
        appendBE(table, offset, offsetSize);
    // The trailer is 32 bytes: six zeros, the two widths, then the object count, the top object's
    // index and the table's position, 8 bytes each.
    table.append(6, '\0');
    table.append(char(offsetSize));
    table.append(char(refSize));
    appendBE(table, nodes.size(), 8);
    appendBE(table, 0, 8);
    appendBE(table, position, 8);
    return put(out, table);
}

QByteArray InfoArchive::bytes() const
{
    QByteArray result;
    QBuffer buffer(&result);
    buffer.open(QIODevice::WriteOnly);
    // Partial output is dropped on failure. Even an archive without roots has a header and
    // trailer, so an empty result means failure.
    return write(buffer) ? result : QByteArray();
}

} // namespace slideshow
