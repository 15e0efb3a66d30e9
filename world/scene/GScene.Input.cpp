/*
 * Turns taps and joystick input into target selection and leader movement. A tap becomes a camera
 * ray, the scene object it hits is traced back to a world object, and SelectTarget marks that
 * object and, for some kinds, sends a request to the server or walks the leader there first.
 * Ground clicks and the joystick share one gate, MovementAllowed, before they hand a goal to
 * LeaderMovingManager. The selected target, its decoration, the joystick flag and the time of the
 * last joystick move are scene state that these paths share.
 */
#include "world/scene/GScene.h"
#include "data/session/Global.h"
#include "data/session/SessionData.h"
#include "foundation/extensions/TransformExtensions.h"
#include "foundation/math/Math2DUtils.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "gui/UIFactory.h"
#include "gui/native/UISpriteImage.h"
#include "gui/widgets/PlayZoneJoyStick.h"
#include "gui/widgets/UIJoyStick.h"
#include "render/input/ViewSeams.h"
#include "stage/physics/Physics.h"
#include "stage/render/Camera.h"
#include "stage/scene/SceneObject.h"
#include "world/camera/MainCamera.h"
#include "world/movement/LeaderMovingManager.h"
#include "world/nav/PathFinder.h"
#include "world/objects/GStaticObject.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"
#include "world/scene/ITapTarget.h"
#include "world/scene/LayerMasks.h"
#include "world/scene/WorldSeams.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

