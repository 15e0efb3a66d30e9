/*
 * Connects scripts and client code to the screen executor. Script calls arrive through the global
 * table, whose opening and finding functions get the executor from a context, while the Main
 * functions ask for the live one and return root widgets instead of script values. In the other
 * direction, the executor creates, parses and finds widgets through the one ScreenWidgets object
 * that Install hands it. Message boxes go to UIFactory, with script functions wrapped as
 * callbacks. Without an executor, opening and finding give empty results rather than errors.
 */
#include "gui/api/LuaSystemAPI_GUI.h"

#include "gui/UIFactory.h"
#include "gui/api/LuaSystemAPI_DesignPattern.h"
#include "script/LuaSystemManager.h"
#include "script/lua/LuaTableBuilder.h"

#include <pugixml.hpp>

#include <functional>
#include <optional>

namespace Brannock::LuaSystem::API
{
namespace
{
// The widget toolkit as the executor sees it.
class ScreenWidgets final : public IScreenWidgets
{
public:
    IScreenWidget& CreateRoot() override
    {
        // New also stores the widget in the registry, which shares ownership; that is why the
        // returned reference outlives this local pointer.
        const std::shared_ptr<GUI::UIRectTransform> root = Base::UIObject::New<GUI::UIRectTransform>();
        return *root;
    }
    void Parse(IScreenWidget& root, const LuaSystemManager::ScriptData& script,
               const Binding::LuaRef& instance) override
    {
        // The cast is to a reference, so a root of another kind throws std::bad_cast instead of
        // giving null.
        auto& widget = dynamic_cast<GUI::UIRectTransform&>(root);
        // Covers both a script without a layout document and a document without a root element.
        if (script.Layout == nullptr || !script.Layout->document_element())
        {
            throw GUI::LayoutParseError("the screen has no layout");
        }
        widget.Parse(script.Layout->document_element(), instance);
    }
    IScreenWidget* Find(int widgetID) const override { return Base::UIObject::Find(widgetID); }
};

ScreenWidgets& Widgets()
{
    // The executor keeps the address given to it in Install, so the object has to live as long as
    // the program.
    static ScreenWidgets s_Widgets;
    return s_Widgets;
}

using Binding::LuaFunction;
using Binding::LuaRef;
using Context = LuaSystemAPI_GUI::Context;
using Action = std::optional<LuaFunction>;

LuaRef Open(const Context& context, const std::string& uiName, bool alwaysOnTop, const Binding::VarArgs& args)
{
    // The context's function may be empty, and calling an empty std::function throws, hence the
    // test before the call.
    BehaviourExecutor* executor = context.Executor ? context.Executor() : nullptr;
    const int id = executor == nullptr ? -1 : executor->AddScript(uiName, nullptr, alwaysOnTop, args.Refs());
    // An id of -1 stands for a missing executor as well as a failed opening, so the executor is
    // not dereferenced when it is null.
    return id == -1 ? LuaRef() : executor->GetScript(id);
}

LuaRef CallUI(const Context& context, const std::string& uiName, Binding::VarArgs args)
{
    return Open(context, uiName, false, args);
}

LuaRef CallUIAlwaysOnTop(const Context& context, const std::string& uiName, Binding::VarArgs args)
{
    return Open(context, uiName, true, args);
}

std::vector<LuaRef> FindAllUIs(const Context& context, const std::string& uiName)
{
    BehaviourExecutor* executor = context.Executor ? context.Executor() : nullptr;
    return executor == nullptr ? std::vector<LuaRef>() : executor->FindScripts(uiName);
}

LuaRef FindUI(const Context& context, const std::string& uiName)
{
    // Takes the first of the executor's matches; an empty reference means that no screen of that
    // name was found.
    const std::vector<LuaRef> found = FindAllUIs(context, uiName);
    return found.empty() ? LuaRef() : found.front();
}

// A script function as a box action; nil gives an action that does nothing.
UIFactory::Action ActionOf(const Action& function)
{
    // Two cases end here: no argument at all, and a reference that holds no function. The box thus
    // gets a callable action either way.
    if (!function || !function->IsValid())
    {
        return [] {};
    }
    // The function is captured by copy because the box runs the action after this call has
    // returned. Its results are dropped.
    return [function = *function] { (void)LuaSystemManager::ExecuteFunction(function); };
}

// The six forms of GUI.ShowMessageBox, told apart by the kinds of the arguments: a title form has a
// string (not a number) in second place, a showOK/showCancel flag is a boolean, an action a function
// or nil.
Base::WidgetValue TitledOkCancel(const std::string& title, const Binding::StringOnly& message, Action ok, Action cancel)
{
    return {UIFactory::ShowMessageBox(title, message.Value, ActionOf(ok), ActionOf(cancel))};
}

Base::WidgetValue TitledOkShowCancel(const std::string& title, const Binding::StringOnly& message, Action ok,
                                     bool showCancel)
{
    return {UIFactory::ShowMessageBox(title, message.Value, ActionOf(ok), showCancel)};
}

Base::WidgetValue TitledShowOK(const std::string& title, const Binding::StringOnly& message, bool showOK)
{
    return {UIFactory::ShowMessageBox(title, message.Value, showOK)};
}

Base::WidgetValue OkCancel(const std::string& message, Action ok, Action cancel)
{
    return {UIFactory::ShowMessageBox(message, ActionOf(ok), ActionOf(cancel))};
}

Base::WidgetValue OkShowCancel(const std::string& message, Action ok, bool showCancel)
{
    return {UIFactory::ShowMessageBox(message, ActionOf(ok), showCancel)};
}

Base::WidgetValue ShowOK(const std::string& message, bool showOK)
{
    return {UIFactory::ShowMessageBox(message, showOK)};
}

void ShowWaitingBox(const std::string& message)
{
    UIFactory::ShowWaitingBox(message);
}

void CloseWaitingBox()
{
    UIFactory::CloseWaitingBox();
}

void ShowNotification(const std::string& message)
{
    UIFactory::ShowNotification(message);
}
} // namespace

GUI::UIRectTransform* LuaSystemAPI_GUI::MainCallUI(const std::string& uiName, bool alwaysOnTopIfNoParent,
                                                   std::vector<Binding::LuaRef> args)
{
    BehaviourExecutor* executor = BehaviourExecutor::Instance();
    if (executor == nullptr)
    {
        return nullptr;
    }
    const int id = executor->AddScript(uiName, nullptr, alwaysOnTopIfNoParent, std::move(args));
    // Casting a null root gives null, so a screen whose root is missing or of another kind reads
    // the same as one that failed to open. The caller gets a plain pointer and no ownership.
    return id == -1 ? nullptr : dynamic_cast<GUI::UIRectTransform*>(executor->GetScriptUIRoot(id));
}

GUI::UIRectTransform* LuaSystemAPI_GUI::MainFindUI(const std::string& uiName)
{
    const auto all = MainFindAllUIs(uiName);
    return all.empty() ? nullptr : all.front();
}

std::vector<GUI::UIRectTransform*> LuaSystemAPI_GUI::MainFindAllUIs(const std::string& uiName)
{
    std::vector<GUI::UIRectTransform*> out;
    if (BehaviourExecutor* executor = BehaviourExecutor::Instance())
    {
        for (IScreenWidget* root : executor->FindScriptUIRoots(uiName))
        {
            // Roots that are null or not a UIRectTransform are left out, so the result can be
            // shorter than the executor's list.
            if (auto* widget = dynamic_cast<GUI::UIRectTransform*>(root))
            {
                out.push_back(widget);
            }
        }
    }
    return out;
}

void LuaSystemAPI_GUI::CopyChildren(const GUI::UIRectTransform& src, GUI::UIRectTransform& clone)
{
    BehaviourExecutor* executor = BehaviourExecutor::Instance();
    for (Base::UIObject* child : src.ChildWidgets())
    {
        // A child with a script id is the root of a sub-screen. It is opened again by name with
        // its first arguments, so the clone gets a script instance of its own.
        if (child->ScriptID() != -1)
        {
            if (executor != nullptr)
            {
                (void)executor->AddScript(executor->GetScriptUIName(child->ScriptID()), &clone, false,
                                          executor->GetScriptInitArguments(child->ScriptID()));
            }
            // Reached without an executor too: the sub-screen is then omitted rather than cloned
            // as a plain widget.
            continue;
        }
        if (const auto* rect = dynamic_cast<const GUI::UIRectTransform*>(child))
        {
            const Base::WidgetValue copy = rect->Clone();
            if (copy.Widget != nullptr)
            {
                // WidgetValue carries a pointer to const, while attaching the fresh copy to the
                // clone has to change it.
                const_cast<Base::UIObject*>(copy.Widget)->SetParent(&clone);
            }
        }
    }
}

void LuaSystemAPI_GUI::Register(lua_State* L)
{
    Register(L, Context{});
}

void LuaSystemAPI_GUI::Register(lua_State* L, Context context)
{
    // The argument kinds pick the message box form: ("Hi", true) is ShowOK, ("Title", "Hi", true)
    // is TitledShowOK, and ("Hi", f, nil) is OkCancel.
    Binding::TableBuilder(L, "GUI", std::move(context))
        .Function<&CallUI>("CallUI")
        .Function<&CallUIAlwaysOnTop>("CallUIAlwaysOnTop")
        .Function<&FindUI>("FindUI")
        .Function<&FindAllUIs>("FindAllUIs")
        .Function<&TitledShowOK, &TitledOkShowCancel, &TitledOkCancel, &ShowOK, &OkShowCancel, &OkCancel>(
            "ShowMessageBox")
        .Function<&ShowWaitingBox>("ShowWaitingBox")
        .Function<&CloseWaitingBox>("CloseWaitingBox")
        .Function<&ShowNotification>("ShowNotification")
        .SetGlobal();
}

void LuaSystemAPI_GUI::Install()
{
    // These calls only register builders for interpreters made later, so Install has to run before
    // the interpreter that needs them is created.
    BehaviourExecutor::InstallScriptAPI();
    LuaSystemManager::AddTypes(&Base::UIObject::RegisterClass);
    LuaSystemManager::AddTypes(&GUI::UIRectTransform::RegisterClass);
    (void)LuaSystemManager::SetLibrary("GUI", [](lua_State* L) { Register(L); });
    LuaSystemAPI_DesignPattern::Install();
    BehaviourExecutor::SetWidgets(&Widgets());
}
} // namespace Brannock::LuaSystem::API
