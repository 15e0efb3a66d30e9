#pragma once

#include "stage/core/Ref.h"
#include "stage/math/Color.h"
#include "stage/math/Vector2.h"
#include "stage/scene/SceneObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Brannock::Game::Objects
{
class GSprite;
}

namespace Brannock::Game::Network
{

// What the combat handlers show: floating texts, temporary effects on objects, buff effects taken off,
// chaining lines, skill effects and one-shot sounds. The default shows them through the start scene's
// renderers and sound pool; a world without them shows nothing. Tests put a recording double in its
// place.
class ICombatView
{
public:
    enum class TextStyle : std::int32_t
    {
        SkillName,
        DamageDealt,
        CritDamageDealt,
        PetDamageDealt,
        PetCritDamageDealt,
        DamageTaken,
        CritDamageTaken,
        StrikeThroughDamageDealt,
        StrikeThroughDamageTaken,
        Miss,
        HPHeal,
        MPHeal,
    };
    using FxCallback = std::function<void(Stage::SceneObject*)>;

    virtual ~ICombatView() = default;
    // The style's name ("DamageDealt").
    [[nodiscard]] static std::string StyleName(TextStyle style);
    virtual void MakeText(TextStyle style, const std::string& text, const Stage::SceneObject& object) = 0;
    // `lifeMs` -1: the effect's own life.
    virtual void DisplayTemporaryFx(Objects::GSprite& sprite, const std::string& resName, std::int32_t lifeMs) = 0;
    virtual void RemoveTemporaryFx(Objects::GSprite& sprite, const std::string& resName) = 0;
    virtual void RemoveBuff(Objects::GSprite& sprite, std::int32_t buffID) = 0;
    // `durationMs` 0 or less keeps the line until it is destroyed; its sound loops while it lives.
    virtual void MakeChainingLine(Stage::SceneObject& source, Stage::SceneObject& target, Stage::Color color,
                                  const std::string& sound, const std::string& sourceBone,
                                  const std::string& targetBone, std::int32_t durationMs) = 0;
    // The first line from the source to the target.
    virtual void DestroyChainingLine(const Stage::SceneObject& source, const Stage::SceneObject& target) = 0;
    // Every line from the source whose target is gone.
    virtual void DestroyChainingLinesWithoutTarget(const Stage::SceneObject& source) = 0;
    // Every line from or to the object.
    virtual void DestroyAllChainingLines(const Stage::SceneObject& object) = 0;
    // The effect object of a skill effect, to `done` (null when it cannot be made); at once or later.
    virtual void LoadSkillFx(const std::string& fxName, FxCallback done) = 0;
    // The default model scale percentage over 100.
    [[nodiscard]] virtual float ModelScale() const = 0;
    // A one-shot sound that destroys itself after it stops; false when the sound cache lacks it.
    virtual bool PlaySound(const std::string& soundName, std::int32_t delayMs) = 0;
};

// The combat handlers' seams, one store of the client (reset with ClientState::ResetAll).
struct CombatSeams
{
    // Null: the renderers' view.
    std::shared_ptr<ICombatView> View;

    static CombatSeams& Get();
    // The view in use: the filled one, else the renderers'.
    static ICombatView& ViewInUse();
};

// Shared rules of the combat handlers.
namespace Combat
{
// The object id of the leader's current pet; -1 with no pet called.
[[nodiscard]] std::int32_t LeaderPetObjectID();
// The far-object skip: true when a combat effect at the point should not be shown (far from the
// leader while the frame rate is low and the option is on).
[[nodiscard]] bool SkipFar(Stage::Vector2 point);
// The bone of an object's end by its kind and sex.
// A role of sex 1 takes the man's, any other role the woman's, any other object the monster's; empty when
// that bone is not given.
[[nodiscard]] std::string BoneFor(const Objects::GSprite& sprite, const std::optional<std::string>& man,
                                  const std::optional<std::string>& woman, const std::optional<std::string>& monster);
} // namespace Combat

} // namespace Brannock::Game::Network
