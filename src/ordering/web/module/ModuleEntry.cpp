// The entry of the module JorvOrderingWeb.so: the designer's payment steps with their web views.
#include "ordering/web/DialogPaymentSteps.h"
#include "ordering/wizard/PaymentStepsModule.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) void jorvCreatePaymentSteps(
    std::unique_ptr<ordering::IPaymentSteps>& made)
{
    made = std::make_unique<ordering::DialogPaymentSteps>();
}

static_assert(std::is_same_v<decltype(&jorvCreatePaymentSteps), ordering::PaymentStepsEntry>);
