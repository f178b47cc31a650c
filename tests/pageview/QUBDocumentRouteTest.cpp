// The typed route back from the page interface the lower floors hand around to the page
// document: found among the page documents alive, never guessed from another kind of page.
#include "DocumentFakes.h"

#include "effects/PageServices.h"

#include "fakes/EffectsFakes.h"

#include <gtest/gtest.h>

namespace {

using jorv::test::docfakes::Environment;

TEST(QUBDocumentRoute, FindsOnlyALivePageDocument)
{
    Environment env;
    jorv::test::FakeDocument otherKind;
    EXPECT_EQ(QUBDocument::fromPage(static_cast<IPageDocument*>(nullptr)), nullptr);
    EXPECT_EQ(QUBDocument::fromPage(&otherKind), nullptr);
    auto page = std::make_unique<QUBDocument>();
    IPageDocument* asPage = page.get();
    const IPageDocument* asConstPage = page.get();
    EXPECT_EQ(QUBDocument::fromPage(asPage), page.get());
    EXPECT_EQ(QUBDocument::fromPage(asConstPage), page.get());
    page.reset();
    EXPECT_EQ(QUBDocument::fromPage(asPage), nullptr);
}

TEST(QUBDocumentRoute, CurrentFollowsTheDocumentController)
{
    Environment env;
    auto documents = std::make_shared<jorv::test::FakeDocuments>();
    QUBDocument page;
    jorv::test::FakeDocument otherKind;
    EXPECT_EQ(QUBDocument::current(), nullptr);
    PageServices::installDocumentController(documents);
    EXPECT_EQ(QUBDocument::current(), nullptr);
    documents->current = &page;
    EXPECT_EQ(QUBDocument::current(), &page);
    documents->current = &otherKind;
    EXPECT_EQ(QUBDocument::current(), nullptr);
    PageServices::installDocumentController(nullptr);
}

} // namespace
