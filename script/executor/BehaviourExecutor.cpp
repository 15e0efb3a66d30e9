/*
 * Runs Lua screens from load to close. AddScript builds an instance table and widget root from a
 * named script, Update drives the running screens in five passes per frame, and RemoveScript takes
 * a screen apart again. Screens and widgets are passed around as integer ids and looked up again
 * after calls that can run Lua, because such a call may open or close screens. m_Scripts holds the
 * live records, a few id sets say which pass still has work for which id, and m_ScriptsVersion
 * tells the Update pass when its cached record pointers are stale.
 */
#include "script/executor/BehaviourExecutor.h"

#include "data/session/CanvasManager.h"
#include "data/session/SessionData.h"
#include "data/sound/SoundManager.h"
#include "foundation/runtime/BKDebug.h"
#include "script/LuaSystemManager.h"
#include "script/api/LuaSystemAPI_Debug.h"
#include "script/coroutine/LuaCoroutineExecutor.h"
#include "script/coroutine/LuaSystemAPI_Coroutine.h"
#include "script/coroutine/LuaSystemAPI_Scripts.h"
#include "stage/scene/ComponentRegistry.h"
#include "stage/scene/SceneObject.h"

#include <fmt/format.h>

#include <cstdio>
#include <exception>
#include <utility>

