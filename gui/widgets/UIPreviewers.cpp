/*
 * Puts 3D model previews into the raw image of a widget and lets scripts ask for them. A load
 * stores its arguments and hands the model builders an arrival callback, and the preview reaches
 * the widget only when that callback runs. The callback finds the widget again by id, drops the
 * preview shown so far and takes over the new one. The stored arguments also serve cloning,
 * because a copied widget repeats the load of its source instead of sharing the source's preview.
 * Without builders a load still stores its arguments but requests nothing.
 */
#include "gui/widgets/UIPreviewers.h"

#include "data/items/ItemManager.h"
#include "data/records/RoleData.h"
#include "data/records/RoleDataPortable.h"
#include "data/session/SessionData.h"
#include "foundation/reflection/ObjectExtensions.h"
#include "foundation/runtime/TextSplitter.h"
#include "gui/WidgetKind.h"
#include "script/LuaHelper.h"
#include "stage/canvas/RawImage.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"

#include <charconv>
#include <stdexcept>
#include <vector>

namespace Brannock::LuaSystem::GUI
{
using Engine::Managers::ItemManager;
using Game::Network::Data::DBItemData;
using Game::Network::Data::RoleData;
using Game::Network::Data::RoleDataPortable;

namespace
{
// Enum values as plain integers, since item records and item data are compared and filled as ints
// here. A site and a position are separate fields of a record: a body item has BodySite plus a
// slot, a weapon visual has its own site and position 0.
constexpr int FashionEquipType = static_cast<int>(ItemManager::EquipType::Fashion);
constexpr int FashionPosition = static_cast<int>(ItemManager::EquipPosition::Fashion);
constexpr int SoulPosition = static_cast<int>(ItemManager::EquipPosition::Soul);
constexpr int WeaponVisualSlot = static_cast<int>(ItemManager::EquipPosition::WeaponVisual);
constexpr int WeaponVisualSite = static_cast<int>(ItemManager::ItemSite::WeaponVisual);
constexpr int BodySite = static_cast<int>(ItemManager::ItemSite::Body);
// Keys of an item's property map, under which FromPortable files the numbers of an
// "EquipVisualData" entry.
constexpr int DressVisual = 119;
constexpr int GemSlot1 = 101;
constexpr int GemSlot2 = 102;
constexpr int GemSlot3 = 103;
constexpr int SoulType = 201;
constexpr int SoulFusionLevel = 204;

// Parses the whole text or throws; `field` only names the source in the message. "-1" gives -1 and
// "+12" gives 12, while "12a", an empty text and a number too large for int throw.
int DecimalInteger(std::string_view text, const char* field)
{
    int value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is stepped over by
    // hand.
    if (!text.empty() && *begin == '+')
    {
        ++begin;
    }
    // Parsing stops quietly at the first character that is no digit, so `stop` has to be compared
    // with `end` to catch trailing text.
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (text.empty() || error != std::errc() || stop != end)
    {
        throw std::invalid_argument(std::string(field) + ": '" + std::string(text) + "' is not a decimal integer");
    }
    return value;
}

// Builds a worn item of quantity 1 whose property map exists but is empty.
std::shared_ptr<DBItemData> Item(int id, int itemID, int site, int position)
{
    auto item = std::make_shared<DBItemData>();
    item->ID = id;
    item->ItemID = itemID;
    item->Site = site;
    item->Position = position;
    item->Quantity = 1;
    // FromPortable dereferences Properties straight after this call, so the map has to exist even
    // for an item that gets no property.
    item->Properties.emplace();
    return item;
}

// The role the session knows by that id: the leader's record, or another role's; null for none.
const RoleData* KnownRole(int roleID)
{
    const std::shared_ptr<RoleData>& leader = Engine::Logic::SessionData::RoleData();
    if (leader != nullptr && leader->RoleID == roleID)
    {
        return leader.get();
    }
    auto& others = Engine::Logic::SessionData::OtherRoles();
    const auto found = others.find(roleID);
    // The pointer is borrowed from the session's own storage: use it at once or clone it, and do
    // not keep it in the widget.
    return found == others.end() ? nullptr : &found->second;
}
} // namespace

// The previewer base.
UIModelPreviewer::UIModelPreviewer()
{
    Init();
}

UIModelPreviewer::UIModelPreviewer(const std::string& uiName) : UIRectTransform(uiName)
{
    Init();
}

// Runs from both constructors, so RawImage() finds its component from the start and pointer hits
// are off until a script turns them on.
void UIModelPreviewer::Init()
{
    NativeSceneNode()->AddComponent<Stage::RawImage>().SetRaycastTarget(false);
}

IModelPreview* UIModelPreviewer::NativePreview() const
{
    // m_Preview is a raw pointer, so it is handed out only while the node reference still
    // resolves. If the scene destroyed the node by another route, callers get null rather than a
    // stale pointer.
    return m_PreviewNode.Get() == nullptr ? nullptr : m_Preview;
}

Stage::RawImage* UIModelPreviewer::RawImage() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    return node == nullptr ? nullptr : node->GetComponent<Stage::RawImage>();
}

