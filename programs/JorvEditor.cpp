// The photo editor's entry. The controller's start-up (screen check, single instance, the
// hand-over) grows here.
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Jorv Editor"));
    return 0;
}
