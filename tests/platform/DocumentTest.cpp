// The document stand-in: change counting, window controllers and the shared document controller.
#include "platform/Document.h"

#include <gtest/gtest.h>

namespace {

using platform::Document;
using platform::DocumentController;

// Counts its closings in an integer owned by the test, so the number can still be read after the
// document has destroyed the controller.
class CountingController : public platform::WindowController {
public:
    explicit CountingController(int* closed)
        : m_closed(closed)
    {
    }
    void close() override { ++*m_closed; }

private:
    int* m_closed;
};

TEST(Document, ChangeCountFollowsTheCodes)
{
    Document doc;
    EXPECT_FALSE(doc.isDocumentEdited());
    doc.updateChangeCount(platform::ChangeDone);
    doc.updateChangeCount(platform::ChangeDone);
    // Two done and one undone leave 1, still edited; the next undo brings the count to 0.
    doc.updateChangeCount(platform::ChangeUndone);
    EXPECT_TRUE(doc.isDocumentEdited());
    doc.updateChangeCount(platform::ChangeUndone);
    EXPECT_FALSE(doc.isDocumentEdited());
    doc.updateChangeCount(platform::ChangeDone);
    doc.updateChangeCount(platform::ChangeCleared);
    EXPECT_FALSE(doc.isDocumentEdited());
    // A code other than the three used above leaves the document unedited.
    doc.updateChangeCount(7);
    EXPECT_FALSE(doc.isDocumentEdited());
}

TEST(Document, ClosingClosesTheWindowsOnce)
{
    // Declared outside the block so that a second closing by the document's destructor would show
    // up after it.
    int closed = 0;
    {
        Document doc;
        doc.addWindowController(std::make_unique<CountingController>(&closed));
        ASSERT_EQ(doc.windowControllers().size(), 1u);
        EXPECT_EQ(doc.windowControllers().front()->document(), &doc);
        // Closing also empties the list, which leaves the destructor no window to close again.
        doc.close();
        EXPECT_TRUE(doc.windowControllers().empty());
        EXPECT_EQ(closed, 1);
    }
    EXPECT_EQ(closed, 1);
}

TEST(DocumentController, KnowsTheOpenDocumentsAndTheCurrentOne)
{
    // The controller is shared by the whole process, so the documents added here must be gone from
    // it by the end of the test.
    DocumentController& controller = DocumentController::sharedDocumentController();
    auto first = std::make_unique<Document>();
    Document second;
    controller.addDocument(first.get());
    controller.addDocument(&second);
    // Adding the same document twice must keep a single entry.
    controller.addDocument(&second);
    EXPECT_EQ(controller.documents(), (std::vector<Document*>{first.get(), &second}));
    EXPECT_EQ(controller.currentDocument(), &second);
    controller.setCurrentDocument(first.get());
    EXPECT_EQ(controller.currentDocument(), first.get());
    // A destroyed document leaves the list; the last remaining one becomes current.
    first.reset();
    EXPECT_EQ(controller.documents(), (std::vector<Document*>{&second}));
    EXPECT_EQ(controller.currentDocument(), &second);
    // Closing takes the document off the list although the object still lives, and from then on it
    // cannot be made current.
    second.close();
    EXPECT_TRUE(controller.documents().empty());
    EXPECT_EQ(controller.currentDocument(), nullptr);
    controller.setCurrentDocument(&second);
    EXPECT_EQ(controller.currentDocument(), nullptr);
}

} // namespace
