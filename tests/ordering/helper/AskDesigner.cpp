// ask_designer: asks the running designer its question (the viewer's "is this picture in use?")
// again and again until a stop file appears or the time is up, and prints the longest wait for an
// answer. The designer answers on its GUI thread, so the wait is how long its window stood still.
// Fails when an answer took longer than the bound or none came.
// Usage: ask_designer <bound in ms> <at most seconds> <stop file>
#include "platform/MessageChannel.h"
#include "platform/ProgramFacts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: ask_designer <bound ms> <at most seconds> <stop file>\n");
        return 2;
    }
    const qint64 bound = QByteArray(argv[1]).toLongLong();
    const qint64 limit = QByteArray(argv[2]).toLongLong() * 1000;
    const QString stop = QString::fromLocal8Bit(argv[3]);
    const QString designer = platform::ProgramFacts::forBundle(
                                 platform::ProgramFacts::name(platform::ProgramNames::kDesigner))
                                 ->bundleIdentifier;
    QByteArray question = QByteArrayLiteral("/no/such/picture.jpg");
    question.append('\0');
    QElapsedTimer run;
    run.start();
    qint64 longest = 0;
    int asked = 0;
    int unanswered = 0;
    while (!QFile::exists(stop) && run.elapsed() < limit) {
        QElapsedTimer wait;
        wait.start();
        const bool answered = platform::MessageClient::ask(designer, "view", "VIEW", question,
                                                           int(bound) * 10)
                                  .has_value();
        longest = qMax(longest, wait.elapsed());
        ++asked;
        if (!answered)
            ++unanswered;
        QThread::msleep(50);
    }
    std::printf("%d questions, %d unanswered, the longest answer took %lld ms (bound %lld ms)\n",
                asked, unanswered, static_cast<long long>(longest), static_cast<long long>(bound));
    return asked > 0 && unanswered == 0 && longest <= bound ? 0 : 1;
}
