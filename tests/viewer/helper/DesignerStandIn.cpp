// Answers the viewer's 'view'/'VIEW' question for the designer's identifier, as a test wants:
//   DesignerStandIn yes <name>...  "yes" for pictures of those file names, "no" for others
//   DesignerStandIn silent         never answers in time
// Prints "ready" once it holds the designer's lock and listens; runs until it is killed.
#include "platform/MessageChannel.h"
#include "platform/SingleInstanceLock.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const QString mode = arguments.value(0);
    const QStringList used = arguments.mid(1);
    const QString identifier = QStringLiteral("com.Jorv.Qubalo");
    platform::SingleInstanceLock lock(identifier);
    platform::MessageServer server(identifier);
    server.setQuestionHandler("view", "VIEW", [&](const QByteArray& data) {
        if (mode == QLatin1String("silent")) {
            QThread::msleep(4000);
            return QByteArray("no\0", 3);
        }
        const QString path = QString::fromUtf8(data.left(data.indexOf('\0')));
        return used.contains(QFileInfo(path).fileName()) ? QByteArray("yes\0", 4)
                                                         : QByteArray("no\0", 3);
    });
    if (!lock.isOwner() || !server.listen())
        return 2;
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
