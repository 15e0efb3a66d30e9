/*
 * Reads the four gem effect documents into tables and answers lookups on them.
 * GemFxTables::ReadData passes each document's root to the Parse of its table, which builds the
 * records element by element; shared helpers read vectors and trails and split effects into normal
 * and bright lists. Colours are keyed by gem ID, weapons and costumes by resource name, while
 * weapon visuals stay a list that is searched from the front. Malformed vectors and bones throw
 * and so end the read, whereas an effect of unknown Type is only dropped.
 */
#include "data/gems/GemFxTemplates.h"

#include "data/templates/TemplateException.h"
#include "data/templates/TemplateReader.h"
#include "data/templates/TemplateRecords.h"
#include "foundation/runtime/BKDebug.h"

#include <pugixml.hpp>

#include <algorithm>

namespace Brannock::Engine::Templates
{
namespace
{

using Utilities::TemplateReader;

// Three floats joined by ','; pieces after the third are ignored.
Stage::Vector3 ParseFloatTriple(std::string_view text)
{
    const std::vector<std::string_view> pieces = TemplateReader::Split(text, ',');
    // Checked before the pieces are indexed. "1,2" throws with the text quoted, and "1,2,3,4"
    // gives (1, 2, 3).
    if (pieces.size() < 3)
    {
        throw Utilities::TemplateException("'" + std::string(text) + "' is not three numbers joined by ','");
    }
    return {TemplateReader::ParseFloat(pieces[0]), TemplateReader::ParseFloat(pieces[1]),
            TemplateReader::ParseFloat(pieces[2])};
}

Stage::Vector3 FloatTriple(const pugi::xml_node& element, const char* name)
{
    return TemplateReader::Read(element, name, &ParseFloatTriple);
}

std::vector<std::int32_t> Thresholds(const pugi::xml_node& alphaConfig, const char* name)
{
    // The numbers sit one level down, under "Thresholds" of the child called `name`, and that
    // child has to exist.
    const pugi::xml_node element = TemplateReader::RequiredChild(alphaConfig, name);
    return TemplateReader::Read(
        element, "Thresholds",
        [](std::string_view text)
        { return TemplateReader::ParseList(text, ',', &TemplateReader::ParseInteger<std::int32_t>); });
}

// Puts a read effect into the list of its Type. Another type drops it, with a warning naming the entry.
template <class Fx>
void Sort(const pugi::xml_node& fx, const std::string& resName, Fx effect, std::vector<Fx>& normal,
          std::vector<Fx>& bright)
{
    const std::string type = TemplateReader::Text(fx, "Type");
    // The comparison is exact, so "normal" in lower case counts as unknown.
    if (type == "Normal")
    {
        normal.push_back(std::move(effect));
    }
    else if (type == "Bright")
    {
        bright.push_back(std::move(effect));
    }
    else
    {
        // Logged and not thrown, so one bad Type costs one effect and the load goes on. The
        // callers parse the effect's other values first, so a malformed Position still throws even
        // for an entry that would be dropped here.
        Utilities::BKDebug::LogWarning("Gem effect of '{0}' at offset {1} dropped: unknown Type '{2}'", resName,
                                       fx.offset_debug(), type);
    }
}

// A template because weapons and weapon visuals each declare their own TrailData with the same two
// fields.
template <class Trail> Trail ReadTrail(const pugi::xml_node& element)
{
    Trail trail;
    trail.LowerPosition = FloatTriple(element, "LowerPosition");
    trail.UpperPosition = FloatTriple(element, "UpperPosition");
    return trail;
}

// Returns a copy of the name, so the key stays intact when the record itself is moved.
constexpr auto ByResName = [](const auto& record) { return record.ResName; };

} // namespace

GemFxColorData::GemColorData GemFxColorData::GemColorData::Parse(const pugi::xml_node& element)
{
    GemColorData color;
    // The gem's number is called "ID" in this document but "GemID" in the weapon visuals.
    color.GemID = TemplateReader::Int(element, "ID");
    color.IsBright = TemplateReader::Boolean(element, "IsBright");
    color.IsSeries = TemplateReader::Boolean(element, "IsSeries");
    color.UseAdditiveShader = TemplateReader::Boolean(element, "UseAdditiveShader");
    color.NormalColor = TemplateReader::Color(element, "NormalColor");
    color.SeriesColor = TemplateReader::Color(element, "SeriesColor");
    color.BrightColor = TemplateReader::Color(element, "BrightColor");
    return color;
}

GemFxColorData GemFxColorData::Parse(const pugi::xml_node& root)
{
    GemFxColorData data;
    // AlphaConfig and its three children are required; the gem colours are read after them.
    const pugi::xml_node alpha = TemplateReader::RequiredChild(root, "AlphaConfig");
    data.NormalAlphaThresholds = Thresholds(alpha, "Normal");
    data.SeriesAlphaThresholds = Thresholds(alpha, "Series");
    data.BrightAlphaThresholds = Thresholds(alpha, "Bright");
    Utilities::ReadRecords<GemColorData>(root, "GemColor", data.GemColors,
                                         [](const GemColorData& color) { return color.GemID; });
    return data;
}

float GemFxColorData::AlphaForLevel(const std::vector<std::int32_t>& thresholds, std::int32_t level)
{
    // Has to come first, since back() on an empty vector is undefined.
    if (thresholds.empty())
    {
        return 0.0f;
    }
    // Testing for at least 1 first keeps a negative level from turning into a huge unsigned
    // number. With thresholds 60, 120, 255, level 2 gives 120 / 255, about 0.47, while levels 0
    // and 9 both take 255 and give 1.
    const bool inList = level >= 1 && static_cast<std::size_t>(level) <= thresholds.size();
    const std::int32_t threshold = inList ? thresholds[static_cast<std::size_t>(level) - 1] : thresholds.back();
    return static_cast<float>(threshold) / 255.0f;
}

WeaponGemFxData::WeaponFxData WeaponGemFxData::WeaponFxData::Parse(const pugi::xml_node& element)
{
    WeaponFxData weapon;
    weapon.ResName = TemplateReader::Text(element, "ResName");
    // A missing child gives a null node, which tests false, and the weapon's Trail then stays
    // empty.
    if (const pugi::xml_node trail = element.child("Trail"))
    {
        weapon.Trail = ReadTrail<TrailData>(trail);
    }
    for (const pugi::xml_node& fx : element.children("Fx"))
    {
        FxData effect;
        effect.LifeTime = TemplateReader::Float(fx, "LifeTime");
        // The one value of the effect that is given a fallback, here 0.
        effect.Radius = TemplateReader::Float(fx, "Radius", 0.0f);
        effect.Position = FloatTriple(fx, "Position");
        effect.Rotation = FloatTriple(fx, "Rotation");
        // Needs ResName read beforehand, as the warning for a dropped effect names it.
        Sort(fx, weapon.ResName, effect, weapon.NormalFxs, weapon.BrightFxs);
    }
    return weapon;
}

WeaponGemFxData WeaponGemFxData::Parse(const pugi::xml_node& root)
{
    WeaponGemFxData data;
    Utilities::ReadRecords<WeaponFxData>(root, "Weapon", data.WeaponFxs, ByResName);
    return data;
}

ClothGemFxData::ClothFxData ClothGemFxData::ClothFxData::Parse(const pugi::xml_node& element)
{
    ClothFxData cloth;
    cloth.ResName = TemplateReader::Text(element, "ResName");
    for (const pugi::xml_node& fx : element.children("Fx"))
    {
        FxData effect;
        effect.Position = FloatTriple(fx, "Position");
        const std::string bone = TemplateReader::Text(fx, "Bone");
        // An empty Bone is accepted and leaves both bone names unset, which differs from a bone
        // with an empty name.
        if (!bone.empty())
        {
            const std::vector<std::string_view> pieces = TemplateReader::Split(bone, ';');
            // "Spine;Chest" gives the man Spine and the woman Chest. A single name without ';'
            // throws instead of serving for both, and pieces after the second are ignored.
            if (pieces.size() < 2)
            {
                throw Utilities::TemplateException("Bone '" + bone + "' of <Fx> at offset " +
                                                   std::to_string(fx.offset_debug()) +
                                                   " is not a man's and a woman's bone joined by ';'");
            }
            // Copied into strings because the pieces are views into the local `bone`, which ends
            // with this block.
            effect.ManBone = std::string(pieces[0]);
            effect.WomanBone = std::string(pieces[1]);
        }
        Sort(fx, cloth.ResName, effect, cloth.NormalFxs, cloth.BrightFxs);
    }
    return cloth;
}

ClothGemFxData ClothGemFxData::Parse(const pugi::xml_node& root)
{
    ClothGemFxData data;
    Utilities::ReadRecords<ClothFxData>(root, "Cloth", data.ClothFxs, ByResName);
    return data;
}

const ClothGemFxData::ClothFxData* ClothGemFxData::Find(std::string_view resName) const
{
    // The map's transparent std::less<> lets a string_view be searched without building a
    // std::string.
    auto found = ClothFxs.find(resName);
    if (found == ClothFxs.end())
    {
        // The caller gets no sign that the fallback was used. The pointer refers to the map's own
        // record, so it must not be kept across a reload of the table.
        found = ClothFxs.find(DefaultCloth);
    }
    return found == ClothFxs.end() ? nullptr : &found->second;
}

WeaponVisualGemFxData::GemFxData WeaponVisualGemFxData::GemFxData::Parse(const pugi::xml_node& element)
{
    GemFxData gem;
    gem.GemID = TemplateReader::Int(element, "GemID");
    gem.ResName = TemplateReader::Text(element, "ResName");
    // Required here, unlike the optional trail of WeaponFxData, so a weapon visual without a Trail
    // element is not accepted.
    gem.Trail = ReadTrail<TrailData>(TemplateReader::RequiredChild(element, "Trail"));
    for (const pugi::xml_node& fx : element.children("Fx"))
    {
        FxData effect;
        effect.Name = TemplateReader::Text(fx, "Name");
        effect.BoneName = TemplateReader::Text(fx, "BoneName");
        effect.Additive = TemplateReader::Boolean(fx, "Additive");
        effect.Scale = TemplateReader::Float(fx, "Scale");
        effect.Position = FloatTriple(fx, "Position");
        effect.Rotation = FloatTriple(fx, "Rotation");
        // The effects stay in one list in document order; this document's effects are not split by
        // Type.
        gem.Fxs.push_back(std::move(effect));
    }
    return gem;
}

WeaponVisualGemFxData WeaponVisualGemFxData::Parse(const pugi::xml_node& root)
{
    WeaponVisualGemFxData data;
    data.GemFxs = Utilities::ReadList<GemFxData>(root, "WeaponVisual");
    return data;
}

const WeaponVisualGemFxData::GemFxData* WeaponVisualGemFxData::Find(std::string_view resName, std::int32_t gemID) const
{
    // Both name and gem have to match. With duplicates the earlier entry wins, and the later ones
    // can only be reached through GemFxs itself.
    const auto found = std::find_if(GemFxs.begin(), GemFxs.end(),
                                    [&](const GemFxData& gem) { return gem.ResName == resName && gem.GemID == gemID; });
    return found == GemFxs.end() ? nullptr : &*found;
}

bool WeaponVisualGemFxData::HasResName(std::string_view resName) const
{
    // Ignores the gem, so this can be true while Find returns null for a particular gem ID.
    return std::any_of(GemFxs.begin(), GemFxs.end(), [&](const GemFxData& gem) { return gem.ResName == resName; });
}

void GemFxTables::ReadData(const Utilities::AssetBundlePtr& config)
{
    // A pugixml node is only a handle into its document. The document returned by ReadDocument
    // lives until the end of the statement, which covers Parse; a root saved in a variable could
    // outlast it. The same holds for the three reads below.
    Colors = GemFxColorData::Parse(TemplateReader::ReadDocument(config, "GemColors")->document_element());
    Weapons = WeaponGemFxData::Parse(TemplateReader::ReadDocument(config, "WeaponGemFxs")->document_element());
    Clothes = ClothGemFxData::Parse(TemplateReader::ReadDocument(config, "ClothGemFxs")->document_element());
    // The document's name ends in "GemsFx", not "GemFxs" as in the two before it.
    WeaponVisuals =
        WeaponVisualGemFxData::Parse(TemplateReader::ReadDocument(config, "WeaponVisualGemsFx")->document_element());
}

} // namespace Brannock::Engine::Templates
