#pragma once

#include "stage/asset/Asset.h"

#include <functional>
#include <memory>
#include <string>

namespace Stage
{
class SceneObject;
class Texture;
} // namespace Stage

namespace Brannock::Game::Network::Data
{
struct RoleData;
}

namespace Brannock::LuaSystem::GUI
{
// A model preview of the world: a model built away from the scene, filmed by its own camera into its
// own texture. It lives on a scene node of its own; destroying that node frees the camera and texture.
class IModelPreview
{
public:
    virtual ~IModelPreview() = default;
    [[nodiscard]] virtual Stage::SceneObject* Node() const = 0;
    // The 1024 x 1024 render texture the camera draws into.
    [[nodiscard]] virtual Stage::AssetPtr<Stage::Texture> PreviewTexture() const = 0;
    // Turns the model about the vertical axis by `angle` degrees, relative to its current turn.
    virtual void RotateModel(float angle) = 0;
    // Tints the hair of a head preview at once; other previews ignore it.
    virtual void ChangeHairColor(const std::string& color) { (void)color; }
};

// Called once on the main thread with the new preview, during the Create call or on a later frame; the
// previewer that asked owns it from then on.
using PreviewArrival = std::function<void(IModelPreview& preview)>;

// The world's preview builders, filled by the world when it starts. Every Create builds a new preview
// and hands it to `arrival` once; a builder that cannot build calls nothing.
class IModelPreviews
{
public:
    virtual ~IModelPreviews() = default;
    virtual void CreateMount(int resID, PreviewArrival arrival) = 0;
    virtual void CreatePet(int resID, PreviewArrival arrival) = 0;
    virtual void CreateSoul(int resID, PreviewArrival arrival) = 0;
    virtual void CreateWing(int resID, PreviewArrival arrival) = 0;
    virtual void CreateRoleHead(int sex, int faceID, int hairID, const std::string& hairColor,
                                PreviewArrival arrival) = 0;
    // The record is read during the call; a builder that builds later keeps its own copy.
    virtual void CreateRole(const Game::Network::Data::RoleData& role, int customMountItemID,
                            PreviewArrival arrival) = 0;
};

struct ModelPreviews
{
    // The world's builders, or null before the world starts (previewers then show nothing).
    [[nodiscard]] static IModelPreviews* Builders();
    static void SetBuilders(IModelPreviews* builders);
};
} // namespace Brannock::LuaSystem::GUI
