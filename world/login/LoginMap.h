#pragma once

#include "data/appearance/CharTemplates.h"
#include "data/entities/Sex.h"
#include "data/records/RoleDataPortable.h"
#include "stage/core/Ref.h"
#include "stage/math/Vector3.h"
#include "stage/scene/Component.h"
#include "stage/scene/SceneObject.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Brannock::Game::Components
{

// What a role-list entry shows: the costume (gear or fashion), the weapon, the soul and the wings.
struct LoginRoleLooks
{
    Entities::Sex Sex = Entities::Sex::Man;
    std::int32_t FaceID = 0;
    std::int32_t HairID = 0;
    std::string HairColor;
    std::int32_t HatID = -1;
    std::int32_t ClothID = -1;
    std::int32_t GlovesID = -1;
    std::int32_t ShoesID = -1;
    std::int32_t ClothFirstGemID = -1;
    std::int32_t WeaponID = -1;
    std::int32_t WeaponGemID = -1;
    Engine::Templates::WeaponType WeaponType = Engine::Templates::WeaponType::None;
    std::int32_t SoulID = -1;
    std::int32_t FashionID = -1;
    std::int32_t FashionColorIndex = 0;
    std::array<std::int32_t, 3> FashionGems{-1, -1, -1};
    // The first is the wing, the others its sub-wings.
    std::vector<std::int32_t> Wings;

    // Decodes the entry's "EquipVisualData" and "WingsData"; throws std::invalid_argument, naming the
    // field, for a field that is not a whole number.
    static LoginRoleLooks Decode(const Network::Data::RoleDataPortable& entry);
};

// The 3D scenery behind the login, role-selection and role-creation screens, with the named role models
// that stand in it and the highlight of the selected one. A start-scene singleton.
class LoginMap : public Stage::Component
{
public:
    static constexpr const char* ControllerScreen = "LoginMapController";
    static constexpr const char* HighlightFx = "TaoNhanVat";
    static constexpr float ModelScale = 0.39f;

    [[nodiscard]] static LoginMap* Instance() { return s_Instance; }

    void LoadLoginMap();
    void LoadSelectRoleMap();
    void LoadCreateRoleMap();
    void DestroyCurrentMap();

    // A role model in gear ids, standing at the position under the name. A newer request for a name
    // replaces the older one, also while that one is still loading.
    void LoadRolePreviewModel(const std::string& name, Entities::Sex sex, std::int32_t faceID, std::int32_t hairID,
                              const std::string& hairColor, std::int32_t hatID, std::int32_t clothID,
                              std::int32_t shoesID, std::int32_t glovesID, Stage::Vector3 position);
    // A role-list entry's model; throws std::invalid_argument, loading nothing, when its look texts do not
    // decode.
    void LoadRolePreviewModel(const std::string& name, const Network::Data::RoleDataPortable& entry,
                              Stage::Vector3 position);
    void HighlightRolePreviewModel(const std::string& name);
    void DestroyRolePreviewModel(const std::string& name);
    void DestroyAllRolePreviewModels();
    void CollectGarbages();

    [[nodiscard]] Stage::SceneObject* CurrentMap() const { return m_CurrentMap.Get(); }
    [[nodiscard]] Stage::SceneObject* PreviewRole(const std::string& name) const;
    [[nodiscard]] Stage::SceneObject* Highlight() const { return m_SelectRoleHighlightFx.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void LoadScenery(std::int32_t type);
    // The request's ticket; a model that arrives under an older ticket is dropped.
    std::uint64_t Request(const std::string& name);
    // Whether an arrived model is the one the name waits for; a late or superseded one, or one whose
    // login scenery (`self`) is gone, is destroyed.
    static bool Accept(const Stage::Ref<Stage::Component>& self, const std::string& name, std::uint64_t ticket,
                       Stage::SceneObject* model);
    Stage::SceneObject* BuildContainer(const std::string& name, Stage::SceneObject& model, Stage::Vector3 position);
    void PlayIdle(Stage::SceneObject& model, Entities::Sex sex, Engine::Templates::WeaponType weaponType);
    void DressAndStore(const std::string& name, Stage::SceneObject& model, const LoginRoleLooks& looks,
                       Stage::Vector3 position);

    static inline LoginMap* s_Instance = nullptr;

    std::map<std::string, Stage::Ref<Stage::SceneObject>> m_PreviewRoles;
    std::map<std::string, std::uint64_t> m_Pending;
    std::uint64_t m_NextTicket = 0;
    Stage::Ref<Stage::SceneObject> m_CurrentMap;
    Stage::Ref<Stage::SceneObject> m_SelectRoleHighlightFx;
};

} // namespace Brannock::Game::Components
