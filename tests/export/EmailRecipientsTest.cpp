// The recipients of a mail: the list check, the choice of the list that is checked and the
// addresses as the mail program gets them.
#include "export/EmailRecipients.h"

#include <gtest/gtest.h>

namespace {

struct ListCase {
    const char* list;
    const char* error;
};

class AddressList : public testing::TestWithParam<ListCase> {};

TEST_P(AddressList, AnswersTheKeyOfTheFirstFault)
{
    const ListCase& c = GetParam();
    EXPECT_EQ(EmailRecipients::multipleIdsError(QString::fromUtf8(c.list)).toStdString(), c.error)
        << c.list;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, AddressList,
    testing::Values(ListCase{"", ""}, ListCase{"ann@example.com", ""},
                    ListCase{"ann@example.com, bob@example.org", ""},
                    ListCase{"ann@example.com ,bob@example.org", ""},
                    ListCase{"ann@example.com , bob@example.org", ""},
                    ListCase{"ann@example.com bob@example.org", "IDS_ERR_MULTI_ID"},
                    ListCase{"ann@example.com,", "IDS_ERR_ID_ALPHABET"},
                    ListCase{"1ann@example.com", "IDS_ERR_ID_ALPHABET"},
                    ListCase{"ann.@example.com", "IDS_ERR_ID_VAL1"},
                    ListCase{"ann@exa_mple.com", "IDS_ERR_ID_VAL2"},
                    ListCase{"ann@mail2.example.com", "IDS_ERR_ID_VAL3"},
                    ListCase{"ann@b@example.com", "IDS_ERR_ID_VAL4"},
                    ListCase{"ann@examplecom", "IDS_ERR_ID_VAL5"},
                    ListCase{"ann@example.com,bo\x01@example.org", "IDS_ERR_ID_ALPHABET"},
                    ListCase{"ann@example.com,mailto:bob@example.org", "IDS_ERR_ID_CHARACTER"}));

TEST(Recipients, EveryListIsCheckedAndAnAddressIsNeverAUrl)
{
    // A typed To that the mail program would take as a link attaching a file, and faults in Cc
    // or Bcc behind a good To: each is refused, in the order To, Cc, Bcc.
    using EmailRecipients::validationError;
    EXPECT_EQ(validationError({"mailto:a@b.cd?attach=/etc/passwd", "", ""}),
              "IDS_ERR_ID_CHARACTER");
    EXPECT_EQ(validationError({"to@example.com", "1bad", ""}), "IDS_ERR_ID_ALPHABET");
    EXPECT_EQ(validationError({"to@example.com", "", "a@b.cd?attach=/etc/passwd"}),
              "IDS_ERR_ID_CHARACTER");
    EXPECT_EQ(validationError({"", "cc@example.com", "1bad"}), "IDS_ERR_ID_ALPHABET");
    EXPECT_EQ(validationError({"to@example.com", "1bad", "bcc@example"}), "IDS_ERR_ID_ALPHABET");
    EXPECT_EQ(validationError({"1bad", "cc@example.com", ""}), "IDS_ERR_ID_ALPHABET");
    EXPECT_EQ(validationError({"", "", "bcc@example"}), "IDS_ERR_ID_VAL5");
    EXPECT_EQ(validationError({"", "", ""}), "IDS_ERR_EMPTY_ID");
    EXPECT_EQ(
        validationError({"to@example.com", "cc@example.com, dd@example.org", "b@example.com"}),
        QString());
}

TEST(Recipients, AddressesLoseTheirBlanksAndEmptyParts)
{
    EXPECT_EQ(EmailRecipients::addresses(" ann@example.com , b ob@example.org,"),
              (QStringList{"ann@example.com", "bob@example.org"}));
    EXPECT_TRUE(EmailRecipients::addresses("").isEmpty());
}

} // namespace
