#include "ordering/wizard/PaymentStepsModule.h"

#include "ordering/transport/OrderingLog.h"
#include "ordering/wizard/ModuleFileCheck.h"
#include "ordering/wizard/SharedGLContext.h"

#include "platform/Alert.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ordering {
namespace {

// The stamp of this build (made as the build is configured), which the module of the same build
// carries in its stamp note.
constexpr char kPaymentStepsStamp[] = JORV_BUILD_STAMP;
static_assert(sizeof(kPaymentStepsStamp) > 1,
              "the build's stamp is made as the build is configured");

} // namespace

std::optional<QString> paymentModuleProblem(const QString& path)
{
    // Opened without waiting, so that a pipe in its place never holds the designer; closed again
    // before the loader opens it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    std::optional<QString> problem = moduleFileProblem(fd, QByteArray(kPaymentStepsStamp));
    ::close(fd);
    return problem;
}

std::unique_ptr<IPaymentSteps> loadPaymentSteps(const QString& programsFolder)
{
    const QString path = QDir(programsFolder).filePath(QString::fromLatin1(kPaymentStepsModule));
    if (!QFileInfo::exists(path)) {
        platform::Alert::error(QStringLiteral("IDS_PAYMENT_MODULE_MISSING"), {path}).run();
        return nullptr;
    }
    if (const std::optional<QString> problem = paymentModuleProblem(path)) {
        qCWarning(lcOrdering).noquote() << "Payment module refused:" << path << *problem;
        platform::Alert::error(QStringLiteral("IDS_PAYMENT_MODULE_NOT_LOADED"), {path, *problem})
            .run();
        return nullptr;
    }
    // The engine starts as the module loads: the GL context its views share comes first.
    ensureSharedGLContext();
    // Every symbol is bound at load, so that a module built for another designer fails here with
    // a message instead of ending the program at its first call. The library is never unloaded:
    // the browser engine it brings stays for the rest of the process.
    QLibrary module(path);
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
    if (module.load()) {
        if (const auto entry = reinterpret_cast<PaymentStepsEntry>(
                module.resolve(kPaymentStepsEntry))) {
            std::unique_ptr<IPaymentSteps> made;
            entry(made);
            if (made)
                return made;
        }
    }
    const QString problem = module.errorString();
    platform::Alert::error(QStringLiteral("IDS_PAYMENT_MODULE_NOT_LOADED"), {path, problem}).run();
    return nullptr;
}

} // namespace ordering