namespace Brannock::Game::Objects
{
using Engine::Logic::Global;
using Engine::Logic::SessionData;
using Engine::Utilities::DateTimeUtils;
using Logic::LeaderMovingManager;
using Logic::ObjectManager;

namespace
{
// GRole::DoJump reports the same current action for both jump animations, so one comparison with
// this value covers them.
constexpr std::int32_t JumpAction = static_cast<std::int32_t>(RoleAction::Jump);
// Rays from the camera reach this far.
constexpr float RayLength = 2147483648.0f;

// The id of a name that ends in " (ID: n)", n a decimal that fits an int.
std::optional<std::int32_t> TrailingID(std::string_view name)
{
    constexpr std::string_view Open = "(ID: ";
    if (name.empty() || name.back() != ')')
    {
        return std::nullopt;
    }
    // The last marker wins: "A (ID: 1) (ID: 2)" gives 2.
    const auto open = name.rfind(Open);
    if (open == std::string_view::npos)
    {
        return std::nullopt;
    }
    // The length cannot wrap below zero: the marker holds no ')', so it ends at or before the
    // final one. In "Rock (ID: 42)" the marker starts at 5, the digits at 10, and 13 - 1 - 10
    // leaves 2 characters.
    const std::string_view digits = name.substr(open + Open.size(), name.size() - 1 - (open + Open.size()));
    // Ten digits are enough for the largest int and cannot overflow the 64-bit parse below; "(ID:
    // )" leaves no digits and is refused here.
    if (digits.empty() || digits.size() > 10)
    {
        return std::nullopt;
    }
    // from_chars would take a leading minus for a signed type, so this loop is what keeps negative
    // ids out.
    for (const char c : digits)
    {
        if (c < '0' || c > '9')
        {
            return std::nullopt;
        }
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Ten digits can still be too large: 2147483647 passes, 2147483648 does not.
    if (error != std::errc() || end != digits.data() + digits.size() ||
        value > std::numeric_limits<std::int32_t>::max())
    {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// Matches by the address of the scene object itself, so a child part of a model finds no owner
// here; FindObjectOf does the climbing. Sprites are tried before static objects.
std::shared_ptr<IObject> OwnerOf(const Stage::SceneObject& object)
{
    if (auto sprite = ObjectManager::FindSprite([&object](const GSprite& candidate)
                                                { return candidate.Object3D().Get() == &object; }))
    {
        return sprite;
    }
    return ObjectManager::FindStaticObject([&object](const GStaticObject& candidate)
                                           { return candidate.Object3D().Get() == &object; });
}

float Distance(Stage::Vector2 a, Stage::Vector2 b)
{
    return (a - b).Magnitude();
}

// Drops the fraction toward zero: (12.9, 7.2) becomes (12, 7).
Stage::Vector2Int Truncated(Stage::Vector2 position)
{
    return {static_cast<std::int32_t>(position.x), static_cast<std::int32_t>(position.y)};
}

void StopChase()
{
    LeaderMovingManager::StopChaseTarget();
}

// The hook is optional; while none is set, the call does nothing.
void StopAutoPath()
{
    if (const auto& stop = WorldSeams::Get().StopAutoPath)
    {
        stop();
    }
}

void ResetCombat()
{
    if (const auto& reset = WorldSeams::Get().ResetCombat)
    {
        reset();
    }
}
} // namespace

// Works in two passes: first the hit object and its ancestors are compared with the scene objects
// that world objects own, then their names are read. Ownership therefore wins over an id in a
// name, even one nearer to the hit.
std::shared_ptr<IObject> GScene::FindObjectOf(const Stage::SceneObject* hit)
{
    for (const Stage::SceneObject* object = hit; object != nullptr; object = object->ParentObject())
    {
        if (auto owner = OwnerOf(*object))
        {
            return owner;
        }
    }
    // A scene object that is no world object's own (a part of a model) names its owner's id: the first
    // of the hit object and its ancestors whose name carries one.
    if (hit == nullptr)
    {
        return nullptr;
    }
    const Stage::Transform* named = Engine::Utilities::Extensions::TransformExtensions::FindParent(
        hit->GetTransform(), [](const Stage::Transform& node) { return TrailingID(node.Name()).has_value(); }, true);
    // The predicate accepted this node because its name parses, so the second parse has a value to
    // dereference.
    return named == nullptr ? nullptr : ObjectManager::Find(*TrailingID(named->Name()));
}

std::shared_ptr<IObject> GScene::ObjectTappedAt(Stage::Vector2 screenPosition)
{
    const Stage::Camera* camera = Renderers::ViewSeams::GameCamera();
    Stage::RaycastHit hit;
    // Terrain is not named in this mask; ground taps go through GroundTappedAt, which casts
    // against that layer alone.
    const int objectLayers = LayerMaskOf({Global::SceneNodeLayer(), Global::LeaderLayer(), Global::PetLayer(),
                                          Global::OtherRolesLayer(), Global::ShadowLayer(), Global::NPCLayer()});
    if (camera == nullptr ||
        !Stage::Physics::Raycast(camera->ScreenPointToRay(screenPosition), &hit, RayLength, objectLayers))
    {
        return nullptr;
    }
    const Stage::Transform* transform = hit.Transform.Get();
    return transform == nullptr ? nullptr : FindObjectOf(&transform->GetSceneObject());
}

std::optional<Stage::Vector3> GScene::GroundTappedAt(Stage::Vector2 screenPosition)
{
    const Stage::Camera* camera = Renderers::ViewSeams::GameCamera();
    Stage::RaycastHit hit;
    if (camera == nullptr || !Stage::Physics::Raycast(camera->ScreenPointToRay(screenPosition), &hit, RayLength,
                                                      LayerMaskOf({Global::TerrainObjectsLayer()})))
    {
        return std::nullopt;
    }
    return hit.Point;
}

bool GScene::HandleClickOnObjects(Stage::Vector2 screenPosition)
{
    const std::shared_ptr<IObject> target = ObjectTappedAt(screenPosition);
    if (target == nullptr)
    {
        return false;
    }
    SelectTarget(target);
    return true;
}

bool GScene::HandleClickOnTerrainObjects(Stage::Vector2 screenPosition, Stage::Vector3& position) const
{
    const std::optional<Stage::Vector3> ground = GroundTappedAt(screenPosition);
    // On a miss the output is overwritten with zero, so the caller must go by the returned bool
    // and not by the position.
    position = ground.value_or(Stage::Vector3::Zero());
    return ground.has_value();
}

// For a caller that already holds the hit object: no ray is cast, and the result means that a
// target was found, not that the leader acted on it.
bool GScene::HandleClickOnObjects(const Stage::SceneObject* hit)
{
    auto target = FindObjectOf(hit);
    if (target == nullptr)
    {
        return false;
    }
    SelectTarget(target);
    return true;
}

namespace
{
// How far a tap reaches the kinds that it walks the leader to, and where the walk stops.
struct TapReach
{
    float Reach = GScene::ClickReach;
    float Stop = GScene::ClickStopDistance;
    bool OpenStall = false;
};

// No value means that a tap just selects the target. A role gets a reach while its stall name is
// set, and then the tap asks to open the stall.
std::optional<TapReach> TapReachOf(const IObject& target)
{
    if (const auto* tap = dynamic_cast<const ITapTarget*>(&target))
    {
        if (tap->TapKind() == ITapTarget::Kind::WildPet)
        {
            return TapReach{GScene::WildPetClickReach, GScene::WildPetClickStopDistance, false};
        }
        return TapReach{};
    }
    if (const auto* role = dynamic_cast<const GRole*>(&target); role != nullptr && !role->StallName().empty())
    {
        // Reach and Stop keep their default click distances.
        return TapReach{.OpenStall = true};
    }
    return std::nullopt;
}

bool IsItemPack(const IObject& target)
{
    const auto* tap = dynamic_cast<const ITapTarget*>(&target);
    return tap != nullptr && tap->TapKind() == ITapTarget::Kind::ItemPack;
}
} // namespace

// Null or the leader itself clears the selection. Otherwise selection comes first and does not
// depend on the leader's state: a busy leader still gets the target marked, but neither sends nor
// walks.
void GScene::SelectTarget(const std::shared_ptr<IObject>& target)
{
    if (target == nullptr || target == Leader)
    {
        m_SelectedTarget.reset();
        HideSelectTargetDecoration();
        return;
    }
    // Item packs are picked up, never selected.
    if (!IsItemPack(*target))
    {
        // For an item pack this is skipped, so an earlier selection stays while the leader goes
        // for the pack.
        m_SelectedTarget = target;
        ShowSelectTargetDecoration(*target);
    }

    const std::optional<TapReach> reach = TapReachOf(*target);
    if (!reach || Leader == nullptr)
    {
        return;
    }
    if (Leader->IsBusy())
    {
        return;
    }
    IsMovingWithJoyStick = false;
    const std::int32_t id = target->RoleID();
    const bool openStall = reach->OpenStall;
    // Captures the id and the flag by value because the call may outlive this function as the
    // walk's callback; it does not keep the target alive. The sender is looked up when the request
    // goes out.
    const auto send = [id, openStall]
    {
        if (IWorldSender* sender = WorldSeams::Get().Sender.get())
        {
            if (openStall)
            {
                sender->SendOpenStall(id);
            }
            else
            {
                sender->SendClickOnObject(id);
            }
        }
    };
    const Stage::Vector2 at = target->Position();
    // A distance equal to the reach still counts as near enough, and the request goes out without
    // a walk.
    if (Distance(Leader->Position(), at) <= reach->Reach)
    {
        send();
        return;
    }
    if (Leader->IsDeath() || !Leader->CanMove())
    {
        LuaSystem::UIFactory::ShowNotification(HeldMessage);
        return;
    }
    // The goal lies on the line from the target toward the leader, short of the target by the stop
    // distance. With a stop of 50, a target at (100, 0) and a leader at (500, 0), it is (150, 0).
    const Stage::Vector2 goal =
        Engine::Utilities::Math2DUtils::FindPointInVectorWithDistance(at, Leader->Position() - at, reach->Stop);
    StopAutoPath();
    StopChase();
    LeaderMovingManager::MoveTo(Truncated(goal), send, nullptr, false);
}

void GScene::ShowSelectTargetDecoration(const IObject& target)
{
    Stage::SceneObject* decoration = m_SelectTargetDecoration.Get();
    Stage::SceneObject* object = target.Object3D().Get();
    if (decoration == nullptr || object == nullptr)
    {
        return;
    }
    // One decoration serves every selection: it is moved under the new target's scene object, and
    // so follows that target and leaves the previous one.
    decoration->GetTransform().SetParent(&object->GetTransform(), false);
    decoration->GetTransform().SetLocalPosition({0.0f, 5.0f, 0.0f});
    decoration->SetActive(true);
}

// The common gate for ground clicks and the joystick. It needs a loaded scene, no map change
// pending and a living leader without an open stall.
bool GScene::MovementAllowed() const
{
    if (SessionData::Scene() == nullptr || SessionData::WaitingChangeMap() || Leader == nullptr || Leader->IsDeath())
    {
        return false;
    }
    if (const auto* role = dynamic_cast<const GRole*>(Leader.get()); role != nullptr && !role->StallName().empty())
    {
        return false;
    }
    // A busy leader is held, except in a jump while the joystick flag is set, so that a joystick
    // run can still be steered in the air.
    if (Leader->IsBusy() && !(Leader->CurrentAction == JumpAction && IsMovingWithJoyStick))
    {
        return false;
    }
    return Leader->CanPositiveMove();
}

void GScene::HandleClickMove(Stage::Vector2Int position)
{
    if (!MovementAllowed())
    {
        return;
    }
    StopAutoPath();
    ResetCombat();
    // Auto-path, combat and chase are ended before the new walk starts, so that none of them goes
    // on steering the leader toward its own goal.
    StopChase();
    LeaderMovingManager::MoveTo(position, nullptr, nullptr, false);
}

void GScene::HandleJoyStickMove()
{
    if (!MovementAllowed())
    {
        return;
    }
    const auto* playZone = LuaSystem::GUI::PlayZoneJoyStick::PlayZone();
    const auto* joystick = playZone == nullptr ? nullptr : playZone->JoyStick();
    const Stage::Vector2 direction = joystick == nullptr ? Stage::Vector2{} : joystick->Direction();
    const std::int64_t now = DateTimeUtils::NowTicks();
    if (now - m_LastJoyStickMoveTicks < JoyStickMoveIntervalMs)
    {
        return;
    }
    // Stamped before the goal is worked out, so an attempt that finds no way forward also uses up
    // the interval.
    m_LastJoyStickMoveTicks = now;
    StopAutoPath();
    // Swipes turn the camera rig, not the camera under it: the rig's yaw is the view's.
    float yaw = 0.0f;
    if (const Components::MainCamera* rig = Components::MainCamera::Instance())
    {
        yaw = rig->GetTransform().LocalEulerAngles().y;
    }
    const Stage::Vector2 onMap = Engine::Utilities::Math2DUtils::RotateVector(direction, -yaw);
    const auto& record = SessionData::RoleData();
    // The goal is half the move speed ahead. At speed 600, from (1000.7, 500.2) with direction (1,
    // 0) and no yaw, it is (1300, 500). The goal is renewed while the stick is held, so it need
    // not be far.
    const float ahead = static_cast<float>(record == nullptr ? 0 : record->MoveSpeed) * 0.5f;
    const Stage::Vector2 position = Leader->Position();
    Stage::Vector2Int start = Truncated(position);
    // The truncated point is tested because the path checks below start from it. If it is blocked,
    // a free point nearby stands in; it serves these checks alone, and MoveTo still receives just
    // the goal.
    if (!CanEnter(Stage::Vector2{static_cast<float>(start.x), static_cast<float>(start.y)}))
    {
        Stage::Vector2Int free;
        if (!Logic::PathFinder::GetRandomNoObsPointAroundPos(start, free))
        {
            return;
        }
        start = free;
    }
    Stage::Vector2Int goal = Truncated(position + onMap * ahead);
    if (!Logic::PathFinder::CanDirectMove(start, goal))
    {
        // An obstacle cuts the goal back along the straight line, so the joystick does not ask for
        // a way around it.
        goal = Logic::PathFinder::GetLinearFarthestNoObsPoint(start, goal);
    }
    // Nothing to gain, as when the leader is up against an obstacle or the stick is centred:
    // combat, the chase and the joystick flag stay as they are.
    if (goal == start)
    {
        return;
    }
    IsMovingWithJoyStick = true;
    ResetCombat();
    StopChase();
    LeaderMovingManager::MoveTo(goal, nullptr, nullptr, false);
}

} // namespace Brannock::Game::Objects
