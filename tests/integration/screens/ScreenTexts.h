#pragma once

// What the sample screens show, read from the canvas: the texts of a screen (or of the whole scene) with the
// path of the node each sits on, and the box each text is drawn in, by the client's text metrics.

#include "app/tests/ClientFixture.h"
#include "gui/UIRectTransform.h"
#include "gui/api/LuaSystemAPI_GUI.h"
#include "stage/canvas/RectTransform.h"
#include "stage/canvas/RichText.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace Brannock::App::Testing
{
// The whole client at its login screen.
class AtTheLoginScreen : public ClientFixture
{
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        Start();
        ASSERT_TRUE(Settle([this] { return Reported("screen Login"); }, 200000)) << "the flow reaches the login";
    }
};

// An axis-aligned box on the canvas.
struct CanvasBox
{
    float MinX = std::numeric_limits<float>::infinity();
    float MinY = std::numeric_limits<float>::infinity();
    float MaxX = -std::numeric_limits<float>::infinity();
    float MaxY = -std::numeric_limits<float>::infinity();

    void Add(const Stage::Vector3& point)
    {
        MinX = std::min(MinX, point.x);
        MinY = std::min(MinY, point.y);
        MaxX = std::max(MaxX, point.x);
        MaxY = std::max(MaxY, point.y);
    }
    [[nodiscard]] bool Empty() const { return MinX > MaxX || MinY > MaxY; }
    [[nodiscard]] float Area() const { return Empty() ? 0.0f : (MaxX - MinX) * (MaxY - MinY); }
    // True when the two boxes share more than a hair's width.
    [[nodiscard]] bool Overlaps(const CanvasBox& other) const
    {
        constexpr float Hair = 0.5f;
        return !Empty() && !other.Empty() && std::min(MaxX, other.MaxX) - std::max(MinX, other.MinX) > Hair &&
               std::min(MaxY, other.MaxY) - std::max(MinY, other.MinY) > Hair;
    }
    [[nodiscard]] bool Contains(const CanvasBox& other) const
    {
        constexpr float Hair = 0.5f;
        return other.MinX >= MinX - Hair && other.MaxX <= MaxX + Hair && other.MinY >= MinY - Hair &&
               other.MaxY <= MaxY + Hair;
    }
};

// The rectangle of a node on the canvas (empty for a node without a rectangle or of no size).
inline CanvasBox RectBox(const Stage::SceneObject& node)
{
    CanvasBox box;
    if (const auto* rect = node.GetComponent<Stage::RectTransform>())
    {
        for (const Stage::Vector3& corner : rect->GetWorldCorners())
        {
            box.Add(corner);
        }
    }
    return box;
}

// The box the text's characters are drawn in.
inline CanvasBox DrawnBox(const Stage::RichText& text)
{
    CanvasBox box;
    const Stage::Transform& transform = text.GetSceneObject().GetTransform();
    for (int i = 0; i < text.CharacterCount(); ++i)
    {
        const Stage::Rect character = text.CharacterBox(i);
        if (character.width <= 0.0f)
        {
            continue;
        }
        box.Add(transform.TransformPoint({character.x, character.y, 0.0f}));
        box.Add(transform.TransformPoint({character.x + character.width, character.y + character.height, 0.0f}));
    }
    return box;
}

struct ShownText
{
    std::string Path;
    const Stage::RichText* Text = nullptr;
};

// The texts under the node that show (active in hierarchy, enabled, not empty), with their paths from it.
inline void CollectTexts(const Stage::SceneObject& node, const std::string& path, std::vector<ShownText>& out)
{
    if (!node.ActiveInHierarchy())
    {
        return;
    }
    const auto* text = node.GetComponent<Stage::RichText>();
    if (text != nullptr && text->Enabled() && !text->Text().empty())
    {
        out.push_back({path, text});
    }
    for (std::size_t i = 0; i < node.ChildObjectCount(); ++i)
    {
        const Stage::SceneObject& child = node.ChildObject(i);
        CollectTexts(child, path + "/" + child.Name(), out);
    }
}

// Every text the scene shows.
inline std::vector<ShownText> SceneTexts()
{
    std::vector<ShownText> out;
    for (Stage::SceneObject* root : Stage::Scene::GetRootObjects())
    {
        CollectTexts(*root, root->Name(), out);
    }
    return out;
}

inline bool SceneShows(const std::string& text)
{
    const std::vector<ShownText> texts = SceneTexts();
    return std::any_of(texts.begin(), texts.end(), [&](const ShownText& t) { return t.Text->Text() == text; });
}

// The root node of the last opened screen of that name, or null.
inline Stage::SceneObject* ScreenNode(const std::string& screen)
{
    const std::vector<LuaSystem::GUI::UIRectTransform*> roots =
        LuaSystem::API::LuaSystemAPI_GUI::MainFindAllUIs(screen);
    return roots.empty() ? nullptr : roots.back()->NativeSceneNode();
}
} // namespace Brannock::App::Testing
