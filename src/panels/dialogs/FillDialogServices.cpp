/*
 * Holds the installed host and list maker in two slots and falls back to null objects when a slot
 * is empty, so callers need no null checks.
 */
#include "panels/dialogs/FillDialogServices.h"

#include "panels/dialogs/NullServices.h"
#include "platform/ServiceSlot.h"

namespace {

platform::ServiceSlot<IFillDialogHost> fillDialogHostSlot;
platform::ServiceSlot<FillDialogServices::CategoryListMaker> categoryListMakerSlot;

} // namespace

void FillDialogServices::installHost(std::shared_ptr<IFillDialogHost> host)
{
    fillDialogHostSlot.install(std::move(host));
}

IFillDialogHost& FillDialogServices::host()
{
    // Static, so an open mode set without a host is still there at the next call.
    static NullFillDialogHost none;
    // This pointer ends with the call, so callers should not keep the returned reference across an
    // installHost.
    const std::shared_ptr<IFillDialogHost> host = fillDialogHostSlot.get();
    return host ? *host : none;
}

void FillDialogServices::installCategoryListMaker(CategoryListMaker maker)
{
    // An empty function is stored as null, because calling it would throw.
    categoryListMakerSlot.install(maker ? std::make_shared<CategoryListMaker>(std::move(maker))
                                        : nullptr);
}

std::unique_ptr<ITextureCategoryList> FillDialogServices::makeCategoryList()
{
    const std::shared_ptr<CategoryListMaker> maker = categoryListMakerSlot.get();
    // A maker that returns null also leads to the null list.
    std::unique_ptr<ITextureCategoryList> list = maker ? (*maker)() : nullptr;
    return list ? std::move(list) : std::make_unique<NullTextureCategoryList>();
}
