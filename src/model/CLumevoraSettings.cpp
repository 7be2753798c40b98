/*
 * Keeps the preferences in step with an INI file through a table that pairs key names with member
 * pointers. load() and save() walk the same three key lists, and the type of a member decides how
 * its value is converted. The default constructor registers the first object as the shared
 * instance, fills the what's-new flags, loads and then saves; that order matters, because load()
 * reads just the flags already present. The high-profile switch stays outside the table and has
 * its own save path.
 */
#include "model/CLumevoraSettings.h"

#include "base/CDataFolders.h"
#include "base/NumberRange.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <variant>

CLumevoraSettings* CLumevoraSettings::instance = nullptr;

// Every persisted key with its member, in the order load reads them. The key is the member's
// name without "m_"; the variant's type is the type read and written.
struct CSettingsKeys
{
    using S = CLumevoraSettings;
    using Member =
        std::variant<QString S::*, bool S::*, float S::*, int S::*, double S::*, unsigned int S::*>;
    // name is the key as it stands in the INI file; changing it leaves the stored value behind,
    // and the preference falls back to its default.
    struct Key
    {
        const char* name;
        Member member;
    };

    // A row added here is enough for a preference to be both loaded and saved. The list is built
    // once, on first use.
    static const std::vector<Key>& beforeWhatsNew()
    {
        static const std::vector<Key> keys = {
            {"lastSvgFolder", &S::m_lastSvgFolder},
            {"lastImageFolder", &S::m_lastImageFolder},
            {"lastAudioFolder", &S::m_lastAudioFolder},
            {"lastDocumentFolder", &S::m_lastDocumentFolder},
            {"useAutoCloseWhileDrawing", &S::m_useAutoCloseWhileDrawing},
            {"useAutoSimplifyAfterFreeHandTools", &S::m_useAutoSimplifyAfterFreeHandTools},
            {"minSpacementWhileDrawing", &S::m_minSpacementWhileDrawing},
            {"initialRenderTool", &S::m_initialRenderTool},
            {"useForceInternalRenderBufferSize", &S::m_useForceInternalRenderBufferSize},
            {"internalBufferSizeWidth", &S::m_internalBufferSizeWidth},
            {"internalBufferSizeHeight", &S::m_internalBufferSizeHeight},
            {"alsoCopyDrawnKeyFramesWhenCopyFrames", &S::m_alsoCopyDrawnKeyFramesWhenCopyFrames},
            {"alsoMoveDrawnKeyFramesWhenMoveFrames", &S::m_alsoMoveDrawnKeyFramesWhenMoveFrames},
            {"hideObjectsAtSourceWhenMoveThemToNewPositionOnTimeline",
             &S::m_hideObjectsAtSourceWhenMoveThemToNewPositionOnTimeline},
            {"clearDrawnKeyFramesAfterTimelineOperations",
             &S::m_clearDrawnKeyFramesAfterTimelineOperations},
            {"shouldSmoothBeforeSimplify", &S::m_shouldSmoothBeforeSimplify},
            {"simplifyFactorCount", &S::m_simplifyFactorCount},
            {"playIsSynchedToFps", &S::m_playIsSynchedToFps},
            {"highlightBonesSkin", &S::m_highlightBonesSkin},
            {"enableBoneIK", &S::m_enableBoneIK},
            {"audioDeviceName", &S::m_audioDeviceName},
            {"isAudioViewerUsingDefaultMode", &S::m_isAudioViewerUsingDefaultMode},
            {"audioSampleRate", &S::m_audioSampleRate},
            {"useSSAAWhenExportingAnimation", &S::m_useSSAAWhenExportingAnimation},
            {"drawPageDottedContour", &S::m_drawPageDottedContour},
            {"useAudioScrubbing", &S::m_useAudioScrubbing},
            {"enableTabletPen", &S::m_enableTabletPen},
            {"enableTabletPenOnWidth", &S::m_enableTabletPenOnWidth},
            {"enableTabletPenOnAlpha", &S::m_enableTabletPenOnAlpha},
            {"considerPenWidthAsMinimum", &S::m_considerPenWidthAsMinimum},
            {"uiScale", &S::m_uiScale},
            {"totalSecondsUsed", &S::m_totalSecondsUsed},
            {"showReviewAskDialog", &S::m_showReviewAskDialog},
        };
        return keys;
    }

    // "useHighProfileRendering" sits between the two lists: read as a bool, never saved here.
    static const std::vector<Key>& afterProfile()
    {
        static const std::vector<Key> keys = {
            {"simplificationMethod", &S::m_simplificationMethod},
            {"zoomMethod", &S::m_zoomMethod},
        };
        return keys;
    }

