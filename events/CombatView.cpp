/*
 * Carries the combat handlers' display requests to the map text, effect and sound systems, and
 * holds the small rules those handlers share. A handler takes the current view from the seams
 * store, which builds the renderer-backed one on first need, and calls it through the interface.
 * That view keeps no state: it looks the renderers up anew for each call, so it holds no pointer
 * to one that has gone. The shared rules read the session, the settings and the scene's leader,
 * and change none of them.
 */
#include "events/CombatView.h"

#include "data/session/SessionData.h"
#include "data/settings/GameSetting.h"
#include "data/sound/AudioPlayerBase.h"
#include "data/sound/SoundManager.h"
#include "events/PlayHelpers.h"
#include "foundation/runtime/ClientState.h"
#include "render/FXRenderer.h"
#include "render/MapTextRenderer.h"
#include "render/ObjectRenderer.h"
#include "world/objects/GSprite.h"
#include "world/roles/GRole.h"
#include "world/scene/GScene.h"
#include "world/scene/WorldSeams.h"

#include <iterator>

namespace Brannock::Game::Network
{
std::string ICombatView::StyleName(TextStyle style)
{
    // The order must match TextStyle, since the enum value is the index: Miss is 9 and picks the
    // tenth name. A style added in the middle of the enum needs its name at the same place here.
    static const char* const s_Names[] = {
        "SkillName",   "DamageDealt",     "CritDamageDealt",          "PetDamageDealt",           "PetCritDamageDealt",
        "DamageTaken", "CritDamageTaken", "StrikeThroughDamageDealt", "StrikeThroughDamageTaken", "Miss",
        "HPHeal",      "MPHeal"};
    // The cast to an unsigned type turns a negative style into a huge index, so the one upper
    // bound check catches both ends; 12 or -1 gives "?".
    const auto index = static_cast<std::size_t>(style);
    return index < std::size(s_Names) ? s_Names[index] : "?";
}

namespace
{
using Renderers::FXRenderer;
using Renderers::MapTextRenderer;
using Style = ICombatView::TextStyle;

// The start scene's renderers; temporary effects and buff effects are the sprites' own.
class RendererCombatView final : public ICombatView
{
public:
    void MakeText(TextStyle style, const std::string& text, const Stage::SceneObject& object) override
    {
        // Without a text renderer the text is dropped silently, so callers need no check of their
        // own.
        MapTextRenderer* texts = MapTextRenderer::Instance();
        if (texts == nullptr)
        {
            return;
        }
        // A switch, not a table of member pointers: the sanitizer's bounds check misreads such a table.
        switch (style)
        {
        case TextStyle::SkillName:
            return texts->MakeSkillNameText(text, object);
        case TextStyle::DamageDealt:
            return texts->MakeDamageDealtText(text, object);
        case TextStyle::CritDamageDealt:
            return texts->MakeCritDamageDealtText(text, object);
        case TextStyle::PetDamageDealt:
            return texts->MakePetDamageDealtText(text, object);
        case TextStyle::PetCritDamageDealt:
            return texts->MakePetCritDamageDealtText(text, object);
        case TextStyle::DamageTaken:
            return texts->MakeDamageTakenText(text, object);
        case TextStyle::CritDamageTaken:
            return texts->MakeCritDamageTakenText(text, object);
        case TextStyle::StrikeThroughDamageDealt:
            return texts->MakeStrikeThroughDamageDealtText(text, object);
        case TextStyle::StrikeThroughDamageTaken:
            return texts->MakeStrikeThroughDamageTakenText(text, object);
        case TextStyle::Miss:
            return texts->MakeMissText(text, object);
        case TextStyle::HPHeal:
            return texts->MakeHPHealText(text, object);
        case TextStyle::MPHeal:
            return texts->MakeMPHealText(text, object);
        }
    }
    void DisplayTemporaryFx(Objects::GSprite& sprite, const std::string& resName, std::int32_t lifeMs) override
    {
        sprite.DisplayTemporaryFx(resName, lifeMs);
    }
    void RemoveTemporaryFx(Objects::GSprite& sprite, const std::string& resName) override
    {
        sprite.RemoveTemporaryFx(resName);
    }
    void RemoveBuff(Objects::GSprite& sprite, std::int32_t buffID) override { sprite.RemoveBuff(buffID); }
    void MakeChainingLine(Stage::SceneObject& source, Stage::SceneObject& target, Stage::Color color,
                          const std::string& sound, const std::string& sourceBone, const std::string& targetBone,
                          std::int32_t durationMs) override
    {
        if (FXRenderer* fx = FXRenderer::Instance())
        {
            fx->MakeChainingLine(source, target, color, sound, sourceBone, targetBone, durationMs);
        }
    }
    void DestroyChainingLine(const Stage::SceneObject& source, const Stage::SceneObject& target) override
    {
        if (FXRenderer* fx = FXRenderer::Instance())
        {
            fx->DestroyChainingLine(source, target);
        }
    }
    void DestroyChainingLinesWithoutTarget(const Stage::SceneObject& source) override
    {
        // The overload that takes only a source is the one for lines whose target is gone; the
        // overload with two objects needs a living target to name the line.
        if (FXRenderer* fx = FXRenderer::Instance())
        {
            fx->DestroyChainingLine(source);
        }
    }
    void DestroyAllChainingLines(const Stage::SceneObject& object) override
    {
        if (FXRenderer* fx = FXRenderer::Instance())
        {
            fx->DestroyAllChainingLines(object);
        }
    }
    void LoadSkillFx(const std::string& fxName, FxCallback done) override
    {
        if (FXRenderer* fx = FXRenderer::Instance())
        {
            // The callback is moved into the renderer, so it must not be used after this call; the
            // return keeps the null answer below from running on it.
            fx->LoadSkillFx(fxName, std::move(done));
            return;
        }
        // With no renderer the callback still runs, at once and with null, so a caller waiting for
        // the effect gets its answer.
        done(nullptr);
    }
    [[nodiscard]] float ModelScale() const override { return Renderers::ObjectRenderer::WorldScale(); }
    bool PlaySound(const std::string& soundName, std::int32_t delayMs) override
    {
        Components::AudioPlayerBase* player = Engine::Managers::SoundManager::LoadFromCache(soundName);
        // Only the cache is asked, so a sound that is not there is not played and the caller
        // learns it from the result.
        if (player == nullptr)
        {
            return false;
        }
        // The player is set up in full before Play, so that the delay and the self-destruction
        // already hold when it starts.
        player->SetLoop(false);
        player->SetDestroyAfterStop(true);
        // The delay comes in milliseconds and is handed on in seconds: 1500 becomes 1.5.
        player->SetDelay(static_cast<float>(delayMs) / 1000.0f);
        player->Play();
        return true;
    }
};
} // namespace

CombatSeams& CombatSeams::Get()
{
    return Engine::Utilities::ClientState::Store<CombatSeams>();
}

ICombatView& CombatSeams::ViewInUse()
{
    CombatSeams& seams = Get();
    // Only an empty seam is filled, so a view placed beforehand stays. The reference returned
    // lives as long as the seam holds that view; do not keep it across a replacement or a reset.
    if (!seams.View)
    {
        seams.View = std::make_shared<RendererCombatView>();
    }
    return *seams.View;
}

namespace Combat
{
std::int32_t LeaderPetObjectID()
{
    const auto& role = Engine::Logic::SessionData::RoleData();
    if (role == nullptr || role->CurrentPetID == -1)
    {
        return -1;
    }
    // A scene object id is the pet's own id shifted by a fixed base, which is the form payload ids
    // are compared with.
    return role->CurrentPetID + Engine::Logic::SessionData::ScenePetRoleID;
}

bool SkipFar(Stage::Vector2 point)
{
    if (!Engine::Logic::GameSetting::OptimizeFarAwayObjects())
    {
        return false;
    }
    const auto& views = Objects::WorldSeams::Get().Views;
    // At 30 frames a second the distance still counts; from 31 on, or with no source for the rate,
    // nothing is skipped.
    if (views == nullptr || views->FPS() > 30)
    {
        return false;
    }
    const std::shared_ptr<Objects::GSprite> leader = Play::SceneLeader();
    if (!leader)
    {
        return false;
    }
    // A point exactly at the set distance already counts as far.
    return Stage::Vector2::Distance(point, leader->Position()) >=
           static_cast<float>(Engine::Logic::GameSetting::OptimizeRoleDistance);
}

std::string BoneFor(const Objects::GSprite& sprite, const std::optional<std::string>& man,
                    const std::optional<std::string>& woman, const std::optional<std::string>& monster)
{
    const auto* role = dynamic_cast<const Objects::GRole*>(&sprite);
    // Both branches are lvalues of one type, so the reference binds to the chosen parameter
    // without a copy.
    const std::optional<std::string>& bone = role == nullptr ? monster : (role->Sex() == 1 ? man : woman);
    return bone.value_or(std::string());
}
} // namespace Combat

} // namespace Brannock::Game::Network
