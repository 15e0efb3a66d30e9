#pragma once

#include "script/executor/IScreenWidget.h"
#include "script/executor/IScreenWidgets.h"
#include "script/lua/LuaBinding.h"
#include "stage/core/Ref.h"
#include "stage/scene/Component.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Stage
{
class Transform;
}

namespace Brannock::LuaSystem
{
// Runs the client's screens: opens and closes them, gives each live screen its one-time Initialize,
// its OnEnable after a re-activation and its Update every frame, delivers widget handler calls to the
// screen that owns the widget, queues layout rebuilds and closes widgets bound to a place or a map.
// A start-scene component and a singleton; main thread only.
class BehaviourExecutor : public Stage::Component
{
public:
    static constexpr Stage::FrameHooks WantedHooks = Stage::FrameHooks::Update;
    // Planar distance from a place-bound widget's creation point beyond which it closes.
    static constexpr float CloseDistance = 200.0f;

    // One live screen.
    struct LuaScriptData
    {
        int ID = -1;
        std::string UIName;
        // The root widget's id.
        int UIRoot = -1;
        // The root widget's scene node, for the per-frame tests.
        Stage::Ref<Stage::SceneObject> RootNode;
        Binding::LuaRef Script;
        std::vector<Binding::LuaRef> InitArgs;
    };

    [[nodiscard]] static BehaviourExecutor* Instance() { return s_Instance; }

    // The widget toolkit (installed by it); without one no screen opens.
    static void SetWidgets(IScreenWidgets* widgets) { s_Widgets = widgets; }
    [[nodiscard]] static IScreenWidgets* Widgets() { return s_Widgets; }
    // Plays a registered interface sound once (the sound manager's unless replaced; empty plays nothing).
    static void SetUISoundPlayer(std::function<void(const std::string& type)> player);
    static void PlayUISound(const std::string& type);
    // Registers the coroutine classes and the "Coroutine" global with the script host, for every
    // interpreter it makes from now on.
    static void InstallScriptAPI();

    // The canvas roots screens open under (taken from CanvasManager when it exists at Awake).
    void SetUIRoots(Stage::Transform* uiRoot, Stage::Transform* alwaysOnTopRoot);
    // The always-on-top canvas root the screens open on without a parent, or null.
    [[nodiscard]] Stage::Transform* UIAlwaysOnTopRoot() const { return m_UIAlwaysOnTopRoot.Get(); }

    // Opens a screen; its id, or -1 when nothing was opened (the reason is logged).
    int AddScript(const std::string& uiName, IScreenWidget* parentRectTransform, bool alwaysOnTopIfNoParent,
                  std::vector<Binding::LuaRef> args = {});
    void RemoveScript(int id, bool removeComponents);
    void RemoveAllScripts();
    int CloneScript(int originID);

    [[nodiscard]] bool IsLive(int id) const { return m_Scripts.contains(id); }
    [[nodiscard]] Binding::LuaRef GetScript(int id) const;
    [[nodiscard]] IScreenWidget* GetScriptUIRoot(int id) const;
    [[nodiscard]] std::string GetScriptUIName(int id) const;
    [[nodiscard]] std::vector<Binding::LuaRef> GetScriptInitArguments(int id) const;
    [[nodiscard]] std::vector<Binding::LuaRef> FindScripts(const std::string& uiName) const;
    [[nodiscard]] std::vector<IScreenWidget*> FindScriptUIRoots(const std::string& uiName) const;
    [[nodiscard]] std::vector<int> LiveScriptIDs() const;
    void UpdateScriptArgs(int id, std::vector<Binding::LuaRef> args);

    // Calls the named function of the screen that owns the widget (its RootScriptID) as a method, the
    // instance first, then the arguments. A missing function does nothing; failures are logged.
    template <class... A>
    void ExecuteScriptFunction(const IScreenWidget& widget, std::string_view functionName, const A&... arguments)
    {
        const auto push = [&]([[maybe_unused]] lua_State* L) { return (0 + ... + Binding::Push(L, arguments)); };
        using Push = decltype(push);
        CallFunction(
            widget.RootScriptID(), functionName,
            [](lua_State* L, const void* context) { return (*static_cast<const Push*>(context))(L); }, &push);
    }
    void ExecuteScriptFunction(const IScreenWidget& widget, std::string_view functionName,
                               const std::vector<Binding::LuaRef>& arguments);

