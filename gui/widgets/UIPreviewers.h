#pragma once

#include "gui/UIRectTransform.h"
#include "gui/widgets/ModelPreviews.h"
#include "script/lua/LuaRef.h"
#include "stage/core/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace Stage
{
class RawImage;
class SceneObject;
} // namespace Stage

namespace Brannock::Game::Network::Data
{
struct RoleData;
struct RoleDataPortable;
} // namespace Brannock::Game::Network::Data

namespace Brannock::Engine::Templates
{
struct ItemData;
}

namespace Brannock::LuaSystem::GUI
{
// A widget that shows a model preview of the world (gui/widgets/ModelPreviews.h) in a raw image that
// takes no pointer hits unless `Interactable`. It owns the preview it shows: of several loads in
// flight the last arrival stays and every other is destroyed, and a preview that arrives after the
// widget's destruction is destroyed at once.
class UIModelPreviewer : public UIRectTransform
{
public:
    UIModelPreviewer();
    explicit UIModelPreviewer(const std::string& uiName);

    // The shown preview, or null.
    [[nodiscard]] IModelPreview* NativePreview() const;
    [[nodiscard]] Stage::RawImage* RawImage() const;
    [[nodiscard]] bool Interactable() const;
    void SetInteractable(bool value);
    void RotateModel(float angle);
    void DestroyPreview();
    void Destroy() override;

    static void DeclareKind();

protected:
    // The arrival step of a load of this widget.
    [[nodiscard]] PreviewArrival Arrival() const;
    // True the first time a clone copies its load from `src`: the copy steps run twice on one clone,
    // and the copy asks for one preview.
    [[nodiscard]] bool FirstCopyFrom(const UIModelPreviewer& src);

private:
    void Init();
    void Show(IModelPreview& preview);

    Stage::Ref<Stage::SceneObject> m_PreviewNode;
    IModelPreview* m_Preview = nullptr;
    int m_CopiedFrom = 0;
};

// A previewer of one model by resource id (mount, pet, soul, wing).
class UIResourcePreviewer : public UIModelPreviewer
{
public:
    using UIModelPreviewer::UIModelPreviewer;

    void Load(int resID);
    // The id of the last load; -1 before any.
    [[nodiscard]] int ResID() const { return m_ResID; }

    static void DeclareKind();

protected:
    // The kind's builder (a previewer of no kind builds nothing).
    virtual void Create(IModelPreviews& builders, int resID, PreviewArrival arrival)
    {
        (void)builders;
        (void)resID;
        (void)arrival;
    }

private:
    int m_ResID = -1;
};

#define CLIENT_RESOURCE_PREVIEWER(Class, Builder)                                                                      \
    class Class : public UIResourcePreviewer                                                                           \
    {                                                                                                                  \
    public:                                                                                                            \
        using UIResourcePreviewer::UIResourcePreviewer;                                                                \
        static void DeclareKind();                                                                                     \
                                                                                                                       \
    protected:                                                                                                         \
        void Create(IModelPreviews& builders, int resID, PreviewArrival arrival) override                              \
        {                                                                                                              \
            builders.Builder(resID, std::move(arrival));                                                               \
        }                                                                                                              \
    };
CLIENT_RESOURCE_PREVIEWER(UIMountPreviewer, CreateMount)
CLIENT_RESOURCE_PREVIEWER(UIPetPreviewer, CreatePet)
CLIENT_RESOURCE_PREVIEWER(UISoulPreviewer, CreateSoul)
CLIENT_RESOURCE_PREVIEWER(UIWingPreviewer, CreateWing)
#undef CLIENT_RESOURCE_PREVIEWER

// A previewer of a character's head.
class UIRoleHeadPreviewer : public UIModelPreviewer
{
public:
    using UIModelPreviewer::UIModelPreviewer;

    // Sex 0 woman, 1 man; the hair colour an HTML colour text.
    void Load(int sex, int faceID, int hairID, const std::string& hairColor);
    // Tints the shown head at once (nothing without one); the colour of the last Load stays stored.
    void ChangeHairColor(const std::string& color);

    static void DeclareKind();

private:
    int m_Sex = 0;
    int m_HairID = -1;
    int m_FaceID = -1;
    std::string m_HairColor = "#000000";
};

// A previewer of a whole character: a role the session knows, one described by a script table, or a
// known role with some of its looks replaced.
class UIRolePreviewer : public UIModelPreviewer
{
public:
    using UIModelPreviewer::UIModelPreviewer;
    using ItemLookup = std::function<const Engine::Templates::ItemData*(int itemID)>;

    void Load(int roleID);
    void LoadWithPortableData(int roleID, const Binding::LuaRef& roleDataPortableTable);
    void LoadWithCustomAppearance(int roleID, int mountItemID, int fashionItemID, int hairID,
                                  const std::string& hairColor, int faceID);

    // The role record a portable record describes: its looks, its worn items from "EquipVisualData"
    // (entries whose items `items` lacks or whose kind does not fit are skipped) and its wings from
    // "WingsData". A field that is no decimal integer throws std::invalid_argument.
    [[nodiscard]] static Game::Network::Data::RoleData
    FromPortable(const Game::Network::Data::RoleDataPortable& portable, const ItemLookup& items);

    static void DeclareKind();

private:
    void ForgetCustomLooks();

    int m_RoleID = -1;
    int m_CustomMountItemID = -1;
    int m_CustomFashionItemID = -1;
    int m_CustomHairID = -1;
    std::string m_CustomHairColor;
    int m_CustomFaceID = -1;
    Binding::LuaRef m_CustomRoleDataPortableTable;
};
} // namespace Brannock::LuaSystem::GUI
