#include "ordering/wizard/PaymentStepsModule.h"

#include "ordering/wizard/SharedGLContext.h"

#include "platform/Alert.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace ordering {

std::unique_ptr<IPaymentSteps> loadPaymentSteps(const QString& programsFolder)
{
    const QString path = QDir(programsFolder).filePath(QString::fromLatin1(kPaymentStepsModule));
    if (!QFileInfo::exists(path)) {
        platform::Alert::error(QStringLiteral("IDS_PAYMENT_MODULE_MISSING"), {path}).run();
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
