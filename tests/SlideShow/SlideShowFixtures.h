// Small fixtures of the slide-show tests: frames, archives, python scripts run over outputs.
#pragma once

#include "SlideShow/InfoArchive.h"

#include "OutsideTools.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace slideshowtest {

// A JPEG frame of one colour.
inline QString writeFrame(const QString& path, QColor colour, QSize size = {64, 48})
{
    QImage frame(size, QImage::Format_RGB888);
    frame.fill(colour);
    frame.save(path, "JPEG", 90);
    return path;
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The archive of a movie: "FileInfo" and the movie form of "AlbumInfo".
inline slideshow::InfoArchive movieArchive(const QString& name, std::int64_t pages)
{
    slideshow::InfoArchive archive;
    archive.addDictionary(QStringLiteral("FileInfo"),
                          {{QStringLiteral("FileType"), QStringLiteral("XSSS")},
                           {QStringLiteral("Version"), QStringLiteral("1")},
                           {QStringLiteral("SSVersion"), QStringLiteral("DVN_PROJ_1.0")},
                           {QStringLiteral("URL"), QStringLiteral("https://example.org/")}});
    archive.addDictionary(QStringLiteral("AlbumInfo"),
                          {{QStringLiteral("Name"), name},
                           {QStringLiteral("Size"), QStringLiteral("A4")},
                           {QStringLiteral("NoOfPages"), pages},
                           {QStringLiteral("NoOfPhotos"), std::int64_t(7)},
                           {QStringLiteral("NoOfUnqPhotos"), std::int64_t(5)}});
    return archive;
}

// Runs a python script (Pillow's interpreter, which has plistlib too) with the arguments; its
// standard output parsed as one JSON object. Empty on failure (the output is kept in `log`).
inline QJsonObject runPython(const QString& script, const QStringList& arguments, QString* log)
{
    QString output;
    const QString python = jorv::test::pillowPython();
    if (python.isEmpty()
        || !jorv::test::runTool(python.toLatin1().constData(),
                                QStringList{QStringLiteral("-c"), script} + arguments, &output)) {
        if (log)
            *log = output;
        return {};
    }
    if (log)
        *log = output;
    return QJsonDocument::fromJson(output.toUtf8()).object();
}

// A python function that reads a keyed archive with plistlib and prints what the tests compare.
inline QString plistSummaryScript()
{
    return QStringLiteral(R"PY(
import json, plistlib, sys
with open(sys.argv[1], 'rb') as f:
    raw = f.read()
p = plistlib.loads(raw)
objs = p['$objects']
def deref(v):
    return objs[v.data] if isinstance(v, plistlib.UID) else v
def nsdict(d):
    return {deref(k): deref(v) for k, v in zip(d['NS.keys'], d['NS.objects'])}
top = p['$top']
out = {'archiver': p['$archiver'], 'version': p['$version'], 'binary': raw.startswith(b'bplist00'),
       'keys': list(top.keys())}
for key, ref in top.items():
    value = deref(ref)
    if isinstance(value, dict) and 'NS.keys' in value:
        out[key] = nsdict(value)
        cls = deref(value['$class'])
        out[key + '.class'] = cls['$classname']
    elif isinstance(value, bytes):
        out[key] = {'size': len(value), 'hex': value[:64].hex()}
    else:
        out[key] = value
print(json.dumps(out))
)PY");
}

// What ffprobe tells of a movie.
struct Probe {
    QString format;
    double duration = 0;
    QJsonObject video;
    QJsonObject audio;
    bool ok = false;
};

inline Probe probe(const QString& path)
{
    Probe p;
    QString output;
    if (!jorv::test::runTool(
            "ffprobe",
            {"-v", "error", "-print_format", "json", "-show_format", "-show_streams", path},
            &output))
        return p;
    const QJsonObject all = QJsonDocument::fromJson(output.toUtf8()).object();
    p.format = all[QStringLiteral("format")].toObject()[QStringLiteral("format_name")].toString();
    p.duration = all[QStringLiteral("format")]
                     .toObject()[QStringLiteral("duration")]
                     .toString()
                     .toDouble();
    for (const auto& stream : all[QStringLiteral("streams")].toArray()) {
        const QJsonObject s = stream.toObject();
        if (s[QStringLiteral("codec_type")].toString() == QLatin1String("video"))
            p.video = s;
        else if (s[QStringLiteral("codec_type")].toString() == QLatin1String("audio"))
            p.audio = s;
    }
    p.ok = true;
    return p;
}

inline double streamDuration(const QJsonObject& stream)
{
    return stream[QStringLiteral("duration")].toString().toDouble();
}

// A sound file made by ffmpeg: a tone of the length.
inline QString makeTone(const QString& path, double seconds)
{
    jorv::test::runTool("ffmpeg",
                        {"-v", "error", "-y", "-f", "lavfi", "-i",
                         QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), path});
    return path;
}

} // namespace slideshowtest
