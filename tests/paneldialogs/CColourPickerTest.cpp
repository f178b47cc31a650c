// The fill button of the shapes box: its texts, and the colour it does not keep.
#include "panels/dialogs/CColourPicker.h"

#include <gtest/gtest.h>

TEST(CColourPicker, StartsWithTheChoiceTexts)
{
    const CColourPicker button;
    EXPECT_EQ(button.m_strDefaultText, QStringLiteral("Automatic"));
    EXPECT_EQ(button.m_strCustomText, QStringLiteral("More Colours..."));
    EXPECT_EQ(button.m_strEffectText, QStringLiteral("Fill Effect..."));
    EXPECT_EQ(button.m_strNoText, QStringLiteral("No Fill"));
    // Mode 2 is the one in which setColour stores nothing; in mode 1 it keeps a text colour.
    EXPECT_EQ(button.m_nSelectionMode, 2);
    EXPECT_EQ(button.m_changeStatus, 1);
    EXPECT_FALSE(button.m_crColourBk.has_value());
}

TEST(CColourPicker, MissingTextsBecomeEmpty)
{
    CColourPicker button;
    // A null pointer does not mean "leave as it is": it replaces the text, even the default one,
    // with an empty string.
    button.setDefaultText(nullptr);
    EXPECT_TRUE(button.m_strDefaultText.isEmpty());
    const QString custom = QStringLiteral("Other...");
    button.setCustomText(&custom);
    EXPECT_EQ(button.m_strCustomText, custom);
    button.setCustomText(nullptr);
    EXPECT_TRUE(button.m_strCustomText.isEmpty());
}

TEST(CColourPicker, ChoosingClosesTheListInEveryMode)
{
    for (int mode : {1, 2}) {
        // Each mode gets a new button, so the second pass inherits nothing from the first.
        // Choosing closes the list but gives the button no colour.
        CColourPicker button;
        button.m_nSelectionMode = mode;
        button.m_bActive = 1;
        button.OnSelEndOK();
        EXPECT_EQ(button.m_bActive, 0) << mode;
        EXPECT_FALSE(button.getColour().has_value()) << mode;
    }
    CColourPicker button;
    button.m_bActive = 1;
    button.OnSelEndCancel();
    EXPECT_EQ(button.m_bActive, 0);
}

TEST(CColourPicker, KeepsAColourOnlyAsTheTextColour)
{
    CColourPicker button;
    const platform::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    button.setColour(red);
    // Red must leave no trace in the starting mode. The same call with mode 1 below reaches
    // m_crColourText, while getColour still has no value.
    EXPECT_FALSE(button.m_crColourBk.has_value());
    EXPECT_NE(button.m_crColourText, red);
    button.m_nSelectionMode = 1;
    button.setColour(red);
    EXPECT_EQ(button.m_crColourText, red);
    EXPECT_FALSE(button.getColour().has_value());
    EXPECT_TRUE(button.setBitmap(QImage()));
}