    static const std::vector<Key>& afterWhatsNew()
    {
        static const std::vector<Key> keys = {
            {"defaultHarmonizerOption", &S::m_defaultHarmonizerOption},
            {"defaultHarmonizerSubOption", &S::m_defaultHarmonizerSubOption},
            {"viewPortQuality", &S::m_viewPortQuality},
            {"viewPortBrushOtimization", &S::m_viewPortBrushOtimization},
            {"undoHistorySize", &S::m_undoHistorySize},
        };
        return keys;
    }

    // Read as a double, since the float conversion gives 0 for 1e39. No number ("inf" and "nan"
    // too) takes the default; load() keeps each value's own range.
    static float settingsFloat(double stored, float fallback)
    {
        return std::isfinite(stored) ? heldToFloat(stored, largestFloatRange, fallback) : fallback;
    }

    // A missing key takes the member's value in defaults.
    static void read(QSettings& file, S& s, const S& defaults, const Key& key)
    {
        const QVariant v = file.value(QLatin1String(key.name), value(defaults, key));
        // The visitor is compiled for each alternative, with T as the member's type. Text that is
        // no number turns into 0 for an int, so undoHistorySize=abc arrives as 0 and load() then
        // raises it to 15.
        std::visit(
            [&](auto member) {
                using T = std::decay_t<decltype(s.*member)>;
                if constexpr (std::is_same_v<T, QString>)
                    s.*member = v.toString();
                else if constexpr (std::is_same_v<T, bool>)
                    s.*member = v.toBool();
                else if constexpr (std::is_same_v<T, float>)
                    s.*member = settingsFloat(v.toDouble(), defaults.*member);
                else if constexpr (std::is_same_v<T, int>)
                    s.*member = v.toInt();
                else if constexpr (std::is_same_v<T, double>)
                    s.*member = v.toDouble();
                else
                    s.*member = v.toUInt();
            },
            key.member);
    }

    // Serves two ends: write() takes the value to store from it, and read() the fallback from the
    // defaults object.
    static QVariant value(const S& s, const Key& key)
    {
        return std::visit([&](auto member) { return QVariant::fromValue(s.*member); }, key.member);
    }

    static void write(QSettings& file, const S& s, const std::vector<Key>& keys)
    {
        for (const Key& key : keys)
            file.setValue(QLatin1String(key.name), value(s, key));
    }
};

namespace {

// The text is both the flag's key in whatsNewFlags and its key in the INI file. A version added
// here starts as true, as long as the file has no entry for it.
const char* const whatsNewVersions[] = {
    "V_1_9_0",  "V_1_9_12", "V_1_9_13", "V_1_9_14", "V_1_9_15", "V_1_9_16",
    "V_1_9_17", "V_2_0_0",  "V_2_0_2",  "V_2_0_3",  "V_2_0_4",  "V_2_5_0",
    "V_2_6_0",  "V_2_6_2",  "V_2_7_0",  "V_2_7_1",  "V_2_7_2",
};

QString configLocation()
{
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir(location).mkpath(QStringLiteral("Lumevora"));
    return QDir(location).absolutePath();
}

QString textureFolder()
{
    return CDataFolders::localDataFolder() + "/textures";
}

} // namespace

CLumevoraSettings::CLumevoraSettings()
{
    if (!instance) {
        // Set before instance is published, so the static profile queries answer high until load()
        // puts the stored choice in.
        m_useHighProfileRendering = 1;
        instance = this;
        m_shapesFolder = CDataFolders::shapesFolder();
    }
    for (const char* version : whatsNewVersions)
        whatsNewFlags.insert(QLatin1String(version), true);
    load();
    // Writes back at once, so missing keys appear with their defaults and corrected values replace
    // the stored ones.
    save();
}

CLumevoraSettings* CLumevoraSettings::createInstance()
{
    // Makes a further object on each call, owned by the caller; instance keeps pointing at the
    // first.
    return new CLumevoraSettings;
}

QString CLumevoraSettings::settingsFilePath()
{
    return configLocation() + "/Lumevora.ini";
}

QString CLumevoraSettings::palettesFilePath()
{
    return configLocation() + "/palettes.json";
}

QString CLumevoraSettings::localDataFolder()
{
    return CDataFolders::localDataFolder();
}

QString CLumevoraSettings::lastImageFolder() const
{
    // Covers a folder set to empty during the run; load() has its own replacement for an empty
    // stored one.
    return m_lastImageFolder.isEmpty() ? textureFolder() : m_lastImageFolder;
}

