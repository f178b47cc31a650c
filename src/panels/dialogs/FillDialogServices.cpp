#include "panels/dialogs/FillDialogServices.h"

#include "panels/dialogs/NullServices.h"

namespace {

struct InstalledFillServices {
    std::shared_ptr<IFillDialogHost> host;
    FillDialogServices::CategoryListMaker categoryList;
};

InstalledFillServices& installedFillServices()
{
    static InstalledFillServices state;
    return state;
}

} // namespace

void FillDialogServices::installHost(std::shared_ptr<IFillDialogHost> host)
{
    installedFillServices().host = std::move(host);
}

IFillDialogHost& FillDialogServices::host()
{
    static NullFillDialogHost none;
    return installedFillServices().host ? *installedFillServices().host : none;
}

void FillDialogServices::installCategoryListMaker(CategoryListMaker maker)
{
    installedFillServices().categoryList = std::move(maker);
}

std::unique_ptr<ITextureCategoryList> FillDialogServices::makeCategoryList()
{
    std::unique_ptr<ITextureCategoryList> list;
    if (installedFillServices().categoryList)
        list = installedFillServices().categoryList();
    return list ? std::move(list) : std::make_unique<NullTextureCategoryList>();
}