namespace Brannock::LuaSystem
{
using Engine::Utilities::BKDebug;

namespace
{
// The function-local static is built on first use, so the default player is in place no matter how
// early another part of the program asks. Returning a reference lets SetUISoundPlayer replace the
// stored function itself.
std::function<void(const std::string&)>& UISoundPlayer()
{
    static std::function<void(const std::string&)> s_Player = &Engine::Managers::SoundManager::PlayUISound;
    return s_Player;
}

void LogScriptError(const std::string& text)
{
    API::LuaSystemAPI_Debug::LogError(text);
}

// Instance members are plain C functions whose upvalues are the script id and the instance table.
// Their C++ work runs in a helper whose frame is gone before any Lua error is raised.
int ScriptIDOf(lua_State* L)
{
    return static_cast<int>(lua_tointeger(L, lua_upvalueindex(1)));
}

// The index of the first argument after an optional leading instance (method or plain call form).
int FirstArgument(lua_State* L)
{
    // Scripts may write instance:PlayUISound("x") or instance.PlayUISound("x"). In the first form
    // slot 1 is the instance held in upvalue 2, so the real argument is at 2; in the second it is
    // at 1. With no arguments the result is 1, an index past the top, which the type tests of the
    // callers reject.
    return lua_gettop(L) >= 1 && lua_rawequal(L, 1, lua_upvalueindex(2)) ? 2 : 1;
}

int MemberDestroy(lua_State* L)
{
    return Binding::RunThenRaise(L,
                                 [L]
                                 {
                                     // The id comes from the closure, not from the arguments, so
                                     // the call acts on the screen the member was installed for,
                                     // whatever table it is called with.
                                     API::LuaSystemAPI_Scripts::Destroy(ScriptIDOf(L));
                                     return 0;
                                 });
}

int MemberClone(lua_State* L)
{
    return Binding::RunThenRaise(L, [L] { return Binding::Push(L, API::LuaSystemAPI_Scripts::Clone(ScriptIDOf(L))); });
}

int MemberStartCoroutine(lua_State* L)
{
    return Binding::RunThenRaise(L,
                                 [L]
                                 {
                                     const int index = FirstArgument(L);
                                     // A missing or non-function argument is answered with nil
                                     // instead of a Lua error. C functions pass this test too.
                                     if (!lua_isfunction(L, index))
                                     {
                                         lua_pushnil(L);
                                         return 1;
                                     }
                                     // The reference keeps the function reachable once this call's
                                     // stack slots are gone, which matters because a coroutine can
                                     // outlive the call that started it.
                                     const Binding::LuaRef function = Binding::LuaRef::FromStack(L, index);
                                     return Binding::Push(
                                         L, API::LuaSystemAPI_Scripts::StartCoroutine(ScriptIDOf(L), function));
                                 });
}

int MemberStopCoroutine(lua_State* L)
{
    return Binding::RunThenRaise(L,
                                 [L]
                                 {
                                     const int index = FirstArgument(L);
                                     if (auto coroutine = Binding::Read<std::shared_ptr<LuaCoroutine>>(L, index))
                                     {
                                         API::LuaSystemAPI_Scripts::StopCoroutine(*coroutine);
                                     }
                                     return 0;
                                 });
}

int MemberPlayUISound(lua_State* L)
{
    return Binding::RunThenRaise(L,
                                 [L]
                                 {
                                     const int index = FirstArgument(L);
                                     // Numbers are let through because lua_tostring converts them
                                     // to text. For these two types it gives a real string, while
                                     // for others it would return null, from which no std::string
                                     // may be built.
                                     if (lua_type(L, index) == LUA_TSTRING || lua_type(L, index) == LUA_TNUMBER)
                                     {
                                         BehaviourExecutor::PlayUISound(lua_tostring(L, index));
                                     }
                                     return 0;
                                 });
}
} // namespace

// Runs one step and turns whatever it throws into a log entry, so that a failure in one screen or
// pass does not stop the steps after it. The caller is not told that the step failed.
template <class F> void BehaviourExecutor::Guarded(F&& step)
{
    try
    {
        step();
    }
    catch (const std::exception& exception)
    {
        BKDebug::LogException(exception);
    }
    catch (...)
    {
        BKDebug::LogException(std::current_exception());
    }
}

void BehaviourExecutor::SetUISoundPlayer(std::function<void(const std::string& type)> player)
{
    UISoundPlayer() = std::move(player);
}

void BehaviourExecutor::PlayUISound(const std::string& type)
{
    // An empty function set through SetUISoundPlayer tests false here, which turns UI sounds off
    // instead of throwing std::bad_function_call.
    if (const auto& player = UISoundPlayer())
    {
        player(type);
    }
}

void BehaviourExecutor::InstallScriptAPI()
{
    LuaSystemManager::AddTypes(&LuaCoroutine::RegisterClasses);
    (void)LuaSystemManager::SetLibrary("Coroutine", &API::LuaSystemAPI_Coroutine::Register);
}

void BehaviourExecutor::RegisterType()
{
    Stage::ComponentRegistry::Register<BehaviourExecutor>("BehaviourExecutor");
}

void BehaviourExecutor::Awake()
{
    s_Instance = this;
    if (auto* canvas = Engine::Managers::CanvasManager::Instance())
    {
        SetUIRoots(canvas->MainUIRoot(), canvas->AlwaysOnTopUIRoot());
    }
    // The callback captures nothing and asks for the instance when it runs, so it does not hold a
    // pointer to an executor that has since been destroyed.
    LuaSystemManager::SetRemoveAllScripts(
        []
        {
            if (BehaviourExecutor* executor = BehaviourExecutor::Instance())
            {
                executor->RemoveAllScripts();
            }
        });
}

void BehaviourExecutor::OnDestroy()
{
    // If another executor has awakened in the meantime, s_Instance already names that one and must
    // be left as it is.
    if (s_Instance == this)
    {
        s_Instance = nullptr;
    }
}

void BehaviourExecutor::SetUIRoots(Stage::Transform* uiRoot, Stage::Transform* alwaysOnTopRoot)
{
    m_UIRoot = uiRoot;
    m_UIAlwaysOnTopRoot = alwaysOnTopRoot;
}

IScreenWidget* BehaviourExecutor::FindWidget(int widgetID) const
{
    // The id -1 stands for no widget, as AddScript uses it for a screen without a parent. Callers
    // must expect null here, since a widget can be gone while its id is still stored.
    return s_Widgets == nullptr || widgetID == -1 ? nullptr : s_Widgets->Find(widgetID);
}

bool BehaviourExecutor::IsShowing(const IScreenWidget& widget)
{
    const Stage::SceneObject* node = widget.NativeSceneNode();
    return node != nullptr && !node->IsPendingDestroy() && node->ActiveInHierarchy();
}

bool BehaviourExecutor::IsShowing(const Stage::Ref<Stage::SceneObject>& node)
{
    const Stage::SceneObject* object = node.Get();
    return object != nullptr && !object->IsPendingDestroy() && object->ActiveInHierarchy();
}

// Writes the instance into the __G_Script table under its integer id, without metamethods. Passing
// a reference to nil removes the entry, which is how a failed load and RemoveScript use it. If
// __G_Script is not a table nothing is written.
void BehaviourExecutor::SetGlobalScript(lua_State* L, int id, const Binding::LuaRef& instance)
{
    Binding::StackGuard guard(L);
    lua_getglobal(L, "__G_Script");
    if (!lua_istable(L, -1))
    {
        return;
    }
    instance.Push(L);
    lua_rawseti(L, -2, id);
}

// Gives the instance its built-in methods as C closures. The raw writes bypass any __newindex and
// replace members of the same name that the script's factory had set.
void BehaviourExecutor::AddInstanceMembers(lua_State* L, int id, const Binding::LuaRef& instance)
{
    Binding::StackGuard guard(L);
    instance.Push(L);
    const int table = lua_gettop(L);
    const std::pair<const char*, lua_CFunction> members[] = {{"Destroy", &MemberDestroy},
                                                             {"Clone", &MemberClone},
                                                             {"StartCoroutine", &MemberStartCoroutine},
                                                             {"StopCoroutine", &MemberStopCoroutine},
                                                             {"PlayUISound", &MemberPlayUISound}};
    for (const auto& [name, function] : members)
    {
        lua_pushstring(L, name);
        // The order of the two pushes fixes the upvalue numbers: the id becomes upvalue 1, read by
        // ScriptIDOf, and the instance upvalue 2, compared by FirstArgument.
        lua_pushinteger(L, id);
        lua_pushvalue(L, table);
        lua_pushcclosure(L, function, 2);
        lua_rawset(L, table);
    }
}

// Empties the instance table in two steps: gather the keys, then set each to nil. Lua code that
// still holds the table of a closed screen finds its own fields gone, and what those fields
// referred to can be collected. The metatable is not touched.
void BehaviourExecutor::ClearInstance(const Binding::LuaRef& instance)
{
    lua_State* L = instance.State();
    if (L == nullptr || instance.Type() != LUA_TTABLE)
    {
        return;
    }
    Binding::StackGuard guard(L);
    instance.Push(L);
    const int table = lua_gettop(L);
    std::vector<Binding::LuaRef> keys;
    lua_pushnil(L);
    while (lua_next(L, table) != 0)
    {
        // Pops the value but leaves the key, which lua_next needs on top of the stack to find the
        // following entry.
        lua_pop(L, 1);
        keys.push_back(Binding::LuaRef::FromStack(L, -1));
    }
    for (const Binding::LuaRef& key : keys)
    {
        key.Push(L);
        lua_pushnil(L);
        lua_rawset(L, table);
    }
}

// Loads a screen and returns its id, or -1 after logging the reason. The order is: make the
// instance, publish it to Lua, create the root widget, read the layout, place the root, and last
// enter the record in m_Scripts. Until that last step, lookups such as GetScript or CallFunction
// do not know the id.
int BehaviourExecutor::AddScript(const std::string& uiName, IScreenWidget* parentRectTransform,
                                 bool alwaysOnTopIfNoParent, std::vector<Binding::LuaRef> args)
{
    const LuaSystemManager::ScriptData* script = LuaSystemManager::GetScript(uiName);
    lua_State* L = LuaSystemManager::LuaEnv();
    if (script == nullptr || L == nullptr)
    {
        LogScriptError(fmt::format("Load Lua Script '{0}' failed, script does not exist!", uiName));
        return -1;
    }
    if (s_Widgets == nullptr)
    {
        LogScriptError(fmt::format("Load Lua Script '{0}' failed, there is no widget toolkit!", uiName));
        return -1;
    }
    // The number is used up even when the load fails later. With m_AutoIndex at 4 this screen gets
    // 5, and after a failure the next one gets 6, so a stale id does not come to name another
    // screen.
    const int id = ++m_AutoIndex;
    LuaScriptData data;
    data.ID = id;
    data.UIName = uiName;

    {
        Binding::StackGuard guard(L);
        script->Code.Push(L);
        // Two calls are needed: the first runs the script's code and leaves its factory on the
        // stack, the second runs that factory and leaves the instance table. A failure of either
        // is reported below, before any widget or __G_Script entry exists, so there is nothing to
        // undo.
        Binding::LuaCallResult<void> made = Binding::ProtectedCall(L, 0, 1);
        if (made.Ok())
        {
            made = Binding::ProtectedCall(L, 0, 1);
        }
        if (made.Ok() && !lua_istable(L, -1))
        {
            made = Binding::LuaCallResult<void>::Failure("the script's factory gave no table");
        }
        if (!made.Ok())
        {
            LogScriptError(fmt::format("Load Lua Script error, Dir = '{0}'\nLua Message: {1}", uiName, made.Error()));
            return -1;
        }
        data.Script = Binding::LuaRef::FromStack(L, -1);
    }
    SetGlobalScript(L, id, data.Script);
    AddInstanceMembers(L, id, data.Script);

    // A screen without a parent names itself as its parent script, and -1 as its parent widget.
    // Both ids are read now because the pointer may no longer be valid once the layout has been
    // read.
    const int parentScriptID = parentRectTransform == nullptr ? id : parentRectTransform->ParentScriptID();
    const int parentWidgetID = parentRectTransform == nullptr ? -1 : parentRectTransform->ID();
    IScreenWidget& made = s_Widgets->CreateRoot();
    made.SetRootScriptID(id);
    made.SetParentScriptID(parentScriptID);
    data.UIRoot = made.ID();

    std::string failure;
    try
    {
        s_Widgets->Parse(made, *script, data.Script);
    }
    catch (const std::exception& exception)
    {
        failure = exception.what();
    }
    catch (...)
    {
        failure = "unknown failure";
    }
    // Looked up again by id, since reading the layout may have destroyed the root. The reference
    // made must not be used from here on.
    IScreenWidget* root = FindWidget(data.UIRoot);
    if (failure.empty() && root == nullptr)
    {
        failure = "the screen's root was destroyed while its layout was read";
    }
    if (!failure.empty())
    {
        // Nothing of the screen stays behind: its widgets (and any sub-screens they opened) go, and the
        // instance leaves __G_Script.
        LogScriptError(fmt::format("Load GUI Layout error, Dir = '{0}'\nException: {1}", uiName, failure));
        if (root != nullptr)
        {
            Guarded([root] { root->Destroy(); });
        }
        lua_pushnil(L);
        const Binding::LuaRef nil = Binding::LuaRef::FromStack(L, -1);
        lua_pop(L, 1);
        SetGlobalScript(L, id, nil);
        ClearInstance(data.Script);
        return -1;
    }

    Stage::Transform* parent = nullptr;
    // The parent is also searched afresh. If one was given but is gone by now, parent stays null;
    // the default roots below are used just when the caller named no parent.
    if (IScreenWidget* parentWidget = FindWidget(parentWidgetID))
    {
        if (Stage::SceneObject* node = parentWidget->NativeSceneNode())
        {
            parent = &node->GetTransform();
        }
    }
    else if (parentRectTransform == nullptr)
    {
        parent = alwaysOnTopIfNoParent ? m_UIAlwaysOnTopRoot.Get() : m_UIRoot.Get();
    }
    root->PlaceUnder(parent);

    data.InitArgs = std::move(args);
    data.RootNode = root->NativeSceneNode();
    root->SetScriptID(id);
    {
        Binding::StackGuard guard(L);
        data.Script.Push(L);
        lua_pushstring(L, "Root");
        root->Push(L);
        lua_rawset(L, -3);
    }
    // Both tests must come before the record is moved into m_Scripts, because data is left empty
    // by the move.
    const bool hasUpdate = HasOwnMember(data, "Update");
    const bool hasInitialize = HasOwnMember(data, "Initialize");
    m_Scripts.emplace(id, std::move(data));
    ScriptsChanged();
    if (hasUpdate)
    {
        m_UpdateScripts.insert(id);
    }
    if (hasInitialize)
    {
        m_InitializeScripts.insert(id);
    }
    return id;
}

// Looks at the instance table itself with a raw read, so a function inherited through a metatable
// does not count. Any value but nil does count, even one that is not a function; the call made
// later then skips it.
bool BehaviourExecutor::HasOwnMember(const LuaScriptData& data, const char* name) const
{
    lua_State* L = data.Script.State();
    if (L == nullptr)
    {
        return false;
    }
    Binding::StackGuard guard(L);
    data.Script.Push(L);
    if (!lua_istable(L, -1))
    {
        return false;
    }
    lua_pushstring(L, name);
    lua_rawget(L, -2);
    return !lua_isnil(L, -1);
}

// Closes a screen in a fixed order: OnDestroy first, while the record, the widgets and the
// instance are still whole, then the bookkeeping, the coroutines, the instance's fields and last
// the widgets. An unknown id is ignored. With removeComponents false the root widget is left
// standing.
void BehaviourExecutor::RemoveScript(int id, bool removeComponents)
{
    if (!m_Scripts.contains(id))
    {
        return;
    }
    // A screen is closed once, even when its OnDestroy asks for it again.
    if (!m_Closing.insert(id).second)
    {
        return;
    }
    Guarded([&] { CallFunction(id, "OnDestroy"); });
    m_Closing.erase(id);
    // The lookup is repeated because OnDestroy is script code and may have changed m_Scripts.
    const auto still = m_Scripts.find(id);
    if (still == m_Scripts.end())
    {
        return;
    }
    // The record is moved out before the erase, as the cleanup below still needs its name, widget
    // id and instance. If destroying the root leads back here with the same id, the first test
    // finds no record and returns.
    LuaScriptData data = std::move(still->second);
    m_Scripts.erase(still);
    ScriptsChanged();
    // A call that closed its own screen still names it when it then fails.
    m_ClosedNames[id] = data.UIName;
    m_UpdateScripts.erase(id);
    m_InitializeScripts.erase(id);
    m_OnEnableScripts.erase(id);
    ForgetWidget(data.UIRoot);
    if (lua_State* L = data.Script.State())
    {
        lua_pushnil(L);
        const Binding::LuaRef nil = Binding::LuaRef::FromStack(L, -1);
        lua_pop(L, 1);
        SetGlobalScript(L, id, nil);
    }
    if (LuaCoroutineExecutor* runner = LuaCoroutineExecutor::Instance())
    {
        // The screen's coroutines go before its table is emptied, so none of them is resumed on an
        // instance without fields.
        runner->RemoveAll(id);
    }
    ClearInstance(data.Script);
    if (removeComponents)
    {
        if (IScreenWidget* root = FindWidget(data.UIRoot))
        {
            Guarded([root] { root->Destroy(); });
        }
    }
}

void BehaviourExecutor::RemoveAllScripts()
{
    // LiveScriptIDs returns a copy, so the loop survives the changes RemoveScript makes to
    // m_Scripts. An id already closed by an earlier OnDestroy is simply skipped there.
    for (const int id : LiveScriptIDs())
    {
        RemoveScript(id, true);
    }
}

// Opens a fresh instance of the same script under the same parent widget, with the arguments
// currently recorded; fields the original has set since it was opened are not copied. An original
// without a parent widget gives a clone under m_UIRoot, because false is passed for the on-top
// choice.
int BehaviourExecutor::CloneScript(int originID)
{
    const auto found = m_Scripts.find(originID);
    if (found == m_Scripts.end())
    {
        return -1;
    }
    // Name and arguments are copied before AddScript runs, since it executes Lua code that may
    // close the original and take its record away.
    const std::string uiName = found->second.UIName;
    const std::vector<Binding::LuaRef> args = found->second.InitArgs;
    IScreenWidget* parent = nullptr;
    if (IScreenWidget* root = FindWidget(found->second.UIRoot))
    {
        parent = root->ParentWidget();
    }
    return AddScript(uiName, parent, false, args);
}

Binding::LuaRef BehaviourExecutor::GetScript(int id) const
{
    const auto found = m_Scripts.find(id);
    return found == m_Scripts.end() ? Binding::LuaRef() : found->second.Script;
}

IScreenWidget* BehaviourExecutor::GetScriptUIRoot(int id) const
{
    const auto found = m_Scripts.find(id);
    return found == m_Scripts.end() ? nullptr : FindWidget(found->second.UIRoot);
}

std::string BehaviourExecutor::GetScriptUIName(int id) const
{
    const auto found = m_Scripts.find(id);
    return found == m_Scripts.end() ? std::string() : found->second.UIName;
}

std::vector<Binding::LuaRef> BehaviourExecutor::GetScriptInitArguments(int id) const
{
    const auto found = m_Scripts.find(id);
    return found == m_Scripts.end() ? std::vector<Binding::LuaRef>() : found->second.InitArgs;
}

std::vector<Binding::LuaRef> BehaviourExecutor::FindScripts(const std::string& uiName) const
{
    std::vector<Binding::LuaRef> out;
    for (const auto& [id, data] : m_Scripts)
    {
        if (data.UIName == uiName)
        {
            out.push_back(data.Script);
        }
    }
    return out;
}

std::vector<IScreenWidget*> BehaviourExecutor::FindScriptUIRoots(const std::string& uiName) const
{
    std::vector<IScreenWidget*> out;
    for (const auto& [id, data] : m_Scripts)
    {
        if (data.UIName == uiName)
        {
            // Records whose root widget is already gone are left out, so the result can be shorter
            // than that of FindScripts for the same name.
            if (IScreenWidget* root = FindWidget(data.UIRoot))
            {
                out.push_back(root);
            }
        }
    }
    return out;
}

std::vector<int> BehaviourExecutor::LiveScriptIDs() const
{
    std::vector<int> ids;
    ids.reserve(m_Scripts.size());
    for (const auto& entry : m_Scripts)
    {
        ids.push_back(entry.first);
    }
    return ids;
}

void BehaviourExecutor::UpdateScriptArgs(int id, std::vector<Binding::LuaRef> args)
{
    const auto found = m_Scripts.find(id);
    if (found != m_Scripts.end())
    {
        // The new list serves later OnEnable and Initialize calls as well as clones; nothing is
        // called here.
        found->second.InitArgs = std::move(args);
    }
}

void BehaviourExecutor::ExecuteScriptFunction(const IScreenWidget& widget, std::string_view functionName,
                                              const std::vector<Binding::LuaRef>& arguments)
{
    CallFunction(widget.RootScriptID(), functionName, &PushArgumentList, &arguments);
}

// The context pointer must be the address of a vector of LuaRef, as nothing checks the cast. The
// return value is the number of values pushed, which CallFunction needs for the argument count.
int BehaviourExecutor::PushArgumentList(lua_State* L, const void* arguments)
{
    const auto& list = *static_cast<const std::vector<Binding::LuaRef>*>(arguments);
    for (const Binding::LuaRef& argument : list)
    {
        argument.Push(L);
    }
    return static_cast<int>(list.size());
}

// Calls a function of the instance by name, with the instance as self and the pushed values after
// it. A missing screen or function is quietly skipped; a Lua error is logged and not passed on.
void BehaviourExecutor::CallFunction(int scriptID, std::string_view functionName, ArgumentPusher pushArguments,
                                     const void* context)
{
    const auto found = m_Scripts.find(scriptID);
    if (found == m_Scripts.end())
    {
        return;
    }
    const Binding::LuaRef& instance = found->second.Script;
    lua_State* L = instance.State();
    if (L == nullptr)
    {
        return;
    }
    Binding::StackGuard guard(L);
    if (!lua_checkstack(L, 24))
    {
        return;
    }
    instance.Push(L);
    if (!lua_istable(L, -1))
    {
        return;
    }
    lua_pushlstring(L, functionName.data(), functionName.size());
    lua_rawget(L, -2);
    // C functions are refused, so the built-in members from AddInstanceMembers cannot be started
    // by name this way: a request for "Destroy" does nothing unless the script has put its own Lua
    // function there.
    if (!lua_isfunction(L, -1) || lua_iscfunction(L, -1))
    {
        return;
    }
    // The call may close this screen: the record is not used after it.
    lua_pushvalue(L, -2);
    const int count = pushArguments == nullptr ? 0 : pushArguments(L, context);
    // The extra one is the instance pushed as self. With two arguments the stack holds function,
    // instance, first, second, and three values are passed.
    const Binding::LuaCallResult<void> result = Binding::ProtectedCall(L, count + 1, 0);
    if (!result.Ok())
    {
        LogScriptError(fmt::format("Execute function {0}:{1} error\nLua Message: {2}", ScriptUIName(L, scriptID),
                                   functionName, result.Error()));
    }
}

void BehaviourExecutor::CallWithInitArgs(int scriptID, const char* functionName)
{
    const auto found = m_Scripts.find(scriptID);
    if (found == m_Scripts.end())
    {
        return;
    }
    // The list is handed on by address and must live until CallFunction returns. A local copy does
    // so even if the called function closes the screen or replaces its arguments.
    const std::vector<Binding::LuaRef> args = found->second.InitArgs;
    CallFunction(scriptID, functionName, &PushArgumentList, &args);
}

std::string BehaviourExecutor::ScriptUIName(lua_State*, int scriptID) const
{
    // Names of screens closed since the last Update began are tried first, because their records
    // are gone and GetScriptUIName would give an empty string.
    const auto closed = m_ClosedNames.find(scriptID);
    return closed == m_ClosedNames.end() ? GetScriptUIName(scriptID) : closed->second;
}

// Queues the OnEnable call for the next EnablePass instead of making it here. Several requests
// before that pass lead to one call, as the ids are kept in a set.
void BehaviourExecutor::AssignRequestActivateOnEnable(int scriptID)
{
    const auto found = m_Scripts.find(scriptID);
    if (found != m_Scripts.end() && HasOwnMember(found->second, "OnEnable"))
    {
        m_OnEnableScripts.insert(scriptID);
    }
}

void BehaviourExecutor::ForgetWidget(int widgetID)
{
    m_RequestRebuildLayoutUIs.erase(widgetID);
    m_DistanceCheckUIs.erase(widgetID);
    m_DestroyOnChangeMapUIs.erase(widgetID);
}

void BehaviourExecutor::OnMapDestroyed()
{
    for (std::set<int>* widgets : {&m_DistanceCheckUIs, &m_DestroyOnChangeMapUIs})
    {
        // Works on a copy because destroying a widget can close its screen, and ForgetWidget then
        // erases from the very set being walked.
        const std::vector<int> snapshot(widgets->begin(), widgets->end());
        for (const int widgetID : snapshot)
        {
            IScreenWidget* widget = FindWidget(widgetID);
            if (widget == nullptr || widget->NativeSceneNode() == nullptr)
            {
                widgets->erase(widgetID);
                continue;
            }
            // A hidden widget is neither destroyed nor dropped; its id stays in the set.
            if (IsShowing(*widget))
            {
                Guarded([widget] { widget->Destroy(); });
            }
        }
    }
}

Binding::LuaRef BehaviourExecutor::CreateCoroutine(int scriptID, const Binding::LuaRef& function)
{
    (void)scriptID;
    // Every screen lives in the host's one interpreter; the thread is made where the function lives.
    lua_State* L = function.State();
    if (L == nullptr || function.Type() != LUA_TFUNCTION)
    {
        return {};
    }
    Binding::StackGuard guard(L);
    lua_State* thread = lua_newthread(L);
    // The function is placed on the new thread's own stack, where lua_resume expects to find it.
    // The returned reference is what keeps the thread from being collected once the guard has
    // cleared L.
    function.Push(thread);
    return Binding::LuaRef::FromStack(L, -1);
}

// Runs the passes in an order scripts can rely on: within a frame a screen gets OnEnable before
// Initialize, and Initialize before its first Update. Each pass is guarded on its own, so an
// exception in one does not cost the others their turn.
void BehaviourExecutor::Update()
{
    m_ClosedNames.clear();
    Guarded([this] { RebuildLayoutPass(); });
    Guarded([this] { EnablePass(); });
    Guarded([this] { InitializePass(); });
    Guarded([this] { UpdatePass(); });
    Guarded([this] { DistancePass(); });
}

void BehaviourExecutor::RebuildLayoutPass()
{
    if (m_RequestRebuildLayoutUIs.empty())
    {
        return;
    }
    const std::vector<int> snapshot(m_RequestRebuildLayoutUIs.begin(), m_RequestRebuildLayoutUIs.end());
    for (const int widgetID : snapshot)
    {
        IScreenWidget* widget = FindWidget(widgetID);
        if (widget != nullptr && IsShowing(*widget))
        {
            Guarded([widget] { widget->RebuildLayoutNow(); });
        }
    }
    // Requests of hidden widgets are dropped here too, not kept for a later frame.
    m_RequestRebuildLayoutUIs.clear();
}

void BehaviourExecutor::EnablePass()
{
    if (m_OnEnableScripts.empty())
    {
        return;
    }
    const std::vector<int> snapshot(m_OnEnableScripts.begin(), m_OnEnableScripts.end());
    for (const int id : snapshot)
    {
        // An OnEnable called earlier in this loop may have closed this screen, and RemoveScript
        // then took its id out of the set.
        if (!m_OnEnableScripts.contains(id))
        {
            continue;
        }
        const IScreenWidget* root = GetScriptUIRoot(id);
        if (root != nullptr && IsShowing(*root))
        {
            Guarded([this, id] { CallWithInitArgs(id, "OnEnable"); });
        }
    }
    // A request whose screen was hidden in this pass lapses, unlike Initialize, which waits until
    // the screen is shown.
    m_OnEnableScripts.clear();
}

void BehaviourExecutor::InitializePass()
{
    const std::vector<int> snapshot(m_InitializeScripts.begin(), m_InitializeScripts.end());
    for (const int id : snapshot)
    {
        if (!m_InitializeScripts.contains(id))
        {
            continue;
        }
        const IScreenWidget* root = GetScriptUIRoot(id);
        if (root == nullptr || root->NativeSceneNode() == nullptr)
        {
            m_InitializeScripts.erase(id);
            continue;
        }
        if (IsShowing(*root))
        {
            // Taken out before the call, so Initialize is called once even if it fails or leads to
            // this pass again. Hidden screens keep their id and are tried again next frame.
            m_InitializeScripts.erase(id);
            Guarded([this, id] { CallWithInitArgs(id, "Initialize"); });
        }
    }
}

// Where one protected run of the Update pass stands. It is plain data: a script error leaves the run's
// C function by a long jump.
struct BehaviourExecutor::UpdateRun
{
    BehaviourExecutor* Self;
    const UpdateEntry* Entries;
    std::size_t Count;
    // Index of the next entry to visit. It lives outside the protected call, so after an error the
    // following call carries on from it.
    std::size_t Next;
    // Id of the screen being run, kept so that UpdatePass can name it when the call fails.
    int Current;
    // The screens' version the entries were taken at.
    std::uint64_t Version;
};

// Pushes the screen's instance and returns true, or pushes nothing and returns false when it is
// not to be updated. A non-null data is used without a lookup, so it must still point into
// m_Scripts. RunUpdates reads the value from its own stack, so both must work on the same Lua
// state.
bool BehaviourExecutor::PushUpdate(int id, LuaScriptData* data)
{
    if (data == nullptr)
    {
        const auto found = m_Scripts.find(id);
        if (found == m_Scripts.end() || !m_UpdateScripts.contains(id))
        {
            return false;
        }
        data = &found->second;
    }
    const Stage::SceneObject* node = data->RootNode.Get();
    if (node == nullptr)
    {
        // A screen whose scene node is gone is taken off the Update list for good, while a hidden
        // one is just passed over this frame.
        m_UpdateScripts.erase(id);
        ScriptsChanged();
        return false;
    }
    if (node->IsPendingDestroy() || !node->ActiveInHierarchy())
    {
        return false;
    }
    lua_State* L = data->Script.State();
    data->Script.Push(L);
    return true;
}

// Calls the Update of each screen from the run's position on, unprotected: one protected call covers
// the whole pass until a script fails, and the pass then goes on after the failed screen.
int BehaviourExecutor::RunUpdates(lua_State* L)
{
    auto* run = static_cast<UpdateRun*>(lua_touserdata(L, 1));
    lua_pushliteral(L, "Update");
    const int name = lua_gettop(L);
    while (run->Next < run->Count)
    {
        // Next moves on before the script runs. An error therefore leaves it pointing behind the
        // failed screen, which is not tried again in this frame.
        const UpdateEntry& entry = run->Entries[run->Next++];
        run->Current = entry.ID;
        // An Update that opened or closed screens sends the rest of the run through the lookups.
        LuaScriptData* known = run->Version == run->Self->m_ScriptsVersion ? entry.Data : nullptr;
        if (!run->Self->PushUpdate(entry.ID, known))
        {
            continue;
        }
        if (!lua_istable(L, -1))
        {
            lua_pop(L, 1);
            continue;
        }
        lua_pushvalue(L, name);
        lua_rawget(L, -2);
        if (!lua_isfunction(L, -1) || lua_iscfunction(L, -1))
        {
            lua_pop(L, 2);
            continue;
        }
        // Puts the function below the instance, as lua_call wants it: run, name, instance,
        // function becomes run, name, function, instance. The call removes the last two and leaves
        // the stack as it was at the start of the loop.
        lua_insert(L, -2);
        lua_call(L, 1, 0);
    }
    return 0;
}

void BehaviourExecutor::UpdatePass()
{
    lua_State* L = LuaSystemManager::LuaEnv();
    if (m_UpdateScripts.empty() || L == nullptr)
    {
        return;
    }
    // The list is rebuilt just after screens have changed; in other frames the cached pointers
    // spare a map lookup per screen.
    if (m_UpdateListVersion != m_ScriptsVersion)
    {
        m_UpdateList.clear();
        for (const int id : m_UpdateScripts)
        {
            const auto found = m_Scripts.find(id);
            m_UpdateList.push_back({id, found == m_Scripts.end() ? nullptr : &found->second});
        }
        m_UpdateListVersion = m_ScriptsVersion;
    }
    // The snapshot's storage is kept from frame to frame.
    std::vector<UpdateEntry> snapshot;
    snapshot.swap(m_Snapshot);
    snapshot.assign(m_UpdateList.begin(), m_UpdateList.end());
    UpdateRun run{this, snapshot.data(), snapshot.size(), 0, -1, m_ScriptsVersion};
    // One round normally covers all entries. With three screens of which the second fails, the
    // first round runs entries 0 and 1 and stops with Next at 2, the error is logged, and a second
    // round runs entry 2.
    while (run.Next < run.Count)
    {
        Binding::StackGuard guard(L);
        lua_pushcfunction(L, &RunUpdates);
        lua_pushlightuserdata(L, &run);
        const Binding::LuaCallResult<void> result = Binding::ProtectedCall(L, 1, 0);
        if (!result.Ok())
        {
            LogScriptError(fmt::format("Execute function {0}:{1} error\nLua Message: {2}", ScriptUIName(L, run.Current),
                                       "Update", result.Error()));
        }
    }
    m_Snapshot.swap(snapshot);
}

// Closes showing widgets once the leader has moved too far from the position recorded in the
// widget. Without a scene or a leader position nothing is measured and nothing closed.
void BehaviourExecutor::DistancePass()
{
    const auto& scene = Engine::Logic::SessionData::Scene();
    if (scene == nullptr || m_DistanceCheckUIs.empty())
    {
        return;
    }
    const std::optional<Stage::Vector2> leader = scene->LeaderPosition();
    if (!leader)
    {
        return;
    }
    const std::vector<int> snapshot(m_DistanceCheckUIs.begin(), m_DistanceCheckUIs.end());
    for (const int widgetID : snapshot)
    {
        IScreenWidget* widget = FindWidget(widgetID);
        if (widget == nullptr || widget->NativeSceneNode() == nullptr)
        {
            m_DistanceCheckUIs.erase(widgetID);
            continue;
        }
        if (!IsShowing(*widget))
        {
            continue;
        }
        const Stage::Vector2 start = widget->InitRolePosition();
        // A start position practically at the origin counts as not set, and the widget is not
        // measured. The limit is on the squared length, so it means a distance below about
        // 0.00001.
        if (start.x * start.x + start.y * start.y < 1e-10f)
        {
            continue;
        }
        const float dx = leader->x - start.x;
        const float dy = leader->y - start.y;
        // Comparing squares saves the square root. An offset of 3 and 4 gives 25, which closes the
        // widget if CloseDistance is below 5; at exactly 5 it stays open.
        if (dx * dx + dy * dy > CloseDistance * CloseDistance)
        {
            Guarded([widget] { widget->Destroy(); });
        }
    }
}
} // namespace Brannock::LuaSystem