bool UIModelPreviewer::Interactable() const
{
    const Stage::RawImage* image = RawImage();
    return image != nullptr && image->RaycastTarget();
}

void UIModelPreviewer::SetInteractable(bool value)
{
    if (Stage::RawImage* image = RawImage())
    {
        image->SetRaycastTarget(value);
    }
}

void UIModelPreviewer::RotateModel(float angle)
{
    if (IModelPreview* preview = NativePreview())
    {
        preview->RotateModel(angle);
    }
}

void UIModelPreviewer::DestroyPreview()
{
    // May be called repeatedly or with nothing shown: a missing node is skipped and the fields are
    // simply cleared again.
    if (Stage::SceneObject* node = m_PreviewNode.Get())
    {
        Stage::Destroy(*node);
    }
    m_PreviewNode = nullptr;
    m_Preview = nullptr;
    if (Stage::RawImage* image = RawImage())
    {
        // The image would otherwise keep pointing at the texture of the destroyed preview.
        image->SetTexture(nullptr);
    }
}

void UIModelPreviewer::Destroy()
{
    // The base goes first, so the widget's own node may be gone when DestroyPreview runs;
    // RawImage() then yields null and the texture step is skipped.
    UIRectTransform::Destroy();
    DestroyPreview();
}

PreviewArrival UIModelPreviewer::Arrival() const
{
    // Captures the id and not `this`, because the widget can be destroyed while the builder is
    // still working. Looking the id up on arrival replaces a pointer that might dangle.
    return [id = ID()](IModelPreview& preview)
    {
        auto* widget = dynamic_cast<UIModelPreviewer*>(UIObject::Find(id));
        if (widget != nullptr)
        {
            // The old preview goes only now, so a load that does not clear the widget itself
            // leaves the previous model visible until its successor is ready.
            widget->DestroyPreview();
        }
        if (widget == nullptr || widget->IsDisposed())
        {
            // No widget is left to own the arriving preview, so its node has to be destroyed here.
            if (Stage::SceneObject* node = preview.Node())
            {
                Stage::Destroy(*node);
            }
            return;
        }
        widget->Show(preview);
    };
}

bool UIModelPreviewer::FirstCopyFrom(const UIModelPreviewer& src)
{
    // Only the latest source id is remembered, so a copy from a different source counts as a first
    // copy again.
    if (m_CopiedFrom == src.ID())
    {
        return false;
    }
    m_CopiedFrom = src.ID();
    return true;
}

void UIModelPreviewer::Show(IModelPreview& preview)
{
    // The node reference and the raw pointer must be set together, as NativePreview() judges the
    // one by the other. Any earlier preview has to be destroyed before this call, since it is
    // overwritten here without cleanup.
    m_PreviewNode = preview.Node();
    m_Preview = &preview;
    if (Stage::RawImage* image = RawImage())
    {
        image->SetTexture(preview.PreviewTexture());
    }
}

void UIModelPreviewer::DeclareKind()
{
    using P = UIModelPreviewer;
    WidgetKind<P>("UIModelPreviewer", "RectTransform")
        .ScriptProperty<&P::Interactable, &P::SetInteractable>("Interactable")
        .Members(
            [](Binding::Class<P>& type)
            {
                type.Method<&P::RotateModel>("RotateModel");
                type.Method<&P::DestroyPreview>("DestroyPreview");
            })
        .Add();
}

// Previews by resource id.
void UIResourcePreviewer::Load(int resID)
{
    // Stored before the builders are checked, so a clone can repeat the load even if this widget
    // could not request it.
    m_ResID = resID;
    if (IModelPreviews* builders = ModelPreviews::Builders())
    {
        Create(*builders, resID, Arrival());
    }
}