    void AssignRequestDistanceCheck(const IScreenWidget& widget) { m_DistanceCheckUIs.insert(widget.ID()); }
    void AssignRequestDestroyOnChangeMap(const IScreenWidget& widget) { m_DestroyOnChangeMapUIs.insert(widget.ID()); }
    void AssignRequestRebuildLayout(const IScreenWidget& widget) { m_RequestRebuildLayoutUIs.insert(widget.ID()); }
    void AssignRequestActivateOnEnable(int scriptID);
    // Drops a destroyed widget's entries from the widget sets.
    void ForgetWidget(int widgetID);
    [[nodiscard]] bool IsDistanceChecked(int widgetID) const { return m_DistanceCheckUIs.contains(widgetID); }
    [[nodiscard]] bool IsDestroyedOnChangeMap(int widgetID) const { return m_DestroyOnChangeMapUIs.contains(widgetID); }

    // Closes the showing widgets bound to the map or to a place (the map scene is being torn down).
    void OnMapDestroyed();

    // A thread of the screen's interpreter that runs the function (nil when the function is none).
    static Binding::LuaRef CreateCoroutine(int scriptID, const Binding::LuaRef& function);

    // Registers the component type under its name, for the start scene.
    static void RegisterType();
    // The component has no start-scene fields.
    void Deserialize(const Stage::FieldReader& reader) { (void)reader; }
    void CloneFrom(const BehaviourExecutor& original, Stage::CloneContext& context)
    {
        (void)original;
        (void)context;
    }

    void Awake() override;
    void OnDestroy() override;
    // The five per-frame passes: layout rebuilds, pending enables, initialisation, updates, distance.
    void Update() override;

private:
    // Pushes the arguments of a call and gives their count.
    using ArgumentPusher = int (*)(lua_State* L, const void* context);

    void CallFunction(int scriptID, std::string_view functionName, ArgumentPusher pushArguments = nullptr,
                      const void* context = nullptr);
    static int PushArgumentList(lua_State* L, const void* arguments);
    static bool IsShowing(const Stage::Ref<Stage::SceneObject>& node);
    [[nodiscard]] std::string ScriptUIName(lua_State* L, int scriptID) const;
    struct UpdateRun;
    // A screen with an Update and its data (map nodes keep their address).
    struct UpdateEntry
    {
        int ID;
        LuaScriptData* Data;
    };
    // Pushes the instance of a screen whose Update is due now; false (nothing pushed) otherwise. `data` is
    // the screen's own when the screens are unchanged since the run began, null to look it up.
    bool PushUpdate(int id, LuaScriptData* data);
    // Notes that screens opened or closed or gained or lost their Update.
    void ScriptsChanged() { ++m_ScriptsVersion; }
    static int RunUpdates(lua_State* L);
    void CallWithInitArgs(int scriptID, const char* functionName);
    [[nodiscard]] bool HasOwnMember(const LuaScriptData& data, const char* name) const;
    [[nodiscard]] IScreenWidget* FindWidget(int widgetID) const;
    void AddInstanceMembers(lua_State* L, int id, const Binding::LuaRef& instance);
    void ClearInstance(const Binding::LuaRef& instance);
    void SetGlobalScript(lua_State* L, int id, const Binding::LuaRef& instance);
    static bool IsShowing(const IScreenWidget& widget);
    // Runs one step of a pass; a client failure is logged and the pass goes on.
    template <class F> static void Guarded(F&& step);

    void RebuildLayoutPass();
    void EnablePass();
    void InitializePass();
    void UpdatePass();
    void DistancePass();

    static inline BehaviourExecutor* s_Instance = nullptr;
    static inline IScreenWidgets* s_Widgets = nullptr;

    std::map<int, LuaScriptData> m_Scripts;
    std::set<int> m_UpdateScripts;
    std::set<int> m_InitializeScripts;
    std::set<int> m_OnEnableScripts;
    std::set<int> m_Closing;
    // The screens with an Update in id order, remade when m_ScriptsVersion moves on.
    std::vector<UpdateEntry> m_UpdateList;
    std::uint64_t m_UpdateListVersion = 0;
    std::uint64_t m_ScriptsVersion = 1;
    std::vector<UpdateEntry> m_Snapshot;
    std::map<int, std::string> m_ClosedNames;
    std::set<int> m_RequestRebuildLayoutUIs;
    std::set<int> m_DistanceCheckUIs;
    std::set<int> m_DestroyOnChangeMapUIs;
    int m_AutoIndex = 0;
    Stage::Ref<Stage::Transform> m_UIRoot;
    Stage::Ref<Stage::Transform> m_UIAlwaysOnTopRoot;
};
} // namespace Brannock::LuaSystem