CLumevoraSettings CLumevoraSettings::defaults()
{
    // The tagged constructor does not load. The default one would call load(), which calls this
    // method again, without end.
    CLumevoraSettings d{DefaultsTag{}};
    d.m_lastSvgFolder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    d.m_lastImageFolder = textureFolder();
    d.m_lastAudioFolder = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    d.m_lastDocumentFolder =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Lumevora";
    return d;
}

void CLumevoraSettings::load()
{
    QSettings file(settingsFilePath(), QSettings::IniFormat);
    // Brings in changes made to the file by other programs.
    file.sync();
    const CLumevoraSettings d = defaults();
    for (const auto& key : CSettingsKeys::beforeWhatsNew()) {
        CSettingsKeys::read(file, *this, d, key);
        // An empty stored folder counts as missing here; read() falls back just when the key is
        // absent.
        if (qstrcmp(key.name, "lastImageFolder") == 0 && m_lastImageFolder.isEmpty())
            m_lastImageFolder = d.m_lastImageFolder;
    }
    keepFreeHandSpacingInRange();
    // Holds the count between 0 and 20: -3 becomes 1, 25 becomes 20.
    if (m_simplifyFactorCount < 0)
        m_simplifyFactorCount = 1;
    else if (m_simplifyFactorCount > 19)
        m_simplifyFactorCount = 20;
    // Turns the bool into 1 or 0, the two values the profile queries compare with; without the key
    // the run is low profile.
    m_useHighProfileRendering =
        file.value(QStringLiteral("useHighProfileRendering"), false).toBool() ? 1 : 0;
    for (const auto& key : CSettingsKeys::afterProfile())
        CSettingsKeys::read(file, *this, d, key);
    // Changes values in place and adds no keys, which keeps the iterator valid.
    for (auto it = whatsNewFlags.begin(); it != whatsNewFlags.end(); ++it)
        it.value() = file.value(it.key(), true).toBool();
    for (const auto& key : CSettingsKeys::afterWhatsNew())
        CSettingsKeys::read(file, *this, d, key);
    if (m_undoHistorySize < 15)
        m_undoHistorySize = 15;
}

// The free-hand tools fill a stroke's gaps in steps of this spacing, so a spacing near 0 (also
// what a damaged value reads as) would never end; the range is the preference page's.
void CLumevoraSettings::keepFreeHandSpacingInRange()
{
    const float stored = m_minSpacementWhileDrawing;
    // Tested first because std::clamp hands NaN back unchanged and would turn an infinity into an
    // end of the range.
    if (!std::isfinite(stored))
        m_minSpacementWhileDrawing = defaults().m_minSpacementWhileDrawing;
    else
        m_minSpacementWhileDrawing = std::clamp(stored, minFreeHandSpacing, maxFreeHandSpacing);
    // 0.2 becomes 1 and 80 becomes 50, both with a warning; 10 passes silently. NaN is unequal to
    // any number, so it is reported too.
    if (m_minSpacementWhileDrawing != stored)
        qWarning("CLumevoraSettings::load() - minSpacementWhileDrawing %g is out of range, "
                 "using %g",
                 double(stored), double(m_minSpacementWhileDrawing));
}

void CLumevoraSettings::save()
{
    QSettings file(settingsFilePath(), QSettings::IniFormat);
    file.sync();
    // setValue changes the settings in memory; the QSettings destructor writes them out when the
    // method ends.
    CSettingsKeys::write(file, *this, CSettingsKeys::beforeWhatsNew());
    CSettingsKeys::write(file, *this, CSettingsKeys::afterProfile());
    for (auto it = whatsNewFlags.cbegin(); it != whatsNewFlags.cend(); ++it)
        file.setValue(it.key(), it.value());
    CSettingsKeys::write(file, *this, CSettingsKeys::afterWhatsNew());
}

// Stores the choice for the next start and leaves the running profile alone.
// nextHighProfileRendering has to be set beforehand, since its initial 0 would store false.
void CLumevoraSettings::saveHighProfileRendering()
{
    QSettings file(settingsFilePath(), QSettings::IniFormat);
    file.setValue(QStringLiteral("useHighProfileRendering"), m_nextHighProfileRendering == 1);
    file.sync();
}

bool CLumevoraSettings::isHighProfileRendering()
{
    // Without a store the answer is high, matching the 1 that highProfileRenderingMode() gives.
    return !instance || instance->m_useHighProfileRendering == 1;
}

bool CLumevoraSettings::isLowProfileRendering()
{
    return instance && instance->m_useHighProfileRendering == 0;
}

int CLumevoraSettings::highProfileRenderingMode()
{
    return instance ? instance->m_useHighProfileRendering : 1;
}
