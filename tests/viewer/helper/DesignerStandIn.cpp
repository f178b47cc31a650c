// Answers the viewer's 'view'/'VIEW' question for the designer's identifier, as a test wants:
//   DesignerStandIn yes <name>...  "yes" for pictures of those file names, "no" for others
//   DesignerStandIn silent         answers its first question after 4 s, too late, and ends:
//                                  a viewer that asks question after question finds it gone
//                                  within seconds instead of waiting for each
// Prints "ready" once it holds the designer's lock and listens; runs until it is killed.
#include "platform/MessageChannel.h"
#include "platform/PictureInUseQuestion.h"
#include "platform/SingleInstanceLock.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv)
{
    using Question = platform::PictureInUseQuestion;
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const QString mode = arguments.value(0);
    const QStringList used = arguments.mid(1);
    const QString identifier = QStringLiteral("com.Jorv.Qubalo");
    platform::SingleInstanceLock lock(identifier);
    platform::MessageServer server(identifier);
    server.setQuestionHandler(
        Question::kEventClass, Question::kEventId, [&](const QByteArray& data) {
            std::vector<bool> inUse;
            for (const auto& path : Question::paths(data))
                inUse.push_back(path && used.contains(QFileInfo(*path).fileName()));
            if (mode == QLatin1String("silent")) {
                QThread::msleep(4000);
                QCoreApplication::exit(0);
            }
            return Question::answer(inUse);
        });
    if (!lock.isOwner() || !server.listen())
        return 2;
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
