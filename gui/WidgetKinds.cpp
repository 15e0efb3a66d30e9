/*
 * Keeps the registry of widget kinds and answers lookups by layout tag or by C++ class. The first
 * access to the store runs the built-in declarations, which come back through Add to enter
 * themselves, so callers need no setup step. Add upholds the rules the rest leans on: one kind per
 * class and per tag, and a base entered before the kinds built on it. Chain and RegisterClasses
 * rely on that order to work from the base outwards.
 */
#include "gui/WidgetKinds.h"

#include "foundation/runtime/ClientState.h"
#include "gui/UIRectTransform.h"
#include "gui/widgets/UIAnimatedImage.h"
#include "gui/widgets/UIButton.h"
#include "gui/widgets/UICachedImage.h"
#include "gui/widgets/UIColorPicker.h"
#include "gui/widgets/UIDropdown.h"
#include "gui/widgets/UIImage.h"
#include "gui/widgets/UIInput.h"
#include "gui/widgets/UIJoyStick.h"
#include "gui/widgets/UILayouts.h"
#include "gui/widgets/UIPreviewers.h"
#include "gui/widgets/UIRawImage.h"
#include "gui/widgets/UIScrollView.h"
#include "gui/widgets/UISlider.h"
#include "gui/widgets/UIText.h"
#include "gui/widgets/UIToggle.h"
#include "gui/widgets/UIVerticalListView.h"

#include <map>
#include <stdexcept>

