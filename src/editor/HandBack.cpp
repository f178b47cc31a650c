#include "editor/HandBack.h"

#include "platform/Fs.h"
#include "platform/MessageChannel.h"
#include "platform/ProgramLauncher.h"

#include <QFile>

namespace editor {

QString HandBack::fileListPath()
{
    const QString folder = platform::Fs::scratchFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/EditorfileList");
}

QByteArray HandBack::pairsText(const QStringList& originals, const QStringList& saved,
                               bool withEndMark)
{
    QByteArray text;
    for (qsizetype i = 0; i < originals.size(); ++i) {
        text += originals[i].toUtf8() + '\n';
        text += (i < saved.size() ? saved[i] : originals[i]).toUtf8() + '\n';
    }
    if (withEndMark)
        text += "EOF\n";
    return text;
}

bool HandBack::writeFileList(const QString& path, const QByteArray& text)
{
    if (path.isEmpty())
        return false;
    // A link or anything else left in the list's place goes first: the list is always a new,
    // private regular file.
    if (platform::Fs::exists(path, platform::LinkMode::NoFollow)
        && !platform::Fs::isFolder(path, platform::LinkMode::NoFollow))
        QFile::remove(path);
    return platform::Fs::writeFileAtomically(path, text, platform::FileAccess::Private);
}

bool HandBack::returnToDesigner(const QStringList& originals, const QStringList& saved,
                                const QString& messageFolder)
{
    if (!writeFileList(fileListPath(), pairsText(originals, saved, true)))
        return false;
    // A missing designer is not reported: the list waits for its next start.
    platform::ProgramLauncher::launchApplication(QStringLiteral("Jorv Designer.app"));
    platform::MessageClient::postNotification(QStringLiteral("SwitchToQUBFromEditor"),
                                              QStringLiteral("myObj"), messageFolder);
    return true;
}

} // namespace editor