void UIResourcePreviewer::DeclareKind()
{
    using P = UIResourcePreviewer;
    WidgetKind<P, UIModelPreviewer>("UIResourcePreviewer", "RectTransform")
        .Members([](Binding::Class<P>& type) { type.Method<&P::Load>("Load"); })
        // A source that never loaded has nothing to show: its copy asks for nothing either.
        .AfterCopy(
            [](P& clone, const P& src)
            {
                // FirstCopyFrom stands first so that the source is recorded even when it has no id
                // to load.
                if (clone.FirstCopyFrom(src) && src.ResID() != -1)
                {
                    clone.Load(src.ResID());
                }
            })
        .Add();
}

// This kind and the three below add no members: Load comes from UIResourcePreviewer and reaches
// the matching builder through the virtual Create.
void UIMountPreviewer::DeclareKind()
{
    WidgetKind<UIMountPreviewer, UIResourcePreviewer>("UIMountPreviewer", "RectTransform", "MountPreviewer").Add();
}
void UIPetPreviewer::DeclareKind()
{
    WidgetKind<UIPetPreviewer, UIResourcePreviewer>("UIPetPreviewer", "RectTransform", "PetPreviewer").Add();
}
void UISoulPreviewer::DeclareKind()
{
    WidgetKind<UISoulPreviewer, UIResourcePreviewer>("UISoulPreviewer", "RectTransform", "SoulPreviewer").Add();
}
void UIWingPreviewer::DeclareKind()
{
    WidgetKind<UIWingPreviewer, UIResourcePreviewer>("UIWingPreviewer", "RectTransform", "WingPreviewer").Add();
}

// Heads.
void UIRoleHeadPreviewer::Load(int sex, int faceID, int hairID, const std::string& hairColor)
{
    m_Sex = sex;
    m_FaceID = faceID;
    m_HairID = hairID;
    m_HairColor = hairColor;
    if (IModelPreviews* builders = ModelPreviews::Builders())
    {
        builders->CreateRoleHead(sex, faceID, hairID, hairColor, Arrival());
    }
}

void UIRoleHeadPreviewer::ChangeHairColor(const std::string& color)
{
    // The tint goes to the shown model only and is not stored, so a clone or a later arrival
    // appears in the colour given to Load.
    if (IModelPreview* preview = NativePreview())
    {
        preview->ChangeHairColor(color);
    }
}

void UIRoleHeadPreviewer::DeclareKind()
{
    using P = UIRoleHeadPreviewer;
    WidgetKind<P, UIModelPreviewer>("UIRoleHeadPreviewer", "RectTransform", "RoleHeadPreviewer")
        .Members(
            [](Binding::Class<P>& type)
            {
                type.Method<&P::Load>("Load");
                type.Method<&P::ChangeHairColor>("ChangeHairColor");
            })
        .AfterCopy(
            [](P& clone, const P& src)
            {
                // There is no test for a source that never loaded: its clone requests a head with
                // the default field values.
                if (clone.FirstCopyFrom(src))
                {
                    clone.Load(src.m_Sex, src.m_FaceID, src.m_HairID, src.m_HairColor);
                }
            })
        .Add();
}

// Whole characters.
void UIRolePreviewer::ForgetCustomLooks()
{
    // Resets every stored look to "not set", which is what the copy step reads to choose the kind
    // of load to repeat.
    m_CustomMountItemID = m_CustomFashionItemID = m_CustomHairID = m_CustomFaceID = -1;
    m_CustomHairColor.clear();
    m_CustomRoleDataPortableTable = Binding::LuaRef();
}

void UIRolePreviewer::Load(int roleID)
{
    m_RoleID = roleID;
    // The id -1 is only recorded: no request is made, and the shown preview and the stored looks
    // stay as they are.
    if (roleID == -1)
    {
        return;
    }
    // What a clone replays is this load, not an earlier custom one.
    ForgetCustomLooks();
    const RoleData* role = KnownRole(roleID);
    IModelPreviews* builders = ModelPreviews::Builders();
    // A role the session does not know requests nothing, and the preview already shown remains.
    if (role != nullptr && builders != nullptr)
    {
        builders->CreateRole(*role, -1, Arrival());
    }
}

