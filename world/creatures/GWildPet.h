#pragma once

#include "world/creatures/WildPet.h"
#include "world/objects/GSprite.h"
#include "world/scene/ITapTarget.h"

namespace Brannock::Game::Network::Data
{
struct GC_WildPetData;
}

namespace Brannock::Game::Objects
{

// A wild pet, a tameable creature that only walks and idles: a view over its record in
// SessionData::WildPets, named after its pet template, shown by a WildPet view.
// Made with GSprite::Create<GWildPet>(roleID, resID, view).
class GWildPet : public GSprite, public ITapTarget
{
public:
    [[nodiscard]] Kind TapKind() const override { return Kind::WildPet; }
    [[nodiscard]] Components::WildPet* RoleObject3D() const { return m_RoleObject3D.Get(); }
    [[nodiscard]] std::int32_t ResID() const { return m_ResID; }

    // The pet template's name.
    [[nodiscard]] std::string Name() const override;
    [[nodiscard]] Stage::Vector2 Position() const override;
    void SetPosition(Stage::Vector2 position) override;
    [[nodiscard]] std::int32_t Direction() const override;
    void SetDirection(std::int32_t direction) override;
    // 1 without a record.
    [[nodiscard]] std::int32_t Level() const override;
    void OnDestroy() override;
    void DoIdle(bool force) override;
    void DoRun() override;

protected:
    GWildPet(std::int32_t roleID, std::int32_t resID, Components::WildPet* view);
    void AfterCreate() override;

private:
    friend class GSprite;
    [[nodiscard]] Network::Data::GC_WildPetData* Record() const;

    Stage::Ref<Components::WildPet> m_RoleObject3D;
    std::int32_t m_ResID = 0;
};

} // namespace Brannock::Game::Objects