namespace Brannock::LuaSystem::GUI
{
namespace
{
// The toolkit's own kinds, each declared by its class, bases before the kinds that derive from them.
// A new widget kind adds its DeclareKind here.
constexpr void (*BuiltInKinds[])() = {
    &UIRectTransform::DeclareKind,
    &UIImage::DeclareKind,
    &UICircleImage::DeclareKind,
    &UIRoundedBorderImage::DeclareKind,
    &UIMask::DeclareKind,
    &UICircleMask::DeclareKind,
    &UIRectMask::DeclareKind,
    &UICachedImage::DeclareKind,
    &UIRawImage::DeclareKind,
    &UIText::DeclareKind,
    &UIButton::DeclareKind,
    &UIInput::DeclareKind,
    &UIToggle::DeclareKind,
    &UISlider::DeclareKind,
    &UIGridLayout::DeclareKind,
    &UIHorizontalLayout::DeclareKind,
    &UIVerticalLayout::DeclareKind,
    &UIVerticalListView::DeclareKind,
    &UIScrollView::DeclareKind,
    &UIJoyStick::DeclareKind,
    &UIAnimatedImage::DeclareKind,
    &UIModelPreviewer::DeclareKind,
    &UIResourcePreviewer::DeclareKind,
    &UIMountPreviewer::DeclareKind,
    &UIPetPreviewer::DeclareKind,
    &UISoulPreviewer::DeclareKind,
    &UIWingPreviewer::DeclareKind,
    &UIRoleHeadPreviewer::DeclareKind,
    &UIRolePreviewer::DeclareKind,
    &UIDropdown::DeclareKind,
    &UIColorPicker::DeclareKind,
    &UIColorPalette::DeclareKind,
    &UIHSVColorPalette::DeclareKind,
    &UIRGBColorPalette::DeclareKind,
};

// Kinds owns the entries in declaration order, and both maps point into it. Each entry has its own
// allocation, so those pointers and every Base link stay valid when the vector grows.
struct KindStore
{
    std::vector<std::unique_ptr<WidgetKindInfo>> Kinds;
    std::map<std::type_index, const WidgetKindInfo*> ByType;
    // The transparent comparator lets ForTag search with a string_view without building a string.
    std::map<std::string, const WidgetKindInfo*, std::less<>> ByTag;
    bool BuiltInsAdded = false;
};

KindStore& Kinds()
{
    KindStore& store = Engine::Utilities::ClientState::Store<KindStore>();
    if (!store.BuiltInsAdded)
    {
        // Set before the loop because each declaration calls Add, which enters this function
        // again; set afterwards, the nested call would start the list over without end.
        store.BuiltInsAdded = true;
        for (const auto declare : BuiltInKinds)
        {
            declare();
        }
    }
    return store;
}
} // namespace

// Searches this kind's own properties only; those of its bases are reached through Base or Chain.
// If two share a layout name, the first declared is found.
const WidgetProperty* WidgetKindInfo::LayoutProperty(std::string_view name) const
{
    for (const WidgetProperty& property : Properties)
    {
        // Properties that layouts do not set have an empty LayoutName, so without the first test
        // an empty name would match one of them.
        if (!property.LayoutName.empty() && property.LayoutName == name)
        {
            return &property;
        }
    }
    return nullptr;
}

// All checks come before the first change to the store, so a refused kind leaves no partial entry.
const WidgetKindInfo& WidgetKinds::Add(WidgetKindInfo kind)
{
    KindStore& store = Kinds();
    if (store.ByType.contains(kind.Type))
    {
        throw std::logic_error("the widget kind " + kind.ClassName + " is declared twice");
    }
    if (!kind.Tag.empty() && store.ByTag.contains(kind.Tag))
    {
        throw std::logic_error("the layout tag <" + kind.Tag + "> names two widget kinds");
    }
    // WidgetKind::Add looks the base up by class, so a base not yet entered arrives here as null.
    // Only the rectangle widget may have none.
    if (kind.Base == nullptr && kind.Type != typeid(UIRectTransform))
    {
        throw std::logic_error("the widget kind " + kind.ClassName + " is declared before its base kind");
    }
    store.Kinds.push_back(std::make_unique<WidgetKindInfo>(std::move(kind)));
    // From here on the stored entry is read, since `kind` has been moved from.
    const WidgetKindInfo& added = *store.Kinds.back();
    store.ByType[added.Type] = &added;
    if (!added.Tag.empty())
    {
        store.ByTag[added.Tag] = &added;
    }
    return added;
}

std::vector<std::string> WidgetKinds::Tags()
{
    std::vector<std::string> tags;
    for (const auto& [tag, kind] : Kinds().ByTag)
    {
        tags.push_back(tag);
    }
    return tags;
}

const WidgetKindInfo* WidgetKinds::ForTag(std::string_view tag)
{
    const KindStore& store = Kinds();
    const auto found = store.ByTag.find(tag);
    return found == store.ByTag.end() ? nullptr : found->second;
}

const WidgetKindInfo* WidgetKinds::ForType(std::type_index type)
{
    const KindStore& store = Kinds();
    const auto found = store.ByType.find(type);
    return found == store.ByType.end() ? nullptr : found->second;
}

// typeid gives the widget's runtime class and the lookup is exact: an undeclared class derived
// from UIButton gets the rectangle's kind, not the button's.
const WidgetKindInfo& WidgetKinds::Of(const UIRectTransform& widget)
{
    const WidgetKindInfo* kind = ForType(typeid(widget));
    return kind == nullptr ? Root() : *kind;
}

const WidgetKindInfo& WidgetKinds::Root()
{
    const WidgetKindInfo* kind = ForType(typeid(UIRectTransform));
    if (kind == nullptr)
    {
        throw std::logic_error("the rectangle widget kind is not declared");
    }
    return *kind;
}

// Walks from the kind up to the root, putting each one in front: for C over B over the rectangle
// it visits C, B, rectangle and returns rectangle, B, C. The walk ends because a base is always
// entered earlier than its kinds.
std::vector<const WidgetKindInfo*> WidgetKinds::Chain(const WidgetKindInfo& kind)
{
    std::vector<const WidgetKindInfo*> chain;
    for (const WidgetKindInfo* each = &kind; each != nullptr; each = each->Base)
    {
        chain.insert(chain.begin(), each);
    }
    return chain;
}

void WidgetKinds::RegisterClasses(lua_State* L)
{
    // Goes through the vector, not a map, because a class inherits from its base's script class,
    // which must be registered first.
    for (const auto& kind : Kinds().Kinds)
    {
        kind->RegisterClass(L, *kind);
    }
}
} // namespace Brannock::LuaSystem::GUI
