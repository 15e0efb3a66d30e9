/*
 * Gathers images once in Start, then sets their alpha on pointer down and pointer up through
 * Apply. Images added later are not affected until Start runs again.
 */
#include "gui/native/UIChangeAlphaOnTouch.h"

#include "stage/canvas/Image.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

namespace Brannock::Engine::Utilities::Native::UI
{
namespace
{
// An inactive child is skipped with its whole branch; the starting node is taken without that
// test.
void Collect(const Stage::Transform& node, std::vector<Stage::Ref<Stage::Image>>& images)
{
    for (Stage::Image* image : node.GetSceneObject().GetComponents<Stage::Image>())
    {
        images.emplace_back(image);
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
    {
        const Stage::Transform& child = node.GetChild(i);
        if (child.GetSceneObject().ActiveSelf())
        {
            Collect(child, images);
        }
    }
}
} // namespace

void UIChangeAlphaOnTouch::Start()
{
    m_Images.clear();
    Collect(GetTransform(), m_Images);
    m_MouseDown = false;
    // Changing either alpha later shows at the next press or release, since the setters do not
    // call Apply.
    Apply(m_MinAlpha);
}

bool UIChangeAlphaOnTouch::HandlesPointerEvent(Stage::PointerEventKind kind) const
{
    return kind == Stage::PointerEventKind::PointerDown || kind == Stage::PointerEventKind::PointerUp;
}

void UIChangeAlphaOnTouch::OnPointerEvent(Stage::PointerEventKind kind, const Stage::PointerEvent&)
{
    if (kind == Stage::PointerEventKind::PointerDown)
    {
        m_MouseDown = true;
        // The flag set with this makes a release count only after a press seen here.
        Apply(m_MaxAlpha);
    }
    else if (kind == Stage::PointerEventKind::PointerUp && m_MouseDown)
    {
        m_MouseDown = false;
        Apply(m_MinAlpha);
    }
}

void UIChangeAlphaOnTouch::Apply(float alpha)
{
    for (const Stage::Ref<Stage::Image>& each : m_Images)
    {
        Stage::Image* image = each.Get();
        // IncludeSelf is checked on each call, not while collecting, so it can be switched at any
        // time. Images that no longer exist are passed over.
        if (image == nullptr || (!IncludeSelf && &image->GetSceneObject() == &GetSceneObject()))
        {
            continue;
        }
        Stage::Color color = image->Color();
        color.a = alpha;
        image->SetColor(color);
    }
}
} // namespace Brannock::Engine::Utilities::Native::UI