void UIRolePreviewer::LoadWithPortableData(int roleID, const Binding::LuaRef& roleDataPortableTable)
{
    m_RoleID = roleID;
    if (roleID == -1)
    {
        return;
    }
    // Unlike Load, this clears the widget at once, so it stays empty if the table cannot be
    // converted.
    DestroyPreview();
    // The argument is a reference and must not be this widget's own stored table, which this call
    // empties.
    ForgetCustomLooks();
    m_CustomRoleDataPortableTable = roleDataPortableTable;
    const std::optional<RoleDataPortable> portable = LuaHelper::LuaToObject<RoleDataPortable>(roleDataPortableTable);
    if (!portable)
    {
        return;
    }
    // A malformed number throws out of here, when the old preview is already gone and the table
    // already stored.
    const RoleData role = FromPortable(*portable, &ItemManager::GetItemData);
    if (IModelPreviews* builders = ModelPreviews::Builders())
    {
        builders->CreateRole(role, -1, Arrival());
    }
}

RoleData UIRolePreviewer::FromPortable(const RoleDataPortable& portable, const ItemLookup& items)
{
    RoleData role;
    role.Sex = portable.Sex;
    role.FaceID = portable.FaceID;
    role.HairID = portable.HairID;
    role.HairColor = portable.HairColor;
    role.NewbieClothID = portable.NewbieClothID;
    role.NewbieShoesID = portable.NewbieShoesID;
    role.NewbieCuffID = portable.NewbieCuffID;
    role.Items.emplace();
    role.ActiveWeaponVisual = false;
    if (portable.EquipVisualData && !portable.EquipVisualData->empty())
    {
        int k = 0;
        for (const std::string_view entry : Engine::Utilities::TextSplitter::Split(*portable.EquipVisualData, ';'))
        {
            // The counter advances for skipped entries too, so a record's id is the position of
            // its entry in the text, starting at 0.
            const int id = k++;
            std::vector<int> fields;
            for (const std::string_view field : Engine::Utilities::TextSplitter::Split(entry, '_'))
            {
                // All fields are parsed before the item is looked up, so a malformed number throws
                // even in an entry that would have been skipped.
                fields.push_back(DecimalInteger(field, "EquipVisualData"));
            }
            const auto* item = fields.size() >= 2 ? items(fields[0]) : nullptr;
            if (item == nullptr)
            {
                continue;
            }
            std::shared_ptr<DBItemData> record;
            // The number of fields picks the kind of entry: five for fashion, three for a soul,
            // two for other equipment. An entry that fits no branch leaves `record` null and is
            // dropped.
            if (fields.size() == 5 && item->EquipData && item->EquipData->Type == FashionEquipType)
            {
                record = Item(id, fields[0], BodySite, FashionPosition);
                *record->Properties = {
                    {DressVisual, fields[1]}, {GemSlot1, fields[2]}, {GemSlot2, fields[3]}, {GemSlot3, fields[4]}};
            }
            else if (fields.size() == 3 && fields[1] >= 0 && fields[1] <= 3)
            {
                record = Item(id, fields[0], BodySite, SoulPosition);
                *record->Properties = {{SoulType, fields[1]}, {SoulFusionLevel, fields[2]}};
            }
            else if (fields.size() == 2 && item->EquipData)
            {
                // For example, "700_12" as the fourth entry, with an equip point of 2, becomes
                // record 3: item 700 on the body at position 2, with property 101 set to 12.
                const int slot = item->EquipData->EquipPoint;
                if (slot >= 0 && slot <= 4)
                {
                    record = Item(id, fields[0], BodySite, slot);
                }
                else if (slot == WeaponVisualSlot)
                {
                    record = Item(id, fields[0], WeaponVisualSite, 0);
                    // The role refers to its weapon visual by record id, so with several such
                    // entries the last one is the active one.
                    role.CurrentWeaponVisualDBID = id;
                    role.ActiveWeaponVisual = true;
                }
                // A second field of -1 means there is no value to file, and the property map stays
                // empty.
                if (record != nullptr && fields[1] != -1)
                {
                    (*record->Properties)[GemSlot1] = fields[1];
                }
            }
            if (record != nullptr)
            {
                (*role.Items)[id] = record;
            }
        }
    }
    if (portable.WingsData && !portable.WingsData->empty())
    {
        role.Wings.emplace();
        // Wing ids are map keys, so duplicates merge: "3;7;3" gives wings 3 and 7.
        for (const std::string_view wing : Engine::Utilities::TextSplitter::Split(*portable.WingsData, ';'))
        {
            (*role.Wings)[DecimalInteger(wing, "WingsData")] = true;
        }
    }
    return role;
}

