// The role composer: a player character's body from its skeleton, face, hair and costume.

#include "render/roles/RoleRenderer.h"

#include "data/settings/GameSetting.h"
#include "foundation/text/Regex.h"
#include "render/AnimationPlayer.h"
#include "render/FXRenderer.h"
#include "render/detail/AsyncCopies.h"
#include "stage/math/ColorUtility.h"
#include "stage/render/MaterialPropertyBlock.h"
#include "stage/render/SkinnedMeshRenderer.h"
#include "stage/scene/Instantiate.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace Brannock::Game::Renderers
{
namespace
{

using detail::Gone;
using Engine::Logic::GameSetting;
using Bones = std::vector<Stage::Ref<Stage::Transform>>;

// Roles start at this local z, a hundred million units behind the origin, so a body that still
// lacks parts does not stand at the origin. Nothing in this code moves the root back: whoever
// receives the model places it. The head previews start at the origin instead.
constexpr float HiddenDepth = -1e8f;

// Together with the skeleton's name this path forms the cache key, so the synchronous and the
// routine form find each other's loaded template.
std::string SkeletonPath(Entities::Sex sex)
{
    return RoleRenderer::BundlePath("Roles/Actions/Skeletons/", RoleRenderer::SkeletonName(sex));
}

// The engine appends " (Clone)" to the names of copies; the skeleton keeps its template's name.
std::string WithoutCloneSuffix(const std::string& name)
{
    // Built once, on the first call, and reused. The leading \s* takes the blank as well: "Foo
    // (Clone)" becomes "Foo", without a trailing space.
    static const Engine::Utilities::Regex s_CloneSuffix(R"(\s*\(Clone\))");
    return s_CloneSuffix.Replace(name, "");
}

// An empty name goes to the overload without a name, which leaves the naming to the engine. The
// animation player is attached while the root is still empty, before a skeleton hangs under it.
Stage::SceneObject& NewRoot(std::string name, Stage::Vector3 position)
{
    Stage::SceneObject& root =
        name.empty() ? Stage::Scene::CreateObject() : Stage::Scene::CreateObject(std::move(name));
    root.GetTransform().SetLocalPosition(position);
    root.AddComponent<Components::AnimationPlayer>();
    return root;
}

// The body becomes a sibling of the skeleton under the root. Face, hair and costume copies go
// below it, so they never mix with the bone hierarchy that CollectBones walks.
Stage::SceneObject& NewBody(Stage::SceneObject& root)
{
    Stage::SceneObject& body = Stage::Scene::CreateObject("Body");
    body.GetTransform().SetParent(&root.GetTransform(), false);
    return body;
}

// The skeleton first, then its active descendants depth first.
void CollectBones(Stage::Transform& node, Bones& bones)
{
    // The starting node is taken without an active check; an inactive child is skipped along with
    // everything below it. For A with children B (holding C) and D the list is A, B, C, D, and
    // with B inactive it is A, D. Renderers receive the list in this order, so adding, moving or
    // disabling a skeleton node shifts the positions of the bones after it.
    bones.push_back(Stage::Ref<Stage::Transform>::From(node));
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
    {
        Stage::Transform& child = node.GetChild(i);
        if (child.GetSceneObject().ActiveSelf())
        {
            CollectBones(child, bones);
        }
    }
}

// Bones by name in the order found; a later bone of a repeated name takes the earlier one's place.
FXRenderer::BoneTable BoneTableOf(const Bones& bones)
{
    FXRenderer::BoneTable table;
    for (const Stage::Ref<Stage::Transform>& bone : bones)
    {
        // A reference yields null once its transform is destroyed. That can happen in the routine
        // form, where the bones are collected several waits before this table is built.
        Stage::Transform* transform = bone.Get();
        if (transform == nullptr)
        {
            continue;
        }
        const std::string& name = transform->GetSceneObject().Name();
        const auto ref = Stage::Ref<Stage::SceneObject>::From(transform->GetSceneObject());
        const auto found =
            std::find_if(table.begin(), table.end(), [&name](const auto& entry) { return entry.first == name; });
        if (found == table.end())
        {
            table.emplace_back(name, ref);
        }
        else
        {
            // The entry keeps its position and changes its target: bones named Hand, Foot, Hand
            // give the table Hand, Foot, with Hand pointing at the third bone.
            found->second = ref;
        }
    }
    return table;
}

// "TouFa" must match in exactly this case, while "hair" matches in any case: "HAIR_01" and
// "TouFa_01" count as hair, "toufa_01" does not.
bool IsHairRenderer(const std::string& name)
{
    if (name.find("TouFa") != std::string::npos)
    {
        return true;
    }
    std::string lower = name;
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes beyond ASCII.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("hair") != std::string::npos;
}

// All skinned renderers of the part get the complete skeleton list, so the part moves with the
// role's bones and not with those of its own template. When no skeleton could be made the list is
// empty, and it is handed over just the same.
void SkinToBones(Stage::SceneObject& part, const Bones& bones)
{
    for (Stage::SkinnedMeshRenderer* renderer : part.GetComponentsInChildren<Stage::SkinnedMeshRenderer>(true))
    {
        renderer->SetBones(bones);
    }
}

// The hair renderers take the role's hair colour; a colour that does not parse leaves their own.
void TintHair(Stage::SceneObject& hair, const std::string& hairColorHex)
{
    for (Stage::SkinnedMeshRenderer* renderer : hair.GetComponentsInChildren<Stage::SkinnedMeshRenderer>(true))
    {
        // A hair model may contain skinned renderers that are not hair; the name of the renderer's
        // own object decides, not the name of the model.
        if (!IsHairRenderer(renderer->GetSceneObject().Name()))
        {
            continue;
        }
        Stage::Color color;
        if (!Stage::ColorUtility::TryParseHtmlString(hairColorHex, color))
        {
            continue;
        }
        // The colour is set through a property block on the renderer, so no material that other
        // copies of the same hair may use is edited here. Both values are set together: the colour
        // itself and the switch that turns the blending on.
        Stage::MaterialPropertyBlock block;
        block.SetColor("_BlendColor", color);
        block.SetFloat("_ActivateBlendColor", 1.0f);
        renderer->SetPropertyBlock(block);
    }
}

// A costume piece's renderers share one new material of the role shader with the piece's texture; a
// piece whose texture is missing keeps its own material.
void DressPiece(Stage::SceneObject& piece, const Bones& bones, const Stage::AssetPtr<Stage::Material>& roleMaterial,
                const Stage::AssetPtr<Stage::Texture2D>& texture)
{
    // Stays null unless both the texture and the role material exist; the loop below then still
    // sets the bones but leaves the materials alone.
    Stage::AssetPtr<Stage::Material> material;
    if (texture && roleMaterial)
    {
        // Made per call, so two pieces never share a texture through it. Just the shader is taken
        // from the role material; other properties set on that material do not carry over to the
        // piece.
        material = Stage::Material::Create(roleMaterial->Shader());
        material->SetMainTexture(texture);
    }
    for (Stage::SkinnedMeshRenderer* renderer : piece.GetComponentsInChildren<Stage::SkinnedMeshRenderer>(true))
    {
        renderer->SetBones(bones);
        if (material)
        {
            renderer->SetSharedMaterial(material);
        }
    }
}

// The pointer leads into the template table and is not a copy, so it holds only as long as that
// entry does. Null stands for an unknown id, and the composer then builds the role without a face.
const std::string* FaceModel(std::int32_t faceID)
{
    const auto& faces = RoleRenderer::Templates().Faces;
    const auto found = faces.find(faceID);
    return found == faces.end() ? nullptr : &found->second.Model;
}

// Same contract as FaceModel: a pointer into the table, or null for an unknown id, which leaves
// the role without hair.
const std::string* HairModel(std::int32_t hairID)
{
    const auto& hairs = RoleRenderer::Templates().Hairs;
    const auto found = hairs.find(hairID);
    return found == hairs.end() ? nullptr : &found->second.Model;
}

const Engine::Templates::CharGear* Gear(std::int32_t id)
{
    const auto& gears = RoleRenderer::Templates().Gears;
    const auto found = gears.find(id);
    return found == gears.end() ? nullptr : &found->second;
}

// The piece's model and its texture by index (the first when the index is out of range).
std::optional<RoleRenderer::CostumePiece> PieceOf(std::int32_t id, Entities::Sex sex, std::int32_t textureIndex = 0)
{
    // An unknown id yields no piece at all, and the entry points drop it without failing the rest
    // of the role.
    const Engine::Templates::CharGear* gear = Gear(id);
    if (gear == nullptr)
    {
        return std::nullopt;
    }
    const bool man = sex == Entities::Sex::Man;
    const std::vector<std::string>& textures = man ? gear->ManTextures : gear->WomanTextures;
    RoleRenderer::CostumePiece piece{man ? gear->Man : gear->Woman, {}};
    // A gear without textures for this sex leaves TextureName empty. The composers read that as
    // "nothing to load", and DressPiece then keeps the piece's own material.
    if (!textures.empty())
    {
        // With three textures, index 2 picks the third, while 3 and -1 both fall back to the
        // first.
        const std::size_t index = textureIndex >= 0 && static_cast<std::size_t>(textureIndex) < textures.size()
                                      ? static_cast<std::size_t>(textureIndex)
                                      : 0;
        piece.TextureName = "baseTexture_" + textures[index];
    }
    return piece;
}

// Parents an asynchronous copy; false (and the copy destroyed) when its parent went meanwhile.
bool Adopt(const Stage::Ref<Stage::SceneObject>& made, const Stage::Ref<Stage::SceneObject>& parent)
{
    // The copy can be null even though the parent is alive. The result is still true then, because
    // true means "go on", not "there is a copy"; callers have to test the made object themselves.
    Stage::SceneObject* instance = made.Get();
    if (Gone(parent))
    {
        if (instance != nullptr)
        {
            Stage::Destroy(*instance);
        }
        return false;
    }
    if (instance != nullptr)
    {
        instance->GetTransform().SetParent(&parent.Get()->GetTransform(), false);
    }
    return true;
}

// The skeleton (the template's first child, without the copy suffix) under the root; its bones.
Bones AddSkeletonSync(RoleRenderer& roles, Stage::SceneObject& root, Entities::Sex sex)
{
    Bones bones;
    const std::string path = SkeletonPath(sex);
    const std::string name = RoleRenderer::SkeletonName(sex);
    // The template is loaded once and kept in the cache; later roles of the same sex go straight
    // to the copy.
    if (!RoleRenderer::HasTemplate(path, name))
    {
        roles.InternalLoadSkeletonSync(sex);
    }
    Stage::SceneObject* skeletonTemplate = RoleRenderer::GetTemplate(path, name);
    // Without a template, or with one that has no child, the bone list stays empty and the caller
    // still builds the rest of the model.
    if (skeletonTemplate != nullptr && skeletonTemplate->ChildObjectCount() > 0)
    {
        Stage::SceneObject& skeleton = Stage::Instantiate(skeletonTemplate->ChildObject(0), &root.GetTransform());
        // BoneTableOf looks bones up by object name and the skeleton's top node is one of them, so
        // its suffix has to go before the table is built.
        skeleton.SetName(WithoutCloneSuffix(skeleton.Name()));
        CollectBones(skeleton.GetTransform(), bones);
    }
    return bones;
}

// The same by routine; a copy that arrives after the root went is destroyed.
Stage::Routine AddSkeletonAsync(RoleRenderer* roles, Stage::Ref<Stage::SceneObject> root, Entities::Sex sex,
                                std::shared_ptr<Bones> bones)
{
    // The bones travel back through the shared list, which the awaiting routine also holds. On an
    // early return the list is left empty, so the caller has to check the root itself to tell a
    // lost root from a missing skeleton.
    const std::string path = SkeletonPath(sex);
    const std::string name = RoleRenderer::SkeletonName(sex);
    if (!RoleRenderer::HasTemplate(path, name))
    {
        Stage::Routine load = roles->InternalLoadSkeletonAsync(sex);
        co_await load;
    }
    // Looked up after the wait, since the load is what puts the template in the cache; null here
    // means that it did not.
    Stage::SceneObject* skeletonTemplate = RoleRenderer::GetTemplate(path, name);
    if (skeletonTemplate == nullptr || skeletonTemplate->ChildObjectCount() == 0)
    {
        co_return;
    }
    const detail::MadeObject made = detail::NewMadeObject();
    Stage::Routine copy =
        detail::InstantiateFirstAsync(Stage::Ref<Stage::SceneObject>::From(skeletonTemplate->ChildObject(0)), made);
    co_await copy;
    if (!Adopt(*made, root))
    {
        co_return;
    }
    if (Stage::SceneObject* skeleton = made->Get())
    {
        skeleton->SetName(WithoutCloneSuffix(skeleton->Name()));
        CollectBones(skeleton->GetTransform(), *bones);
    }
}

} // namespace

// ---- Synchronous forms ----

Stage::SceneObject* RoleRenderer::InternalLoadRoleSync(Entities::Sex sex, std::int32_t faceID, std::int32_t hairID,
                                                       const std::string& hairColorHex,
                                                       std::vector<CostumePiece> pieces, const GemStep& gems)
{
    // The root, skeleton and body exist before any part is made, because the parts need the bone
    // list and a parent. A part that cannot be loaded is left out; the root is returned
    // regardless, so the result is never null, and it belongs to the caller.
    Stage::SceneObject& root = NewRoot({}, Stage::Vector3(0.0f, 0.0f, HiddenDepth));
    const Bones bones = AddSkeletonSync(*this, root, sex);
    Stage::SceneObject& body = NewBody(root);

    // Shared by face, hair and costume pieces: load the template if it is not cached, then copy it
    // under the body. Null comes back for an unknown id and for a failed load alike, and the
    // callers skip that one part.
    const auto part = [&](const std::string* model, std::string_view folder,
                          void (RoleRenderer::*load)(const std::string&)) -> Stage::SceneObject*
    {
        if (model == nullptr)
        {
            return nullptr;
        }
        const std::string path = RoleRenderer::BundlePath(folder, *model);
        if (!HasTemplate(path, *model))
        {
            (this->*load)(*model);
        }
        Stage::SceneObject* partTemplate = GetTemplate(path, *model);
        return partTemplate != nullptr ? &Stage::Instantiate(*partTemplate, &body.GetTransform()) : nullptr;
    };
    if (Stage::SceneObject* face = part(FaceModel(faceID), "Roles/Faces/", &RoleRenderer::InternalLoadFaceSync))
    {
        SkinToBones(*face, bones);
    }
    if (Stage::SceneObject* hair = part(HairModel(hairID), "Roles/Hairs/", &RoleRenderer::InternalLoadHairSync))
    {
        SkinToBones(*hair, bones);
        TintHair(*hair, hairColorHex);
    }
    for (const CostumePiece& piece : pieces)
    {
        Stage::SceneObject* instance = part(&piece.Model, "Roles/Gears/", &RoleRenderer::InternalLoadGearSync);
        if (instance == nullptr)
        {
            continue;
        }
        // The piece's texture is cached under the path of its model, so the same path serves for
        // both lookups.
        const std::string path = RoleRenderer::BundlePath("Roles/Gears/", piece.Model);
        Stage::AssetPtr<Stage::Texture2D> texture;
        if (!piece.TextureName.empty())
        {
            if (!HasTexture(path, piece.TextureName))
            {
                InternalLoadGearTextureSync(path, piece.TextureName);
            }
            texture = GetTexture(path, piece.TextureName);
        }
        DressPiece(*instance, bones, m_Material, texture);
    }
    // Runs last, with a table built from the skeleton's bones alone; objects inside face, hair or
    // costume copies are not in it.
    if (gems)
    {
        gems(BoneTableOf(bones));
    }
    return &root;
}

Stage::SceneObject* RoleRenderer::InternalLoadHeadPreviewSync(Entities::Sex sex, std::int32_t faceID,
                                                              std::int32_t hairID, const std::string& hairColorHex)
{
    // Differs from a full role in that the root is named "Model" and sits at the origin, hair
    // comes before face, and there are no costume pieces or gems.
    Stage::SceneObject& root = NewRoot("Model", Stage::Vector3());
    const Bones bones = AddSkeletonSync(*this, root, sex);
    Stage::SceneObject& body = NewBody(root);
    if (const std::string* model = HairModel(hairID))
    {
        const std::string path = RoleRenderer::BundlePath("Roles/Hairs/", *model);
        if (!HasTemplate(path, *model))
        {
            InternalLoadHairSync(*model);
        }
        if (Stage::SceneObject* hairTemplate = GetTemplate(path, *model))
        {
            Stage::SceneObject& hair = Stage::Instantiate(*hairTemplate, &body.GetTransform());
            // Renamed before tinting on purpose of order: TintHair goes by object names, so a
            // renderer sitting directly on this object now passes as hair whatever its template
            // was called.
            hair.SetName("Hair");
            SkinToBones(hair, bones);
            TintHair(hair, hairColorHex);
        }
    }
    if (const std::string* model = FaceModel(faceID))
    {
        const std::string path = RoleRenderer::BundlePath("Roles/Faces/", *model);
        if (!HasTemplate(path, *model))
        {
            InternalLoadFaceSync(*model);
        }
        if (Stage::SceneObject* faceTemplate = GetTemplate(path, *model))
        {
            SkinToBones(Stage::Instantiate(*faceTemplate, &body.GetTransform()), bones);
        }
    }
    return &root;
}

// ---- Routine forms ----

Stage::Routine RoleRenderer::InternalLoadRoleAsync(Entities::Sex sex, std::int32_t faceID, std::int32_t hairID,
                                                   std::string hairColorHex, std::vector<CostumePiece> pieces,
                                                   GemStep gems, ModelCallback onDone)
{
    // Held as a reference that can be tested, since the scene may destroy the root during any of
    // the waits below. After a wait the routine checks again before it touches the model.
    const auto root = Stage::Ref<Stage::SceneObject>::From(NewRoot({}, Stage::Vector3(0.0f, 0.0f, HiddenDepth)));
    const auto skeletonBones = std::make_shared<Bones>();
    Stage::Routine skeleton = AddSkeletonAsync(this, root, sex, skeletonBones);
    co_await skeleton;
    const Bones bones = *skeletonBones;
    // When the root is gone the routine ends without calling onDone, so a caller cannot count on
    // being called back.
    if (Gone(root))
    {
        co_return;
    }
    const auto body = Stage::Ref<Stage::SceneObject>::From(NewBody(*root.Get()));

    // Face, hair, then the pieces: each loaded when not cached and copied under "Body".
    struct Part
    {
        // The strings are copies, so the list does not depend on the template table while the
        // routine waits.
        std::string Folder;
        std::string Model;
        // Empty for face and hair, and for a gear that has no textures.
        std::string TextureName;
        int Kind; // 0 face, 1 hair, 2 costume piece
    };
    std::vector<Part> parts;
    if (const std::string* model = FaceModel(faceID))
    {
        parts.push_back({"Roles/Faces/", *model, {}, 0});
    }
    if (const std::string* model = HairModel(hairID))
    {
        parts.push_back({"Roles/Hairs/", *model, {}, 1});
    }
    for (CostumePiece& piece : pieces)
    {
        parts.push_back({"Roles/Gears/", std::move(piece.Model), std::move(piece.TextureName), 2});
    }
    for (const Part& part : parts)
    {
        const std::string path = RoleRenderer::BundlePath(part.Folder, part.Model);
        if (!HasTemplate(path, part.Model))
        {
            Stage::Routine load = part.Kind == 0   ? InternalLoadFaceAsync(part.Model)
                                  : part.Kind == 1 ? InternalLoadHairAsync(part.Model)
                                                   : InternalLoadGearAsync(part.Model);
            co_await load;
        }
        Stage::SceneObject* partTemplate = GetTemplate(path, part.Model);
        if (partTemplate == nullptr)
        {
            continue;
        }
        const detail::MadeObject made = detail::NewMadeObject();
        Stage::Routine copy = detail::InstantiateFirstAsync(Stage::Ref<Stage::SceneObject>::From(*partTemplate), made);
        co_await copy;
        // The body can go on its own or along with the root. Either way the rest of the parts are
        // pointless, and the routine stops without gems or callback.
        if (!Adopt(*made, body) || Gone(root))
        {
            co_return;
        }
        Stage::SceneObject* instance = made->Get();
        if (instance == nullptr)
        {
            continue;
        }
        // Face and hair keep the materials of their templates; the material step below is for
        // costume pieces.
        if (part.Kind != 2)
        {
            SkinToBones(*instance, bones);
            if (part.Kind == 1)
            {
                TintHair(*instance, hairColorHex);
            }
            continue;
        }
        Stage::AssetPtr<Stage::Texture2D> texture;
        if (!part.TextureName.empty())
        {
            if (!HasTexture(path, part.TextureName))
            {
                Stage::Routine load = InternalLoadGearTextureAsync(path, part.TextureName);
                co_await load;
            }
            texture = GetTexture(path, part.TextureName);
        }
        // Fetched anew instead of reusing the earlier pointer, because the copy may have been
        // destroyed while its texture was loading.
        if (Stage::SceneObject* piece = made->Get())
        {
            DressPiece(*piece, bones, m_Material, texture);
        }
    }
    // The loop checks the root after each copy but not after a texture load, so a wait on the last
    // piece's texture needs this further check.
    if (Gone(root))
    {
        co_return;
    }
    // Gems come before the callback, so the receiver gets a model whose gem step has already run.
    if (gems)
    {
        gems(BoneTableOf(bones));
    }
    if (onDone)
    {
        onDone(root.Get());
    }
}

Stage::Routine RoleRenderer::InternalLoadHeadPreviewAsync(Entities::Sex sex, std::int32_t faceID, std::int32_t hairID,
                                                          std::string hairColorHex, ModelCallback onDone)
{
    // Follows the same steps as the synchronous preview, with a check after the waits on skeleton
    // and copies; like the role routine it may end without calling onDone.
    const auto root = Stage::Ref<Stage::SceneObject>::From(NewRoot("Model", Stage::Vector3()));
    const auto skeletonBones = std::make_shared<Bones>();
    Stage::Routine skeleton = AddSkeletonAsync(this, root, sex, skeletonBones);
    co_await skeleton;
    const Bones bones = *skeletonBones;
    if (Gone(root))
    {
        co_return;
    }
    const auto body = Stage::Ref<Stage::SceneObject>::From(NewBody(*root.Get()));
    const std::string* hairModel = HairModel(hairID);
    const std::string* faceModel = FaceModel(faceID);
    // Counts down so that hair (1) comes before face (0), the order of the synchronous preview.
    for (int kind = 1; kind >= 0; --kind)
    {
        const std::string* model = kind == 1 ? hairModel : faceModel;
        if (model == nullptr)
        {
            continue;
        }
        const std::string name = *model;
        const std::string path = RoleRenderer::BundlePath(kind == 1 ? "Roles/Hairs/" : "Roles/Faces/", name);
        if (!HasTemplate(path, name))
        {
            Stage::Routine load = kind == 1 ? InternalLoadHairAsync(name) : InternalLoadFaceAsync(name);
            co_await load;
        }
        Stage::SceneObject* partTemplate = GetTemplate(path, name);
        if (partTemplate == nullptr)
        {
            continue;
        }
        const detail::MadeObject made = detail::NewMadeObject();
        Stage::Routine copy = detail::InstantiateFirstAsync(Stage::Ref<Stage::SceneObject>::From(*partTemplate), made);
        co_await copy;
        if (!Adopt(*made, body))
        {
            co_return;
        }
        if (Stage::SceneObject* instance = made->Get())
        {
            SkinToBones(*instance, bones);
            if (kind == 1)
            {
                // The name has to be set before TintHair, which picks its renderers by name.
                instance->SetName("Hair");
                TintHair(*instance, hairColorHex);
            }
        }
    }
    // Also covers a root lost while a template was loading that then turned out to be missing, a
    // path that skips the check after the copy.
    if (onDone && !Gone(root))
    {
        onDone(root.Get());
    }
}

// ---- Entry points ----

void RoleRenderer::BuildRole(Entities::Sex sex, std::int32_t faceID, std::int32_t hairID,
                             const std::string& hairColorHex, std::vector<CostumePiece> pieces, GemStep gems,
                             ModelCallback onDone, const char* routineName)
{
    // With asynchronous loading the callback comes from the routine, perhaps after this method has
    // returned or not at all; otherwise it runs before the return.
    if (GameSetting::UseAsyncLoad())
    {
        (void)StartRoutine(InternalLoadRoleAsync(sex, faceID, hairID, hairColorHex, std::move(pieces), std::move(gems),
                                                 std::move(onDone)),
                           routineName);
        return;
    }
    // Without a callback nobody would own the model: nothing is built.
    if (onDone)
    {
        onDone(InternalLoadRoleSync(sex, faceID, hairID, hairColorHex, std::move(pieces), gems));
    }
}

void RoleRenderer::LoadRoleWithGears(Entities::Sex sex, bool isRiding, std::int32_t faceID, std::int32_t hairID,
                                     const std::string& hairColorHex, std::int32_t hatID, std::int32_t clothID,
                                     std::int32_t glovesID, std::int32_t shoesID, std::int32_t clothFirstGemID,
                                     ModelCallback onDone)
{
    // Riding is the mount's and the role view's business.
    (void)isRiding;
    std::vector<CostumePiece> pieces;
    // The order of this list is the order in which the pieces are created under the body. No
    // texture index is passed, so each gear uses its first texture.
    for (const std::int32_t id : {hatID, clothID, glovesID, shoesID})
    {
        if (auto piece = PieceOf(id, sex))
        {
            pieces.push_back(std::move(*piece));
        }
    }
    // The ids are captured by value because the routine may run this step long after the entry
    // point has returned.
    GemStep gems = [sex, clothID, clothFirstGemID](const FXRenderer::BoneTable& bones)
    {
        // -1 stands for a cloth without a first gem; other values go on to the effect renderer.
        if (clothFirstGemID == -1)
        {
            return;
        }
        const std::string cloth = GetClothResName(clothID, sex);
        // An effect needs both the renderer and a resource name for the cloth. If either is
        // missing the role is simply left without it.
        if (FXRenderer* fx = FXRenderer::Instance(); fx != nullptr && !cloth.empty())
        {
            fx->CreateClothGemFx(sex, bones, cloth, clothFirstGemID);
        }
    };
    BuildRole(sex, faceID, hairID, hairColorHex, std::move(pieces), std::move(gems), std::move(onDone),
              "InternalLoadWithGearsAsync");
}

void RoleRenderer::LoadRoleWithFashion(Entities::Sex sex, bool isRiding, std::int32_t faceID, std::int32_t hairID,
                                       const std::string& hairColorHex, std::int32_t fashionID,
                                       std::int32_t fashionColorIndex, std::int32_t firstGemID,
                                       std::int32_t secondGemID, std::int32_t lastGemID, ModelCallback onDone)
{
    (void)isRiding;
    std::vector<CostumePiece> pieces;
    // A single fashion piece takes the place of the four gears, and the colour index chooses among
    // its textures. An unknown fashion id gives a role with face and hair but no costume.
    if (auto piece = PieceOf(fashionID, sex, fashionColorIndex))
    {
        pieces.push_back(std::move(*piece));
    }
    // Unlike the gear variant, the gem ids are not filtered here: a -1 reaches CreateFashionGemsFx
    // as it is.
    GemStep gems = [sex, firstGemID, secondGemID, lastGemID](const FXRenderer::BoneTable& bones)
    {
        if (FXRenderer* fx = FXRenderer::Instance())
        {
            fx->CreateFashionGemsFx(sex, bones, firstGemID, secondGemID, lastGemID);
        }
    };
    BuildRole(sex, faceID, hairID, hairColorHex, std::move(pieces), std::move(gems), std::move(onDone),
              "InternalLoadWithFashionAsync");
}

void RoleRenderer::LoadHeadForPreview(Entities::Sex sex, std::int32_t faceID, std::int32_t hairID,
                                      const std::string& hairColorHex, ModelCallback onDone)
{
    if (GameSetting::UseAsyncLoad())
    {
        (void)StartRoutine(InternalLoadHeadPreviewAsync(sex, faceID, hairID, hairColorHex, std::move(onDone)),
                           "InternalLoadHeadPreviewAsync");
        return;
    }
    // On this path the head is complete and the callback has run by the time the method returns,
    // whereas the routine may deliver it later.
    Stage::SceneObject* head = InternalLoadHeadPreviewSync(sex, faceID, hairID, hairColorHex);
    if (onDone)
    {
        onDone(head);
    }
}

} // namespace Brannock::Game::Renderers
