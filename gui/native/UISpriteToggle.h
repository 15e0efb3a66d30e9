#pragma once

#include "gui/native/UISpriteImage.h"
#include "stage/canvas/RichText.h"
#include "stage/canvas/Toggle.h"
#include "stage/canvas/ToggleGroup.h"
#include "stage/core/Ref.h"
#include "stage/math/Color.h"
#include "stage/routine/Routine.h"
#include "stage/scene/Component.h"

#include <any>
#include <functional>
#include <string>

namespace Stage
{
class CloneContext;
class RichText;
class Toggle;
class ToggleGroup;
} // namespace Stage

namespace Brannock::Engine::Utilities::Native::UI
{
class UISpriteImage;

// Shows an engine toggle's state by swapping the sprite of a background image between a normal and an
// active sprite and by recolouring a label, and raises `OnSelected` on each change once started.
class UISpriteToggle : public Stage::Component
{
public:
    [[nodiscard]] UISpriteImage* UIBackground() const { return m_Background.Get(); }
    void SetUIBackground(UISpriteImage* background) { m_Background = background; }
    [[nodiscard]] Stage::RichText* UILabel() const { return m_Label.Get(); }
    void SetUILabel(Stage::RichText* label) { m_Label = label; }
    [[nodiscard]] Stage::ToggleGroup* Group() const { return m_Group.Get(); }
    void SetGroup(Stage::ToggleGroup* group) { m_Group = group; }
    [[nodiscard]] Stage::Color TextNormalColor() const { return m_TextNormalColor; }
    void SetTextNormalColor(Stage::Color color) { m_TextNormalColor = color; }
    [[nodiscard]] Stage::Color TextActiveColor() const { return m_TextActiveColor; }
    void SetTextActiveColor(Stage::Color color) { m_TextActiveColor = color; }
    [[nodiscard]] bool UseTextOriginColor() const { return m_UseOriginColor; }
    void SetUseTextOriginColor(bool value) { m_UseOriginColor = value; }
    [[nodiscard]] const std::string& BundleDir() const { return m_BundleDir; }
    void SetBundleDir(const std::string& value) { m_BundleDir = value; }
    [[nodiscard]] const std::string& AtlasName() const { return m_AtlasName; }
    void SetAtlasName(const std::string& value) { m_AtlasName = value; }
    [[nodiscard]] const std::string& NormalSprite() const { return m_NormalSprite; }
    void SetNormalSprite(const std::string& value) { m_NormalSprite = value; }
    [[nodiscard]] const std::string& ActiveSprite() const { return m_ActiveSprite; }
    void SetActiveSprite(const std::string& value) { m_ActiveSprite = value; }

    std::function<void(bool)> OnSelected;
    // Free for callers.
    std::any Tag;

    [[nodiscard]] Stage::Toggle* UIToggle() const { return m_Toggle.Get(); }
    // The label's text; "" without a label, and setting it then does nothing.
    [[nodiscard]] std::string Text() const;
    void SetText(const std::string& text);
    [[nodiscard]] Stage::Color NameColor() const;
    void SetNameColor(Stage::Color color);
    [[nodiscard]] bool Active() const;
    void SetActive(bool value);
    [[nodiscard]] bool Enable() const;
    void SetEnable(bool value);
    // Whether the background's node is active; false without a background.
    [[nodiscard]] bool ShowBackground() const;
    void SetShowBackground(bool value);
    // Shows the current state: the background's sprite and the label's colour.
    void Refresh();

    void Awake() override;
    void Start() override;
    void CloneFrom(const UISpriteToggle& original, Stage::CloneContext& context);

private:
    Stage::Routine RaiseSelectedNextFrame();

    Stage::Ref<UISpriteImage> m_Background;
    Stage::Ref<Stage::RichText> m_Label;
    Stage::Ref<Stage::ToggleGroup> m_Group;
    Stage::Color m_TextNormalColor{0.0f, 0.0f, 0.0f, 0.0f};
    Stage::Color m_TextActiveColor{0.0f, 0.0f, 0.0f, 0.0f};
    bool m_UseOriginColor = false;
    std::string m_BundleDir;
    std::string m_AtlasName;
    std::string m_NormalSprite;
    std::string m_ActiveSprite;
    Stage::Ref<Stage::Toggle> m_Toggle;
};
} // namespace Brannock::Engine::Utilities::Native::UI
