/*
 * Writes fills as settings dictionary entries and profile integers and reads single entries back.
 * Both setters look up the names of the object kind and then branch on the brush type, with stored
 * fill modes 0 for solid, 1 for gradient and 2 for texture. SetPreviousSettings touches the
 * dictionary only, while SetDefaultSettings also writes the profile and hands the fill to the
 * host. Dictionary access goes through settings(), which asks for the controller anew at each
 * call.
 */
#include "panels/dialogs/FillSettings.h"

#include "panels/dialogs/FillDialogServices.h"

#include "effects/AppServices.h"

#include <QColor>
#include <QVariant>

#include <array>

namespace {

// The suffix of each kind's dictionary keys, and the prefix of its profile entries.
struct KindNames {
    const char* key;     // "BG", "TEXT", "SHAPES"
    const char* texture; // "InText", "InShapes"; null for the background
    const char* profile; // "Bg", "Text", "Shape"
};

// The kind is the index into the table, so the rows must stay in the order of FillObjectKind 0 to
// 2. Single colours (4) and unknown kinds give null, which callers take as nothing to store by
// kind.
const KindNames* namesOf(std::uint32_t kind)
{
    static const std::array<KindNames, 3> names{{
        {"BG", nullptr, "Bg"},
        {"TEXT", "InText", "Text"},
        {"SHAPES", "InShapes", "Shape"},
    }};
    return kind < names.size() ? &names[kind] : nullptr;
}

IAppInfo* settings()
{
    const auto controller = AppServices::controller();
    return controller ? controller->appInfo() : nullptr;
}

// Without a controller or its settings object the value is dropped silently.
void store(const QString& key, const QVariant& value)
{
    if (IAppInfo* info = settings())
        info->setPrefrenceInfo(key, value);
}

QVariant colorValue(const platform::Color& c)
{
    return QVariant::fromValue(QColor::fromRgbF(c.red, c.green, c.blue, c.alpha));
}

// The head and the kind's suffix are joined as they are: "PrevFillModeFor" and "BG" give
// "PrevFillModeForBG".
QString key(const char* head, const KindNames& names)
{
    return QString::fromLatin1(head) + QString::fromLatin1(names.key);
}

// One entry per channel: the prefix "BgDefaultStartColor" gives "BgDefaultStartColorR", "G" and
// "B" endings. Alpha is not written here; only the dictionary colour from colorValue carries it.
void writeChannels(const QString& section, const QString& prefix, const platform::Color& c)
{
    AppServices::writeProfileInt(section, prefix + 'R', profileChannel(c.red));
    AppServices::writeProfileInt(section, prefix + 'G', profileChannel(c.green));
    AppServices::writeProfileInt(section, prefix + 'B', profileChannel(c.blue));
}

// The dictionary and profile part of a default fill of a kind with names.
void writeDefaultFill(const KindNames& names, const QString& section, const ClrPicker& fill)
{
    const QString profile = QString::fromLatin1(names.profile);
    const QString fillType = profile + QStringLiteral("DefaultFillType");
    if (fill.m_BrushType == kBrushSolid) {
        AppServices::writeProfileInt(section, fillType, 0);
        writeChannels(section, profile + QStringLiteral("DefaultStartColor"), fill.m_StartColor);
        store(key("DefaultFillModeFor", names), 0);
        store(key("DefaultSoildColorFor", names), colorValue(fill.m_StartColor));
        return;
    }
    // Gradients and textures both get here, so the start colour reaches the profile before the
    // brush type is told apart.
    writeChannels(section, profile + QStringLiteral("DefaultStartColor"), fill.m_StartColor);
    if (fill.isGradient()) {
        AppServices::writeProfileInt(section, fillType, 1);
        writeChannels(section, profile + QStringLiteral("DefaultEndColor"), fill.m_EndColor);
        store(key("DefaultFillModeFor", names), 1);
        store(key("DefaultGradientFillTypeFor", names), gradientTypeCode(fill));
        store(key("DefaultStartColorFor", names), colorValue(fill.m_StartColor));
        store(key("DefaultEndColorFor", names), colorValue(fill.m_EndColor));
    } else if (fill.m_BrushType == kBrushTexture && names.texture) {
        store(key("DefaultFillModeFor", names), 2);
        store(QStringLiteral("DefaultTextureFileName") + QString::fromLatin1(names.texture),
              fill.m_fileName);
    }
}

} // namespace

