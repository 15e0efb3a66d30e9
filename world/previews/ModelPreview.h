#pragma once

#include "data/entities/Sex.h"
#include "gui/widgets/ModelPreviews.h"
#include "stage/core/Ref.h"
#include "stage/render/Camera.h"
#include "stage/render/RenderTexture.h"
#include "stage/scene/Component.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Brannock::Game::Network::Data
{
struct RoleData;
}

namespace Brannock::Game::Components
{

// A model shown in a flat widget: the model sits in a root container "Preview res" far from the world,
// on the preview layer, filmed by a clone of the start scene's preview camera into a 1024 x 1024
// texture. Containers of one kind stand 1000 units apart along x (by the kind's id), kinds stand on
// rows of their own along y. Destroying the container frees the id, the camera and the texture.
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
    using Arrival = std::function<void(ModelPreview&)>;

    static constexpr int TextureSize = 1024;
    static constexpr float Spacing = 1000.0f;
    static constexpr float RoleModelScale = 0.39f;
    static constexpr const char* ContainerName = "Preview res";

    // The row (y) of a kind; every kind has its own.
    [[nodiscard]] static float Row(Kind kind);
    // The start scene's preview camera that every preview clones.
    static void SetPreviewCamera(Stage::Camera* camera);

    // Each builds the model and then the preview; `onDone` gets it (no call when no model came).
    static void CreateRole(const Network::Data::RoleData& rd, std::int32_t customMountID, Arrival onDone);
    static void CreateRoleHead(Entities::Sex sex, std::int32_t faceID, std::int32_t hairID,
                               const std::string& hairColor, Arrival onDone);
    static void CreatePet(std::int32_t resID, Arrival onDone);
    static void CreateMount(std::int32_t resID, Arrival onDone);
    static void CreateSoul(std::int32_t resID, Arrival onDone);
    static void CreateWing(std::int32_t resID, Arrival onDone);

    [[nodiscard]] Kind PreviewKind() const { return m_Kind; }
    [[nodiscard]] std::int32_t Id() const { return m_Id; }
    [[nodiscard]] Stage::Camera* PreviewCamera() const { return m_Camera.Get(); }

    // The seam of the interface's previewers.
    [[nodiscard]] Stage::SceneObject* Node() const override { return &GetSceneObject(); }
    [[nodiscard]] Stage::AssetPtr<Stage::Texture> PreviewTexture() const override { return m_Texture; }
    void RotateModel(float angle) override;
    // Head previews: "_BlendColor" on the hair ("TouFa") meshes.
    void ChangeHairColor(const std::string& hexColor) override;

    void OnDestroy() override;

private:
    // The camera clone, the texture and the id of the kind.
    void Setup(Kind kind);
    // Container and camera placed by the model parameters' preview camera of `key`.
    void Place(const std::string& key);
    static ModelPreview& Wrap(Kind kind, Stage::SceneObject& model);
    // A loader's callback for a kind: a model that arrived is wrapped, dressed (placed, its clip played)
    // and handed to `onDone`; a model that did not arrive is dropped.
    using ModelArrival = std::function<void(Stage::SceneObject*)>;
    using Dress = std::function<void(ModelPreview&, Stage::SceneObject&)>;
    static ModelArrival Arriving(Kind kind, Arrival onDone, Dress dress);

    Kind m_Kind = Kind::Role;
    std::int32_t m_Id = -1;
    Stage::Ref<Stage::Camera> m_Camera;
    Stage::AssetPtr<Stage::RenderTexture> m_Texture;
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