void UIRolePreviewer::LoadWithCustomAppearance(int roleID, int mountItemID, int fashionItemID, int hairID,
                                               const std::string& hairColor, int faceID)
{
    m_RoleID = roleID;
    if (roleID == -1)
    {
        return;
    }
    DestroyPreview();
    const RoleData* known = KnownRole(roleID);
    if (known == nullptr)
    {
        return;
    }
    // The looks are replaced on a clone, so the session's own record keeps its values. Below, -1
    // or an empty colour keeps what the known role has.
    RoleData role = Engine::Utilities::Extensions::ObjectExtensions::Clone(*known);
    if (!role.Items)
    {
        role.Items.emplace();
    }
    if (mountItemID != -1)
    {
        role.IsRiding = true;
    }
    if (fashionItemID != -1)
    {
        for (auto it = role.Items->begin(); it != role.Items->end(); ++it)
        {
            if (it->second != nullptr && it->second->Site == BodySite && it->second->Position == FashionPosition)
            {
                // Erasing invalidates the iterator, so the loop must end here; only the first worn
                // fashion item found is removed.
                role.Items->erase(it);
                break;
            }
        }
        auto fashion = std::make_shared<DBItemData>();
        fashion->ItemID = fashionItemID;
        fashion->Site = BodySite;
        fashion->Position = FashionPosition;
        (*role.Items)[0] = fashion;
        role.ActiveFashion = true;
    }
    if (hairID != -1)
    {
        role.HairID = hairID;
    }
    if (!hairColor.empty())
    {
        role.HairColor = hairColor;
    }
    if (faceID != -1)
    {
        role.FaceID = faceID;
    }
    // Looks are stored after the reset, which would otherwise wipe them. `hairColor` must not
    // refer to this widget's own stored colour, for the reset clears that.
    ForgetCustomLooks();
    m_CustomMountItemID = mountItemID;
    m_CustomFashionItemID = fashionItemID;
    m_CustomHairID = hairID;
    m_CustomHairColor = hairColor;
    m_CustomFaceID = faceID;
    if (IModelPreviews* builders = ModelPreviews::Builders())
    {
        // The mount travels as a separate argument beside the role; the other loads pass -1 in its
        // place.
        builders->CreateRole(role, mountItemID, Arrival());
    }
}

void UIRolePreviewer::DeclareKind()
{
    using P = UIRolePreviewer;
    WidgetKind<P, UIModelPreviewer>("UIRolePreviewer", "RectTransform", "RolePreviewer")
        .Members(
            [](Binding::Class<P>& type)
            {
                type.Method<&P::Load>("Load");
                type.Method<&P::LoadWithPortableData>("LoadWithPortableData");
                type.Method<&P::LoadWithCustomAppearance>("LoadWithCustomAppearance");
            })
        .AfterCopy(
            [](P& clone, const P& src)
            {
                if (!clone.FirstCopyFrom(src))
                {
                    return;
                }
                // Each load that stores looks first forgets the others, so a table and custom
                // looks are not both set. State() is tested first, so a reference without a Lua
                // state is not asked for its value.
                if (src.m_CustomRoleDataPortableTable.State() != nullptr && !src.m_CustomRoleDataPortableTable.IsNil())
                {
                    clone.LoadWithPortableData(src.m_RoleID, src.m_CustomRoleDataPortableTable);
                }
                else if (src.m_CustomMountItemID == -1 && src.m_CustomFashionItemID == -1 && src.m_CustomHairID == -1 &&
                         src.m_CustomHairColor.empty() && src.m_CustomFaceID == -1)
                {
                    clone.Load(src.m_RoleID);
                }
                else
                {
                    // One replaced look is enough to get here: a source loaded with only hair 15
                    // repeats that call, with -1 and an empty colour for the rest.
                    clone.LoadWithCustomAppearance(src.m_RoleID, src.m_CustomMountItemID, src.m_CustomFashionItemID,
                                                   src.m_CustomHairID, src.m_CustomHairColor, src.m_CustomFaceID);
                }
            })
        .Add();
}
} // namespace Brannock::LuaSystem::GUI
