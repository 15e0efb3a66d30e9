#include "main/PlayerHost.h"

#include "gui/UIRectTransform.h"
#include "render/input/ViewSeams.h"
#include "script/LuaSystemManager.h"
#include "script/lua/LuaBinding.h"
#include "stage/app/Screen.h"
#include "stage/canvas/EventSystem.h"
#include "stage/canvas/RectTransform.h"
#include "stage/canvas/RichText.h"
#include "stage/core/World.h"
#include "stage/input/InputDriver.h"
#include "stage/physics/Collider.h"
#include "stage/render/Camera.h"
#include "stage/scene/Component.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "world/objects/IObject.h"
#include "world/objects/ObjectManager.h"
#include "world/scene/GScene.h"

#include <lua.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Brannock::Client
{
namespace
{
using LuaSystem::GUI::UIRectTransform;
using Point = std::vector<float>;

// The player's fingers: the first unless a call names another (a pinch takes two).
constexpr int FirstFinger = 0;
constexpr int Fingers = 2;
constexpr const char* HolderName = "Headless Player";
// The start scene's root that map changes keep.
constexpr const char* KeptRoot = "Game Scripts";

Stage::InputDriver& Input()
{
    return Stage::World::Current().InputDriver();
}

int FingerOf(std::optional<int> finger)
{
    const int chosen = finger.value_or(FirstFinger);
    if (chosen < FirstFinger || chosen >= Fingers)
    {
        throw std::invalid_argument("the player has fingers 0 and 1, not " + std::to_string(chosen));
    }
    return chosen;
}

// The centre of a rectangle on the screen: the interface canvas draws over the screen at scale 1, so
// its world corners are screen pixels.
Point CentreOfRect(const Stage::RectTransform& rect)
{
    const auto corners = rect.GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

Point CentreOf(UIRectTransform* widget)
{
    const Stage::RectTransform* rect = widget == nullptr ? nullptr : widget->NativeRectTransform();
    return rect == nullptr ? Point{} : CentreOfRect(*rect);
}

// The widget the topmost graphic under the point belongs to (its own node or the nearest above it).
UIRectTransform* WidgetAt(float x, float y)
{
    const auto hit = Stage::EventSystem::Raycast(Stage::Vector2(x, y));
    if (!hit)
    {
        return nullptr;
    }
    for (const Stage::Transform* at = hit->Object.Get() == nullptr ? nullptr : &hit->Object.Get()->GetTransform();
         at != nullptr; at = at->Parent())
    {
        if (auto* widget = dynamic_cast<UIRectTransform*>(LuaSystem::Base::UIObject::FromNative(&at->GetSceneObject())))
        {
            return widget;
        }
    }
    return nullptr;
}

// The path of the topmost node the canvas hits under the point ("Canvas/MainUIRoot/Login/..."), or "".
std::string NodeAt(float x, float y)
{
    const auto hit = Stage::EventSystem::Raycast(Stage::Vector2(x, y));
    std::string path;
    for (const Stage::Transform* at = hit && hit->Object.Get() != nullptr ? &hit->Object.Get()->GetTransform()
                                                                          : nullptr;
         at != nullptr; at = at->Parent())
    {
        path = at->GetSceneObject().Name() + (path.empty() ? "" : "/" + path);
    }
    return path;
}

const Stage::RectTransform* FindShownText(const Stage::Transform& node, const std::string& text)
{
    const Stage::SceneObject& object = node.GetSceneObject();
    if (!object.ActiveInHierarchy())
    {
        return nullptr;
    }
    if (const auto* label = object.GetComponent<Stage::RichText>(); label != nullptr && label->Text() == text)
    {
        if (const auto* rect = dynamic_cast<const Stage::RectTransform*>(&node))
        {
            return rect;
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
    {
        if (const Stage::RectTransform* found = FindShownText(node.GetChild(i), text))
        {
            return found;
        }
    }
    return nullptr;
}

// Where a text is shown under the widget: the centre of the first showing label that reads it.
Point Locate(UIRectTransform* widget, const std::string& text)
{
    const Stage::SceneObject* node = widget == nullptr ? nullptr : widget->NativeSceneNode();
    const Stage::RectTransform* rect = node == nullptr ? nullptr : FindShownText(node->GetTransform(), text);
    return rect == nullptr ? Point{} : CentreOfRect(*rect);
}

// A point on the screen where the link of that id is drawn in a label under the node: the label's
// rectangle searched in small steps, as an eye runs along the line.
std::optional<Stage::Vector2> FindLink(const Stage::Transform& node, const std::string& id)
{
    const Stage::SceneObject& object = node.GetSceneObject();
    if (!object.ActiveInHierarchy())
    {
        return std::nullopt;
    }
    if (const auto* label = object.GetComponent<Stage::RichText>(); label != nullptr && label->LinkCount() > 0)
    {
        const auto corners = label->GetRectTransform().GetWorldCorners();
        constexpr float Step = 3.0f;
        for (float y = corners[2].y - 1.0f; y > corners[0].y; y -= Step)
        {
            for (float x = corners[0].x + 1.0f; x < corners[2].x; x += Step)
            {
                const int index = label->FindLinkAt(Stage::Vector2(x, y), nullptr);
                if (index >= 0 && label->GetLink(index).Id == id)
                {
                    return Stage::Vector2(x, y);
                }
            }
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
    {
        if (const auto found = FindLink(node.GetChild(i), id))
        {
            return found;
        }
    }
    return std::nullopt;
}

Point LocateLink(UIRectTransform* widget, const std::string& id)
{
    const Stage::SceneObject* node = widget == nullptr ? nullptr : widget->NativeSceneNode();
    const auto at = node == nullptr ? std::nullopt : FindLink(node->GetTransform(), id);
    return at ? Point{at->x, at->y} : Point{};
}

// Where a text is shown anywhere on the screen (a drop-down's open list sits on the top canvas root).
Point LocateOnScreen(const std::string& text)
{
    for (const Stage::SceneObject* root : Stage::Scene::GetRootObjects())
    {
        if (const Stage::RectTransform* rect = FindShownText(root->GetTransform(), text))
        {
            return CentreOfRect(*rect);
        }
    }
    return {};
}

// Player.ObjectAt(x, y): the id of the world object a tap at the screen point reaches, or nil.
int PushObjectAt(lua_State* L)
{
    const auto x = static_cast<float>(luaL_checknumber(L, 1));
    const auto y = static_cast<float>(luaL_checknumber(L, 2));
    const auto object = Game::Objects::GScene::ObjectTappedAt(Stage::Vector2(x, y));
    if (object != nullptr)
    {
        lua_pushinteger(L, object->RoleID());
    }
    else
    {
        lua_pushnil(L);
    }
    return 1;
}

// Player.GroundAt(x, y): the map point ({x, y}) of the ground a tap at the screen point reaches, cast as
// the client casts a tap on the ground; {} where the ground does not show.
int PushGroundAt(lua_State* L)
{
    const auto x = static_cast<float>(luaL_checknumber(L, 1));
    const auto y = static_cast<float>(luaL_checknumber(L, 2));
    lua_newtable(L);
    if (const auto ground = Game::Objects::GScene::GroundTappedAt(Stage::Vector2(x, y)))
    {
        lua_pushnumber(L, ground->x);
        lua_rawseti(L, -2, 1);
        lua_pushnumber(L, ground->z);
        lua_rawseti(L, -2, 2);
    }
    return 1;
}

// Player.ScreenPointOf(id): {x, y, 1} where a tap reaches the object, {x, y, 0, why = ...} where it shows
// but a tap cannot reach it ("covered", "no hit volume"), {} when it is not on the screen.
int PushScreenPointOf(lua_State* L)
{
    const auto id = static_cast<int>(luaL_checkinteger(L, 1));
    const auto seen = PlayerHost::ScreenPointOf(id);
    lua_newtable(L);
    if (seen)
    {
        lua_pushnumber(L, seen->At.x);
        lua_rawseti(L, -2, 1);
        lua_pushnumber(L, seen->At.y);
        lua_rawseti(L, -2, 2);
        lua_pushnumber(L, seen->Blocked.empty() ? 1 : 0);
        lua_rawseti(L, -2, 3);
        if (!seen->Blocked.empty())
        {
            lua_pushstring(L, seen->Blocked.c_str());
            lua_setfield(L, -2, "why");
        }
    }
    return 1;
}

// Player.WidgetAt(x, y): the widget under the screen point, or nil.
int PushWidgetAt(lua_State* L)
{
    const auto x = static_cast<float>(luaL_checknumber(L, 1));
    const auto y = static_cast<float>(luaL_checknumber(L, 2));
    if (UIRectTransform* widget = WidgetAt(x, y))
    {
        widget->Push(L);
    }
    else
    {
        lua_pushnil(L);
    }
    return 1;
}

template <class F> void SetFunction(lua_State* L, const char* name, F function)
{
    LuaSystem::Binding::Push(L, std::function(std::move(function)));
    lua_setfield(L, -2, name);
}

// Calls the player's `Player.Frame` once a frame; a failure is reported once and stops the calls until
// the player is installed again.
class HeadlessPlayerFrame final : public Stage::Component
{
public:
    static constexpr Stage::FrameHooks WantedHooks = Stage::FrameHooks::Update;

    // Calls the frames again, reporting a failure through `fail`.
    void Restart(PlayerHost::Line fail)
    {
        m_Fail = std::move(fail);
        m_Failed = false;
    }

    void Update() override
    {
        lua_State* L = LuaSystem::LuaSystemManager::LuaEnv();
        if (L == nullptr || m_Failed)
        {
            return;
        }
        LuaSystem::Binding::StackGuard guard(L);
        lua_getglobal(L, "Player");
        if (!lua_istable(L, -1))
        {
            return;
        }
        lua_getfield(L, -1, "Frame");
        if (!lua_isfunction(L, -1))
        {
            return;
        }
        if (lua_pcall(L, 0, 0, 0) != LUA_OK)
        {
            m_Failed = true;
            const char* message = lua_tostring(L, -1);
            if (m_Fail)
            {
                m_Fail(std::string("the player failed: ") + (message == nullptr ? "?" : message));
            }
        }
    }

private:
    PlayerHost::Line m_Fail;
    bool m_Failed = false;
};
} // namespace

std::optional<PlayerHost::SeenPoint> PlayerHost::ScreenPointOf(int objectID)
{
    const auto object = Game::Logic::ObjectManager::Find(objectID);
    const Stage::Camera* camera = Game::Renderers::ViewSeams::GameCamera();
    Stage::SceneObject* model = object == nullptr ? nullptr : object->Object3D().Get();
    if (model == nullptr || camera == nullptr)
    {
        return std::nullopt;
    }
    const auto onScreen = [camera](Stage::Vector3 at) -> std::optional<Stage::Vector2>
    {
        const Stage::Vector3 screen = camera->WorldToScreenPoint(at);
        if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f ||
            screen.x >= static_cast<float>(Stage::Screen::Width()) ||
            screen.y >= static_cast<float>(Stage::Screen::Height()))
        {
            return std::nullopt;
        }
        return Stage::Vector2(screen.x, screen.y);
    };
    const auto* collider = model->GetComponentInChildren<Stage::Collider>();
    if (collider == nullptr)
    {
        const auto screen = onScreen(model->GetTransform().Position());
        return screen ? std::optional(SeenPoint{*screen, NoHitVolume}) : std::nullopt;
    }
    const Stage::Bounds bounds = collider->Bounds();
    std::optional<SeenPoint> shown;
    for (const Stage::Vector3 offset :
         {Stage::Vector3{0.0f, 0.0f, 0.0f}, Stage::Vector3{0.0f, 0.35f, 0.0f}, Stage::Vector3{0.35f, 0.0f, 0.0f},
          Stage::Vector3{-0.35f, 0.0f, 0.0f}, Stage::Vector3{0.0f, -0.35f, 0.0f}, Stage::Vector3{0.0f, 0.0f, 0.35f},
          Stage::Vector3{0.0f, 0.0f, -0.35f}})
    {
        const auto screen = onScreen(bounds.center + Stage::Vector3::Scale(offset, bounds.size));
        if (!screen)
        {
            continue;
        }
        if (Game::Objects::GScene::ObjectTappedAt(*screen) == object)
        {
            return SeenPoint{*screen, {}};
        }
        if (!shown)
        {
            shown = SeenPoint{*screen, Covered};
        }
    }
    return shown;
}

bool PlayerHost::Install(const std::string& script, const std::string& chunkName, Line say, Line fail)
{
    lua_State* L = LuaSystem::LuaSystemManager::LuaEnv();
    if (L == nullptr)
    {
        return false;
    }
    {
        LuaSystem::Binding::StackGuard guard(L);
        lua_newtable(L);
        SetFunction(L, "Say", [say = std::move(say)](std::string text) { say(text); });
        // The fingers: pressed, moved and lifted at screen pixels (origin bottom-left), the first finger
        // unless the last argument names the second (1); each change reaches the event system at the next
        // frame, as a touch does.
        SetFunction(L, "Press",
                    [](float x, float y, std::optional<int> finger)
                    { Input().TouchDown(FingerOf(finger), Stage::Vector2(x, y)); });
        SetFunction(L, "MoveTo",
                    [](float x, float y, std::optional<int> finger)
                    { Input().TouchMove(FingerOf(finger), Stage::Vector2(x, y)); });
        SetFunction(L, "Release", [](std::optional<int> finger) { Input().TouchUp(FingerOf(finger)); });
        // Typed text, for the input field that has the focus ("\b" is backspace).
        SetFunction(L, "Type", [](std::string text) { Input().TypeText(std::move(text)); });
        // The eyes.
        SetFunction(
            L, "ScreenSize",
            [] {
                return Point{static_cast<float>(Stage::Screen::Width()), static_cast<float>(Stage::Screen::Height())};
            });
        SetFunction(L, "CentreOf", [](UIRectTransform* widget) { return CentreOf(widget); });
        lua_pushcfunction(L, &PushWidgetAt);
        lua_setfield(L, -2, "WidgetAt");
        SetFunction(L, "NodeAt", [](float x, float y) { return NodeAt(x, y); });
        SetFunction(L, "Locate", [](UIRectTransform* widget, std::string text) { return Locate(widget, text); });
        SetFunction(L, "LocateLink", [](UIRectTransform* widget, std::string id) { return LocateLink(widget, id); });
        SetFunction(L, "LocateOnScreen", [](std::string text) { return LocateOnScreen(text); });
        lua_pushcfunction(L, &PushScreenPointOf);
        lua_setfield(L, -2, "ScreenPointOf");
        lua_pushcfunction(L, &PushObjectAt);
        lua_setfield(L, -2, "ObjectAt");
        lua_pushcfunction(L, &PushGroundAt);
        lua_setfield(L, -2, "GroundAt");
        lua_setglobal(L, "Player");
    }
    // The player's frame lives under the start scene's kept scripts, which outlive map changes (a map
    // change destroys the other root objects).
    Stage::SceneObject* scripts = Stage::Scene::FindRootObject(KeptRoot);
    Stage::SceneObject* holder = Stage::Scene::FindObject(HolderName);
    if (holder == nullptr)
    {
        holder = &Stage::Scene::CreateObject(HolderName);
        if (scripts != nullptr)
        {
            holder->GetTransform().SetParent(&scripts->GetTransform(), false);
        }
        else
        {
            Stage::Scene::DontDestroyOnLoad(*holder);
        }
        holder->AddComponent<HeadlessPlayerFrame>();
    }
    if (auto* frame = holder->GetComponent<HeadlessPlayerFrame>())
    {
        frame->Restart(fail);
    }
    const auto result = LuaSystem::Binding::RunChunk(L, script.c_str(), ("@" + chunkName).c_str());
    if (!result.Ok())
    {
        if (fail)
        {
            fail("the player script failed: " + result.Error());
        }
        return false;
    }
    return true;
}
} // namespace Brannock::Client
