// The keyword setters of a correction preset.
#include "editor/presets/QUBMac_PCConfigObj.h"

#include <initializer_list>
#include <utility>

namespace editor {

namespace {

using Keyword = std::pair<const char*, int>;

// Stores the number of the keyword that equals text; any other text leaves field alone.
void setFromKeyword(int& field, const QString& text, std::initializer_list<Keyword> keywords)
{
    // With no match the field keeps what it held, so a second call with an unknown keyword leaves
    // the earlier number instead of going back to 0.
    for (const auto& [keyword, number] : keywords) {
        if (text == QLatin1String(keyword)) {
            field = number;
            return;
        }
    }
}

} // namespace

// These numbers start at 1, so on a new preset 0 means that no known keyword was read.
void QUBMac_PCConfigObj::setTintRemovalType(const QString& keyword)
{
    setFromKeyword(m_nTintRemovalType, keyword,
                   {{"TINTCORRECT_DEFAULT", kTintCorrectDefault},
                    {"TINTCORRECT_CONSERVATIVE", kTintCorrectConservative},
                    {"TINTCORRECT_SPECIAL", kTintCorrectSpecial}});
}

// HIGH_CONTRAST is 0, the same as the initial value, so an unknown keyword on a new preset cannot
// be told from it.
void QUBMac_PCConfigObj::setContrastType(const QString& keyword)
{
    setFromKeyword(m_nContrastType, keyword,
                   {{"HIGH_CONTRAST", kHighContrast}, {"HIGH_DEFINITION", kHighDefinition}});
}

// On a new preset "AGGRESSIVENESS_B" stores 1, while "aggressiveness_b" matches nothing and leaves
// 0, the number of AGGRESSIVENESS_A.
void QUBMac_PCConfigObj::setAggressiveType(const QString& keyword)
{
    setFromKeyword(m_nAggressiveType, keyword,
                   {{"AGGRESSIVENESS_A", kAggressivenessA},
                    {"AGGRESSIVENESS_B", kAggressivenessB},
                    {"AGGRESSIVENESS_C", kAggressivenessC}});
}

void QUBMac_PCConfigObj::setQUBCMode(const QString& keyword)
{
    setFromKeyword(m_nQUBCMode, keyword,
                   {{"DCF_STANDARD", kDcfStandard}, {"DCF_VIVID", kDcfVivid}});
}

} // namespace editor
