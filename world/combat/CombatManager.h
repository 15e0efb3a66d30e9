#pragma once

#include "stage/math/Color.h"
#include "stage/math/Vector2Int.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace Brannock::Engine::Templates
{
struct SkillData;
}

namespace Brannock::Game::Objects
{
class GSprite;
class GRole;
} // namespace Brannock::Game::Objects

namespace Brannock::Game::Logic
{

// The client's rules of the leader's fighting: whether a skill may be used now (level, costs, strike
// points, cooldown), at which target, whether the leader must chase it into range first, and how the use
// is sent. Also which sprites are attackable and the colour keys of names and health bars. The server
// decides every outcome; these rules only decide what the client asks for.
class CombatManager
{
public:
    static constexpr std::int32_t DistanceEachCell = 32;
    // The shortest skill range in world units, and what a chase stops short of it.
    static constexpr std::int32_t MinRange = 96;
    static constexpr std::int32_t ChaseMargin = 64;

    static constexpr const char* NoSkillMessage = "Kỹ năng không tồn tại!";
    static constexpr const char* LevelMessage = "Cấp độ tâm pháp không đủ để sử dụng kỹ năng này!";
    static constexpr const char* HPMessage = "Lượng máu còn lại không đủ để sử dụng kỹ năng!";
    static constexpr const char* MPMessage = "Lượng khí còn lại không đủ để sử dụng kỹ năng!";
    static constexpr const char* RageMessage = "Lượng nộ khí còn lại không đủ để sử dụng kỹ năng!";
    static constexpr const char* StrikeMessage = "Kỹ năng này cần có tối thiểu 1 liên kích đoạn!";
    static constexpr const char* CooldownMessage = "Kỹ năng đang trong trạng thái phục hồi!";
    static constexpr const char* NoTargetMessage = "Không tìm thấy mục tiêu xung quanh!";
    static constexpr const char* TooFarMessage = "Khoảng cách quá xa, không thể sử dụng kỹ năng.";

    using SpritePredicate = std::function<bool(const Objects::GSprite&)>;

    CombatManager() = delete;

    [[nodiscard]] static std::int32_t CellToDistance(std::int32_t cells) { return cells * DistanceEachCell; }
    // The leader's usable level of the skill, or -1.
    [[nodiscard]] static std::int32_t GetSkillLevel(std::int32_t id);
    // Whether the leader may use the skill now; unless silent, a refusal is shown as a notification.
    [[nodiscard]] static bool CheckCondition(std::int32_t skillID, bool silenceMode);
    [[nodiscard]] static bool IsSkillCooldown(std::int32_t skillID);
    // (elapsed ms, total ms) of the running cooldown of the skill's group; (0, 0) when none runs.
    [[nodiscard]] static std::pair<std::int64_t, std::int64_t> GetSkillCooldown(std::int32_t skillID);
    // Uses a skill of the leader: `targetID` -1 stands for the selection, `destPos` (0, 0) for no point.
    // True when the use was sent, a chase towards the target started, or a repeat was swallowed.
    static bool UseSkill(std::int32_t skillID, std::int32_t targetID, Stage::Vector2Int destPos);

    [[nodiscard]] static bool CanAttack(const Objects::GSprite* sprite);
    [[nodiscard]] static bool IsTeammate(const Objects::GRole* player, const Objects::GRole* target);
    [[nodiscard]] static bool AllowDeathTarget(const Engine::Templates::SkillData* skillData);
    [[nodiscard]] static std::shared_ptr<Objects::GSprite> FindNearestTarget(const SpritePredicate& predicate);
    [[nodiscard]] static std::shared_ptr<Objects::GSprite> FindNearestAliveTarget(const SpritePredicate& predicate);
    // The nearest living attackable monster or hostile player role.
    [[nodiscard]] static std::shared_ptr<Objects::GSprite> FindNearestAliveEnemy();
    // The nearest living enemy of the kind: only enemies of that kind are weighed.
    [[nodiscard]] static std::shared_ptr<Objects::GRole> FindNearestAliveEnemyPlayer();
    [[nodiscard]] static std::shared_ptr<Objects::GSprite> FindNearestAliveEnemyMonster();

    [[nodiscard]] static Stage::Color GetNameColor(const Objects::GSprite* sprite);
    [[nodiscard]] static Stage::Color GetHPBarColor(const Objects::GSprite* sprite);

    static void Reset();
    [[nodiscard]] static std::int32_t LastTargetID();
    [[nodiscard]] static std::int32_t LastSkillID();
    [[nodiscard]] static std::int32_t AwaitingSkillID();
    [[nodiscard]] static std::int32_t AwaitUsingDirectionalSkillID();
    static void SetAwaitUsingDirectionalSkillID(std::int32_t skillID);
};

} // namespace Brannock::Game::Logic
