/*
 * Lays out child nodes in one upward pass with a running height. Rebuild runs from Start and from
 * later enablings; it does not watch the children, so showing, hiding or resizing one needs
 * another call.
 */
#include "gui/native/VerticalBox.h"

#include "stage/canvas/RectTransform.h"
#include "stage/canvas/RichText.h"
#include "stage/render/Sprite.h"
#include "stage/render/SpriteRenderer.h"
#include "stage/scene/ComponentRegistry.h"
#include "stage/scene/FieldReader.h"
#include "stage/scene/SceneObject.h"

#include <vector>

namespace Brannock::Engine::Utilities::Native::UI
{
void VerticalBox::Start()
{
    Rebuild();
    m_IsStarted = true;
}

void VerticalBox::OnEnable()
{
    if (m_IsStarted)
    {
        Rebuild();
    }
}

void VerticalBox::Rebuild()
{
    std::vector<Stage::Transform*> children;
    for (Stage::Transform* child : GetTransform().Children())
    {
        // Tests the child's own flag, so a hidden parent does not empty the stack.
        if (child->GetSceneObject().ActiveSelf())
        {
            children.push_back(child);
        }
    }
    if (!Reverse)
    {
        // The braces build a new vector first, so the old elements are read before they are
        // replaced.
        children = {children.rbegin(), children.rend()};
    }
    float height = 0.0f;
    for (Stage::Transform* child : children)
    {
        Stage::Vector3 position = child->LocalPosition();
        const auto* sprite = child->GetSceneObject().GetComponent<Stage::SpriteRenderer>();
        const auto* text = child->GetSceneObject().GetComponent<Stage::RichText>();
        if (sprite != nullptr && sprite->Sprite() != nullptr)
        {
            const float pivotY = sprite->Sprite()->Pivot().y;
            position.y = height + pivotY;
            height += sprite->Sprite()->Bounds().size.y + pivotY;
        }
        else if (text != nullptr)
        {
            // Texts 3 and 4 high with Space 1: the first goes to y 0, the second to 3 + 1 = 4.
            position.y = height;
            height += text->GetRectTransform().Rect().height;
        }
        child->SetLocalPosition(position);
        // A child with neither a sprite nor a text keeps its y but still adds Space.
        height += Space;
    }
}

void VerticalBox::CloneFrom(const VerticalBox& original, Stage::CloneContext&)
{
    Space = original.Space;
    Reverse = original.Reverse;
}
void VerticalBox::Deserialize(const Stage::FieldReader& reader)
{
    reader.ReadInto(reader.Float("_Space"), Space);
    reader.ReadInto(reader.Bool("_Reverse"), Reverse);
}

void VerticalBox::RegisterType()
{
    Stage::ComponentRegistry::Register<VerticalBox>("VerticalBox");
}

} // namespace Brannock::Engine::Utilities::Native::UI
