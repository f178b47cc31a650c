// The entry of the module JorvOrderingWeb.so: the designer's payment steps with their web views.
#include "ordering/web/DialogPaymentSteps.h"
#include "ordering/wizard/ModuleFileCheck.h"
#include "ordering/wizard/PaymentStepsModule.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) void jorvCreatePaymentSteps(
    std::unique_ptr<ordering::IPaymentSteps>& made)
{
    made = std::make_unique<ordering::DialogPaymentSteps>();
}

static_assert(std::is_same_v<decltype(&jorvCreatePaymentSteps), ordering::PaymentStepsEntry>);

// The stamp of the build this module belongs to, as a note of the file (name "Jorv", type 1), and
// room for the digest of its contents (type 2), which the build writes into the linked module
// (seal_module): the designer reads both from the file before it lets the loader map it, and
// refuses a module of another build or with other contents.
static_assert(sizeof(ordering::kModuleStampNoteName) == 5 && ordering::kModuleStampNoteType == 1
              && ordering::kModuleDigestNoteType == 2 && ordering::kModuleDigestBytes == 32);
static_assert(sizeof(JORV_BUILD_STAMP) > 1, "the build's stamp is made as the build is configured");
asm(".pushsection .note.jorv.stamp, \"a\", @note\n"
    ".balign 4\n"
    ".long 5\n"
    ".long 2f - 1f\n"
    ".long 1\n"
    ".asciz \"Jorv\"\n"
    ".balign 4\n"
    "1: .ascii \"" JORV_BUILD_STAMP "\"\n"
    "2: .balign 4\n"
    ".long 5\n"
    ".long 32\n"
    ".long 2\n"
    ".asciz \"Jorv\"\n"
    ".balign 4\n"
    ".fill 32, 1, 0\n"
    ".popsection\n");
