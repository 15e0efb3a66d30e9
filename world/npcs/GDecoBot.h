#pragma once

#include "world/npcs/DecoBot.h"
#include "world/objects/GSprite.h"
#include "world/scene/ITapTarget.h"

namespace Brannock::Game::Objects
{

// A deco bot: a player-like figure built from a role record, standing or seated at its stall; a view
// over its record in SessionData::DecoBots, shown by a DecoBot view. Made with
// GSprite::Create<GDecoBot>(roleID, view).
class GDecoBot : public GSprite, public ITapTarget
{
public:
    [[nodiscard]] Kind TapKind() const override { return Kind::DecoBot; }
    [[nodiscard]] Components::DecoBot* RoleObject3D() const { return m_RoleObject3D.Get(); }

    // Name and title change the record only; the plate keeps what it showed.
    [[nodiscard]] std::string Name() const override;
    void SetName(const std::string& name) override;
    [[nodiscard]] std::string Title() const override;
    void SetTitle(const std::string& title) override;
    // -1 without a record.
    [[nodiscard]] std::int32_t Level() const override;
    void SetLevel(std::int32_t level) override;
    [[nodiscard]] std::int32_t FactionID() const;
    void SetFactionID(std::int32_t value);
    [[nodiscard]] std::int32_t Sex() const;
    [[nodiscard]] std::string StallName() const;
    void SetStallName(const std::string& name);
    void DisplayChat(const std::string& message) override;
    void OnDestroy() override;
    void DoIdle(bool force) override;
    void DoSit();

protected:
    GDecoBot(std::int32_t roleID, Components::DecoBot* view);
    void AfterCreate() override;

private:
    friend class GSprite;
    [[nodiscard]] Network::Data::RoleData* Record() const;

    Stage::Ref<Components::DecoBot> m_RoleObject3D;
};

} // namespace Brannock::Game::Objects
