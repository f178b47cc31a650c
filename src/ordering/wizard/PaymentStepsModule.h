// The designer's payment steps live in a module beside the programs, the only part of the family
// that loads the browser engine: the designer loads it when an order begins, not at its start.
#pragma once

#include "ordering/wizard/PaymentSteps.h"

#include <QString>

#include <memory>
#include <optional>

namespace ordering {

// The module's file name in the folder of the programs.
inline constexpr char kPaymentStepsModule[] = "JorvOrderingWeb.so";
// The function the module exports: it puts new payment steps into its argument.
inline constexpr char kPaymentStepsEntry[] = "jorvCreatePaymentSteps";
using PaymentStepsEntry = void (*)(std::unique_ptr<IPaymentSteps>& made);

// Why the module file at `path` may not be handed to the loader, or nothing when it may: it must
// be a readable regular file, a shared object whose headers and segments lie within its size, with
// this build's stamp (ModuleFileCheck.h). Never waits, whatever lies there.
std::optional<QString> paymentModuleProblem(const QString& path);

// The payment steps of the module in `programsFolder`, loaded once and kept for the rest of the
// process (the engine cannot be unloaded). A module that is missing, damaged (paymentModuleProblem)
// or cannot be loaded gives the alert "IDS_PAYMENT_MODULE_MISSING" or
// "IDS_PAYMENT_MODULE_NOT_LOADED" naming it and answers null at once: the wizard then offers the
// disc order only and everything else works.
std::unique_ptr<IPaymentSteps> loadPaymentSteps(const QString& programsFolder);

} // namespace ordering
