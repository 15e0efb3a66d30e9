/*
 * Shows a message in a bubble, sizes the bubble to the text and hides it again. DisplayMessage
 * does the showing and starts two routines, one for the life time and one that watches the
 * player's setting; whichever finishes first calls Hide. Awake must have found the root and label
 * before, or messages are ignored.
 */
#include "gui/native/UIChatPopup.h"

#include "data/settings/GameSetting.h"
#include "stage/canvas/CanvasLayout.h"
#include "stage/canvas/RectTransform.h"
#include "stage/canvas/RichText.h"
#include "stage/scene/ComponentRegistry.h"
#include "stage/scene/FieldReader.h"
#include "stage/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Brannock::Engine::Utilities::Native::UI
{
void UIChatPopup::Awake()
{
    m_Rect = dynamic_cast<Stage::RectTransform*>(&GetTransform());
    if (GetTransform().ChildCount() > 0)
    {
        Stage::Transform& root = GetTransform().GetChild(0);
        m_Root = dynamic_cast<Stage::RectTransform*>(&root);
        if (root.ChildCount() > 0)
        {
            m_Label = root.GetChild(0).GetSceneObject().GetComponent<Stage::RichText>();
        }
        // Only the root is switched on and off; this component's own node is left as it is, and
        // IsShown reads the root's state.
        root.GetSceneObject().SetActive(false);
    }
}

bool UIChatPopup::IsShown() const
{
    const Stage::RectTransform* root = m_Root.Get();
    return root != nullptr && root->GetSceneObject().ActiveSelf();
}

void UIChatPopup::DisplayMessage(const std::string& message)
{
    Stage::RectTransform* root = m_Root.Get();
    Stage::RichText* label = m_Label.Get();
    if (root == nullptr || label == nullptr)
    {
        return;
    }
    // The setting is tested here just for a hidden bubble. For one already showing, CheckSetting
    // tests it.
    if (!root->GetSceneObject().ActiveSelf())
    {
        if (Logic::GameSetting::HideObjectChat())
        {
            return;
        }
        root->GetSceneObject().SetActive(true);
    }
    // Ends the routines of the previous message, whose older timer would otherwise hide the new
    // one too early.
    StopAllRoutines();
    label->SetText(message);
    Stage::CanvasLayout::RebuildNow(label->GetRectTransform());
    label->ForceMeshUpdate();
    // The height is measured after the text is set and laid out. A preferred height of 57.8 gives
    // 57 + 20 = 77; one of 350 is cut to the default MaxHeight of 200 and gives 220.
    const int height = static_cast<int>(std::trunc(label->PreferredHeight()));
    if (Stage::RectTransform* rect = m_Rect.Get())
    {
        const Stage::Vector2 size = rect->SizeDelta();
        rect->SetSizeDelta(Stage::Vector2(size.x, static_cast<float>(std::min(height, MaxHeight) + 20)));
    }
    (void)StartRoutine(HideAfterLifeTime(), "UIChatPopup.LifeTime");
    (void)StartRoutine(CheckSetting(), "UIChatPopup.CheckSetting");
}

Stage::Routine UIChatPopup::HideAfterLifeTime()
{
    const Stage::WaitForSeconds wait{LifeTime};
    co_await wait;
    Hide();
}

Stage::Routine UIChatPopup::CheckSetting()
{
    while (!Logic::GameSetting::HideObjectChat())
    {
        const Stage::WaitForSeconds wait{1.0};
        co_await wait;
    }
    Hide();
}

void UIChatPopup::Hide()
{
    if (Stage::RectTransform* root = m_Root.Get())
    {
        root->GetSceneObject().SetActive(false);
    }
    // Ends the other routine as well, so the setting is not polled on for a hidden bubble.
    StopAllRoutines();
}

void UIChatPopup::CloneFrom(const UIChatPopup& original, Stage::CloneContext&)
{
    MaxHeight = original.MaxHeight;
    LifeTime = original.LifeTime;
}
void UIChatPopup::Deserialize(const Stage::FieldReader& reader)
{
    reader.ReadInto(reader.Int("_MaxHeight"), MaxHeight);
    reader.ReadInto(reader.Float("_LifeTime"), LifeTime);
}

void UIChatPopup::RegisterType()
{
    Stage::ComponentRegistry::Register<UIChatPopup>("UIChatPopup");
}

} // namespace Brannock::Engine::Utilities::Native::UI
