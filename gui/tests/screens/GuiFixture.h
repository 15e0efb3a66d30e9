#pragma once

// A World with an overlay canvas that takes pointer hits, the screen executor and the coroutine runner,
// the widget toolkit installed in the script host, and helpers to load a small Interface bundle and to
// reach widgets and script values.

#include "gui/UIFactory.h"
#include "gui/UIRectTransform.h"
#include "gui/api/LuaSystemAPI_GUI.h"
#include "script/coroutine/LuaCoroutineExecutor.h"
#include "script/executor/BehaviourExecutor.h"
#include "stage/canvas/Canvas.h"
#include "stage/canvas/CanvasRaycaster.h"
#include "stage/canvas/Image.h"
#include "stage/scene/Scene.h"
#include "testsupport/script/LuaSnippetFixture.h"

#include <string>

namespace Brannock::LuaSystem::Testing
{
// Every screen may call record(text) (Recorder is the Interface's Global.lua).
class GuiFixture : public LuaSnippetFixture
{
protected:
    void SetUp() override
    {
        LuaSnippetFixture::SetUp();
        API::LuaSystemAPI_GUI::Install();
        Stage::SceneObject& canvas = Stage::Scene::CreateObject("Canvas");
        canvas.AddComponent<Stage::Canvas>();
        canvas.AddComponent<Stage::CanvasRaycaster>();
        Stage::SceneObject& main = Stage::Scene::CreateObject("MainUIRoot");
        auto& mainRect = main.AddComponent<Stage::RectTransform>();
        mainRect.SetParent(&canvas.GetTransform(), false);
        mainRect.SetAnchors(Stage::Vector2(0, 0), Stage::Vector2(1, 1));
        mainRect.SetSizeDelta(Stage::Vector2(0, 0));
        Stage::SceneObject& top = Stage::Scene::CreateObject("AlwaysOnTopUIRoot");
        auto& topRect = top.AddComponent<Stage::RectTransform>();
        topRect.SetParent(&canvas.GetTransform(), false);
        topRect.SetAnchors(Stage::Vector2(0, 0), Stage::Vector2(1, 1));
        topRect.SetSizeDelta(Stage::Vector2(0, 0));
        m_TopRoot = &top;
        Stage::SceneObject& host = Stage::Scene::CreateObject("Executors");
        m_Executor = &host.AddComponent<BehaviourExecutor>();
        m_Runner = &host.AddComponent<LuaCoroutineExecutor>();
        m_Executor->SetUIRoots(&mainRect, &topRect);
    }
    void Load(const Screens& screens) { LuaSnippetFixture::Load(screens, Recorder); }

    std::string Instance(int id) const { return "__G_Script[" + std::to_string(id) + "]"; }

    // The widget that a script expression gives.
    GUI::UIRectTransform* Widget(const std::string& expression)
    {
        Binding::StackGuard guard(L());
        Run("__value = " + expression);
        lua_getglobal(L(), "__value");
        auto widget = Binding::Read<GUI::UIRectTransform*>(L(), -1);
        return widget ? *widget : nullptr;
    }
    GUI::UIRectTransform* Root(int id) { return dynamic_cast<GUI::UIRectTransform*>(m_Executor->GetScriptUIRoot(id)); }
    // Makes the widget take pointer hits.
    static void Hittable(GUI::UIRectTransform& widget) { widget.NativeSceneNode()->AddComponent<Stage::Image>(); }

    BehaviourExecutor* m_Executor = nullptr;
    LuaCoroutineExecutor* m_Runner = nullptr;
    Stage::SceneObject* m_TopRoot = nullptr;
};
} // namespace Brannock::LuaSystem::Testing
