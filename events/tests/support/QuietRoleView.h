/*
 * Satisfies the role view interface without drawing, so role logic can run against a plain scene
 * object. Calls that would change the display are ignored, and the clip methods that report a
 * length return a constant, so timing that depends on them is predictable.
 */
#pragma once

#include "stage/scene/Scene.h"
#include "world/roles/IRoleView.h"

#include <string>

namespace Brannock::Game::Network
{

// A role view that shows nothing but its scene object; its clips last half a second.
class QuietRoleView final : public Objects::IRoleView
{
public:
    explicit QuietRoleView(Stage::Ref<Stage::SceneObject> object) : m_Object(object) {}
    Stage::Ref<Stage::SceneObject> Object() const override { return m_Object; }
    // The back reference to the role is dropped, so this view neither reaches the role nor tracks
    // its lifetime.
    void SetReferenceObject(const std::weak_ptr<Objects::GRole>&) override {}
    void UpdateHP(std::int32_t, std::int32_t) override {}
    void SetName(const std::string&) override {}
    void SetTemporaryTitle(const std::string&) override {}
    void SetGuildTitle(const std::string&) override {}
    void SetTeamRank(Objects::TeamRank) override {}
    void SetPKValue(std::int32_t) override {}
    void SetStallName(const std::string&) override {}
    void SetAnimatedTitle(std::int32_t) override {}
    void SetAlliesIconBorder(std::int32_t, std::int32_t) override {}
    void SetSponsorTitle(const std::string&) override {}
    void SetTitle(const std::string&) override {}
    void SetInvisible(bool) override {}
    void SetNameColor(Stage::Color) override {}
    void SetHPBarColor(Stage::Color) override {}
    void DisplayChat(const std::string&) override {}
    void DoIdle() override {}
    void DoRun() override {}
    // The length is the same whatever the arguments and is not zero, so a caller that waits for a
    // clip still has time to wait out.
    float DoSit() override { return 0.5f; }
    float DoWound() override { return 0.5f; }
    void DoDeath() override {}
    float DoJump(std::int32_t) override { return 0.5f; }
    void DoLeap(float) override {}
    void StopLeap() override {}
    float DoAction(std::int32_t, std::int32_t, bool, float, bool) override { return 0.5f; }

private:
    Stage::Ref<Stage::SceneObject> m_Object;
};

} // namespace Brannock::Game::Network
