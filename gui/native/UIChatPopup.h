#pragma once

#include "stage/core/Ref.h"
#include "stage/scene/Component.h"

#include <string>

namespace Stage
{
class CloneContext;
class FieldReader;
class RectTransform;
class RichText;
} // namespace Stage

namespace Brannock::Engine::Utilities::Native::UI
{
// The chat bubble above a world object. Its node's first child is the bubble root, whose first child
// holds the label. A message shows for `LifeTime` seconds from the latest one, and the bubble hides
// within a second of the player's option to hide object chat being turned on.
class UIChatPopup : public Stage::Component
{
public:
    int MaxHeight = 200;
    float LifeTime = 20.0f;

    void DisplayMessage(const std::string& message);
    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] Stage::RichText* Label() const { return m_Label.Get(); }

    void Awake() override;
    // Template settings: "_MaxHeight", "_LifeTime".
    void Deserialize(const Stage::FieldReader& reader);
    void CloneFrom(const UIChatPopup& original, Stage::CloneContext& context);
    static void RegisterType();

private:
    Stage::Routine HideAfterLifeTime();
    Stage::Routine CheckSetting();
    void Hide();

    Stage::Ref<Stage::RectTransform> m_Rect;
    Stage::Ref<Stage::RectTransform> m_Root;
    Stage::Ref<Stage::RichText> m_Label;
};
} // namespace Brannock::Engine::Utilities::Native::UI
