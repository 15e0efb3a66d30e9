/*
 * Routes a click on rich text to the action bound to the link under it. OnPointerEvent finds the
 * link at the event's position and looks up its id in ClickEvents; a click beside the links, an
 * unbound id or an empty action does nothing.
 */
#include "gui/native/UIRichText.h"

#include "stage/canvas/RichText.h"

namespace Brannock::Engine::Utilities::Native::UI
{
Stage::RichText* UIRichText::UIText()
{
    // Retried while the reference is empty, so calls before Awake work too; callers must handle
    // null when the node has no text component.
    if (m_Text.Get() == nullptr)
    {
        m_Text = GetComponent<Stage::RichText>();
    }
    return m_Text.Get();
}

std::string UIRichText::Text()
{
    const Stage::RichText* text = UIText();
    return text == nullptr ? std::string() : text->Text();
}

void UIRichText::SetText(const std::string& text)
{
    if (Stage::RichText* component = UIText())
    {
        component->SetText(text);
    }
}

void UIRichText::Awake()
{
    (void)UIText();
}

bool UIRichText::HandlesPointerEvent(Stage::PointerEventKind kind) const
{
    return kind == Stage::PointerEventKind::PointerClick;
}

void UIRichText::OnPointerEvent(Stage::PointerEventKind kind, const Stage::PointerEvent& event)
{
    Stage::RichText* text = UIText();
    if (kind != Stage::PointerEventKind::PointerClick || text == nullptr)
    {
        return;
    }
    const int index = text->FindLinkAt(event.Position, event.PressEventCamera);
    if (index < 0)
    {
        return;
    }
    // Held by value, so link.Text stays valid if the action changes the text.
    const Stage::TextMetrics::Link link = text->GetLink(index);
    const auto found = ClickEvents.find(link.Id);
    if (found != ClickEvents.end() && found->second)
    {
        // A copy: the action may rebind or clear the table.
        const std::function<void(const std::string&)> action = found->second;
        action(link.Text);
    }
}

// ClickEvents is not carried over, so a clone's links need binding again.
void UIRichText::CloneFrom(const UIRichText& original, Stage::CloneContext& context)
{
    (void)original;
    (void)context;
}
} // namespace Brannock::Engine::Utilities::Native::UI
