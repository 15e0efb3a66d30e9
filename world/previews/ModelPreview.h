#pragma once

#include "data/entities/Sex.h"
#include "gui/widgets/ModelPreviews.h"
#include "render/AnimationPlayer.h"
#include "stage/anim/ClipPlayer.h"
#include "stage/core/Ref.h"
#include "stage/render/Camera.h"
#include "stage/render/RenderTexture.h"
#include "stage/scene/Component.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Brannock::Game::Network::Data
{
struct RoleData;
}

namespace Brannock::Engine::Templates
{
enum class WeaponType : std::int32_t;
}

namespace Brannock::Game::Components
{

// A model shown in a flat widget: the model sits in a root container "Preview res" far from the world,
// on the preview layer, filmed by a clone of the start scene's preview camera into a 1024 x 1024
// texture. Containers of one kind stand 1000 units apart along x (by the kind's id), kinds stand on
// rows of their own along y. Destroying the container frees the id, the camera and the texture. The
// six kinds below share this base; each builds its model and then itself with its static Create.
class ModelPreview : public Stage::Component, public LuaSystem::GUI::IModelPreview
{
public:
    enum class Kind
    {
        Role = 0,
        RoleHead = 1,
        Pet = 2,
        Mount = 3,
        Soul = 4,
        Wing = 5,
    };

    static constexpr int TextureSize = 1024;
    static constexpr float Spacing = 1000.0f;
    static constexpr float RoleModelScale = 0.39f;
    static constexpr const char* ContainerName = "Preview res";

    // The row (y) of a kind; every kind has its own, souls and wings too, so that two open previews
    // never stand in each other's picture.
    [[nodiscard]] static float Row(Kind kind);
    // The start scene's preview camera that every preview clones.
    static void SetPreviewCamera(Stage::Camera* camera);

    [[nodiscard]] Kind PreviewKind() const { return m_Kind; }
    [[nodiscard]] std::int32_t Id() const { return m_Id; }
    [[nodiscard]] Stage::Camera* PreviewCamera() const { return m_Camera.Get(); }

    // The seam of the interface's previewers.
    [[nodiscard]] Stage::SceneObject* Node() const override { return &GetSceneObject(); }
    [[nodiscard]] Stage::AssetPtr<Stage::Texture> PreviewTexture() const override { return m_Texture; }
    void RotateModel(float angle) override;

    void OnDestroy() override;

protected:
    // The camera clone, the texture and the id of the kind.
    void Setup(Kind kind);
    // Container and camera placed by the model parameters' preview camera of `key`.
    void Place(const std::string& key);
    // The container "Preview res" with `model` inside and the kind's component on it, set up.
    template <class T> static T& Wrap(Stage::SceneObject& model);
    // The common steps of the kinds other than the role: the container, the component, the preview
    // layer at once.
    template <class T> static T& WrapOnPreviewLayer(Stage::SceneObject& model);

private:
    Kind m_Kind = Kind::Role;
    std::int32_t m_Id = -1;
    Stage::Ref<Stage::Camera> m_Camera;
    Stage::AssetPtr<Stage::RenderTexture> m_Texture;
};

// A player character, standing or riding (the mount inside the container, the role seated in it).
class RolePreview final : public ModelPreview
{
public:
    static constexpr Kind PreviewKindOf = Kind::Role;
    using Arrival = std::function<void(RolePreview&)>;

    // The current scene's role model of the record; with a custom mount (an item id, -1 for none) the
    // role rides it. No call when no model or no mount came.
    static void Create(const Network::Data::RoleData& rd, std::int32_t customMountID, Arrival onDone);
    // The weapon's type: the worn weapon, or the active weapon visual in its place; None without one.
    [[nodiscard]] static Engine::Templates::WeaponType GetWeaponType(const Network::Data::RoleData& rd);

    [[nodiscard]] AnimationPlayer* RoleAnimationPlayer() const { return m_AnimationPlayer.Get(); }
    [[nodiscard]] Stage::ClipPlayer* MountAnimationPlayer() const { return m_MountAnimationPlayer.Get(); }

    void OnDestroy() override;

private:
    // `mountID`: the mount item's visual id; none standing.
    void DoIdle(const Network::Data::RoleData& rd, std::optional<std::int32_t> mountID);

    Stage::Ref<AnimationPlayer> m_AnimationPlayer;
    Stage::Ref<Stage::ClipPlayer> m_MountAnimationPlayer;
};

// A role's head, with its hair tint.
class RoleHeadPreview final : public ModelPreview
{
public:
    static constexpr Kind PreviewKindOf = Kind::RoleHead;
    using Arrival = std::function<void(RoleHeadPreview&)>;

    static void Create(Entities::Sex sex, std::int32_t faceID, std::int32_t hairID, const std::string& hairColor,
                       Arrival onDone);
    // "_BlendColor" on the hair ("TouFa") meshes.
    void ChangeHairColor(const std::string& hexColor) override;

private:
    void DoIdle(Entities::Sex sex);

    Stage::Ref<AnimationPlayer> m_AnimationPlayer;
};

// A pet on its own, standing.
class PetPreview final : public ModelPreview
{
public:
    static constexpr Kind PreviewKindOf = Kind::Pet;
    using Arrival = std::function<void(PetPreview&)>;

    static void Create(std::int32_t resID, Arrival onDone);

private:
    void DoIdle(std::int32_t resID);

    Stage::Ref<Stage::ClipPlayer> m_AnimationPlayer;
};

// A mount on its own, in its idle clip.
class MountPreview final : public ModelPreview
{
public:
    static constexpr Kind PreviewKindOf = Kind::Mount;
    using Arrival = std::function<void(MountPreview&)>;

    static void Create(std::int32_t resID, Arrival onDone);

private:
    void DoIdle(std::int32_t resID);

    Stage::Ref<Stage::ClipPlayer> m_AnimationPlayer;
};

// A soul on its own.
class SoulPreview final : public ModelPreview
{
public:
    static constexpr Kind PreviewKindOf = Kind::Soul;
    using Arrival = std::function<void(SoulPreview&)>;

    static void Create(std::int32_t resID, Arrival onDone);
};

// A wing on its own.
class WingPreview final : public ModelPreview
{
public:
    static constexpr Kind PreviewKindOf = Kind::Wing;
    using Arrival = std::function<void(WingPreview&)>;

    static void Create(std::int32_t resID, Arrival onDone);
};

// The interface previewers' builders over the model previews.
class ModelPreviewBuilders : public LuaSystem::GUI::IModelPreviews
{
public:
    void CreateMount(int resID, LuaSystem::GUI::PreviewArrival arrival) override;
    void CreatePet(int resID, LuaSystem::GUI::PreviewArrival arrival) override;
    void CreateSoul(int resID, LuaSystem::GUI::PreviewArrival arrival) override;
    void CreateWing(int resID, LuaSystem::GUI::PreviewArrival arrival) override;
    void CreateRoleHead(int sex, int faceID, int hairID, const std::string& hairColor,
                        LuaSystem::GUI::PreviewArrival arrival) override;
    void CreateRole(const Network::Data::RoleData& role, int customMountItemID,
                    LuaSystem::GUI::PreviewArrival arrival) override;

    // Fills the previewers' seam with one set of builders for the run.
    static void Install();
};

} // namespace Brannock::Game::Components
