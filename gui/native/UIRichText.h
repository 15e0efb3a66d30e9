#pragma once

#include "stage/canvas/PointerHandler.h"
#include "stage/core/Ref.h"
#include "stage/scene/Component.h"

#include <functional>
#include <map>
#include <string>

namespace Stage
{
class CloneContext;
class RichText;
} // namespace Stage

namespace Brannock::Engine::Utilities::Native::UI
{
// Finds the link under a tap on the text of its node and calls the action bound to the link's id with
// the link's visible text.
class UIRichText : public Stage::Component, public Stage::PointerHandler
{
public:
    using RequiredComponents = Stage::ComponentList<Stage::RichText>;

    // The node's text component (looked up while unset).
    [[nodiscard]] Stage::RichText* UIText();
    [[nodiscard]] std::string Text();
    void SetText(const std::string& text);

    std::map<std::string, std::function<void(const std::string&)>> ClickEvents;

    void Awake() override;
    bool HandlesPointerEvent(Stage::PointerEventKind kind) const override;
    void OnPointerEvent(Stage::PointerEventKind kind, const Stage::PointerEvent& event) override;
    void CloneFrom(const UIRichText& original, Stage::CloneContext& context);

private:
    Stage::Ref<Stage::RichText> m_Text;
};
} // namespace Brannock::Engine::Utilities::Native::UI