namespace FillSettings {

void SetPreviousSettings(std::uint32_t objectKind, const ClrPicker& fill)
{
    const KindNames* names = namesOf(objectKind);
    if (!names)
        return;
    // The mode is written inside each branch, not up front, so a fill that matches none of them
    // leaves the earlier mode and its values untouched.
    const QString mode = key("PrevFillModeFor", *names);
    if (fill.m_BrushType == kBrushSolid) {
        store(mode, 0);
        store(key("PrevSoildColorFor", *names), colorValue(fill.m_StartColor));
    } else if (fill.isGradient()) {
        store(mode, 1);
        store(key("PrevGradientFillTypeFor", *names), gradientTypeCode(fill));
        store(key("PrevStartColorFor", *names), colorValue(fill.m_StartColor));
        store(key("PrevEndColorFor", *names), colorValue(fill.m_EndColor));
    } else if (fill.m_BrushType == kBrushTexture && names->texture) {
        store(mode, 2);
        // Shapes keep the path they had when no thumbnail was chosen; texts store it as it is.
        if (objectKind == kFillText || !fill.m_fileName.isEmpty())
            store(QStringLiteral("PrevTextureFileName") + QString::fromLatin1(names->texture),
                  fill.m_fileName);
    }
}

QString defaultColorKey(int slot)
{
    static const std::array<const char*, 10> keys{
        "DefaultCenterOutlineColor",       "DefaultInsideOutlineColor",
        "DefaultOutsideOutlineColor",      "DefaultColorForShadow",
        "DefaultColorInnerGlow",           "DefaultColorOuterGlow",
        "DefaultHighlightColorInnerBevel", "DefaultShadowColorInnerBevel",
        "DefaultHighlightColorOuterBevel", "DefaultShadowColorOuterBevel"};
    // Slots count from 1 and the table from 0: slot 4 reads index 3, "DefaultColorForShadow". The
    // empty result for any other slot is what sends SetDefaultSettings on to the whole fill.
    if (slot < 1 || slot > int(keys.size()))
        return {};
    return QString::fromLatin1(keys[std::size_t(slot - 1)]);
}

// Open mode 6 moves text and shape defaults to the page section; the background stays in
// "DefaultFillStyle" in every mode.
QString defaultFillSection(std::uint32_t objectKind, int thumbOpenMode)
{
    if (objectKind != kFillBackground && thumbOpenMode == 6)
        return QStringLiteral("DefaultPageFillStyle");
    return QStringLiteral("DefaultFillStyle");
}

void SetDefaultSettings(int defaultSlot, std::uint32_t objectKind, const ClrPicker& fill,
                        int thumbOpenMode, IFillDialogHost& host)
{
    const QString colorKey = defaultColorKey(defaultSlot);
    if (!colorKey.isEmpty()) {
        store(colorKey, colorValue(fill.m_StartColor));
        // A colour slot ends here, so neither the default fill of the kind nor the last-background
        // record changes.
        return;
    }
    if (const KindNames* names = namesOf(objectKind))
        writeDefaultFill(*names, defaultFillSection(objectKind, thumbOpenMode), fill);
    // Runs for every object kind, including those without names, for which nothing else was
    // stored.
    host.setLastBgInfo(fill);
}

QVariant preference(const QString& key)
{
    const IAppInfo* info = settings();
    return info ? info->getPrefrenceInfo(key) : QVariant();
}

// Only reads: the two keys asked for here are not among those SetPreviousSettings writes.
QVariant GetPreviousSettings(std::uint32_t objectKind)
{
    if (objectKind == kFillText)
        return preference(QStringLiteral("PrevDrawerForTextureInText"));
    if (objectKind == kFillShapes)
        return preference(QStringLiteral("PrevDrawerForTextureInShapes"));
    return {};
}

} // namespace FillSettings
