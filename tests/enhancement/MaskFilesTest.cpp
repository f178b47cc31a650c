// The file a name chosen in the side panel's selection-file panels stands for.
#include "enhancement/panels/MaskFiles.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* chosen;
    const char* file; // null: refused
};

// A relative name has to be a single component, so a slash or a dot name is refused while a space
// is fine. The suffix is added when it is absent. An absolute path may lie outside the folder and
// is cleaned: /elsewhere/../up gives /up.msk.
const NameCase kNames[] = {
    {"regions", "/masks/regions.msk"},
    {"regions.msk", "/masks/regions.msk"},
    {"two words", "/masks/two words.msk"},
    {"/elsewhere/kept.msk", "/elsewhere/kept.msk"},
    {"/elsewhere/plain", "/elsewhere/plain.msk"},
    {"/elsewhere/../up", "/up.msk"},
    {"sub/inner", nullptr},
    {"../outside", nullptr},
    {"..", nullptr},
    {".", nullptr},
    {".msk", nullptr},
};

class MaskFileNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(MaskFileNameTest, ATypedNameIsOneComponentInTheFolder)
{
    const NameCase& row = GetParam();
    const auto file = enhancement::maskfiles::fileFor(QStringLiteral("/masks"),
                                                      QString::fromUtf8(row.chosen));
    // A refusal is an empty optional. The value_or turns a name refused by mistake into a plain
    // mismatch with an empty string.
    if (!row.file)
        EXPECT_FALSE(file) << row.chosen;
    else
        EXPECT_EQ(file.value_or(QString()).toStdString(), row.file);
}

INSTANTIATE_TEST_SUITE_P(Names, MaskFileNameTest, testing::ValuesIn(kNames));

} // namespace
