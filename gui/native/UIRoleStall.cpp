/*
 * Connects the sign's button to a target selection supplied from outside. SetSelectTarget puts the
 * hook in ClientState rather than in a sign, and ButtonClicked calls it with this sign's owner.
 * Awake must find the button before Start subscribes to it. The owner is held weakly, so the sign
 * does not keep it alive, and the hook has to accept null once it is gone.
 */
#include "gui/native/UIRoleStall.h"

#include "foundation/runtime/ClientState.h"
#include "stage/canvas/Button.h"
#include "stage/canvas/RichText.h"
#include "stage/scene/CloneContext.h"
#include "stage/scene/ComponentRegistry.h"
#include "stage/scene/FieldReader.h"
#include "stage/scene/SceneObject.h"

namespace Brannock::Engine::Utilities::Native::UI
{
namespace
{
struct StallSeam
{
    UIRoleStall::SelectTargetHook SelectTarget;
};
} // namespace

void UIRoleStall::SetSelectTarget(SelectTargetHook hook)
{
    ClientState::Store<StallSeam>().SelectTarget = std::move(hook);
}

std::string UIRoleStall::StallName() const
{
    const Stage::RichText* label = UIStallNameText.Get();
    return label == nullptr ? std::string() : label->Text();
}

void UIRoleStall::SetStallName(const std::string& name)
{
    if (Stage::RichText* label = UIStallNameText.Get())
    {
        label->SetText(name);
    }
}

void UIRoleStall::Awake()
{
    m_Button = GetComponent<Stage::Button>();
}

void UIRoleStall::Start()
{
    if (Stage::Button* button = m_Button.Get())
    {
        // The handler holds a Ref instead of a raw pointer and resolves it at click time, so it
        // does nothing if the sign no longer exists.
        const Stage::Ref<UIRoleStall> self(this);
        button->OnClick().Add(
            [self]
            {
                if (UIRoleStall* stall = self.Get())
                {
                    stall->ButtonClicked();
                }
            });
    }
}

void UIRoleStall::ButtonClicked()
{
    const SelectTargetHook& select = ClientState::Store<StallSeam>().SelectTarget;
    if (select)
    {
        select(m_Owner.lock());
    }
}

void UIRoleStall::CloneFrom(const UIRoleStall& original, Stage::CloneContext& context)
{
    // Remapped so that the clone writes to its own label, not the original's. The owner is not
    // copied; SetOwner must supply it.
    UIStallNameText = context.Remap(original.UIStallNameText);
}
void UIRoleStall::Deserialize(const Stage::FieldReader& reader)
{
    if (reader.Has("UIStallNameText"))
    {
        UIStallNameText = Stage::RefCast<Stage::RichText>(reader.ComponentField("UIStallNameText"));
    }
}

void UIRoleStall::RegisterType()
{
    Stage::ComponentRegistry::Register<UIRoleStall>("UIRoleStall");
}

} // namespace Brannock::Engine::Utilities::Native::UI
