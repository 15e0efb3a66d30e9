#include "gui/tests/fuzz/FuzzEntries.h"

#include "foundation/runtime/BKDebug.h"
#include "gui/UIRectTransform.h"
#include "gui/api/LuaSystemAPI_GUI.h"
#include "gui/base/WidgetValue.h"
#include "gui/layout/LayoutValues.h"
#include "script/LuaSystemManager.h"
#include "stage/canvas/Canvas.h"
#include "stage/scene/Scene.h"
#include "testsupport/stage/BundleBuilder.h"

#include <pugixml.hpp>

#include <memory>
#include <string>

namespace Brannock::LuaSystem::GUI::Fuzz
{
namespace
{

using Stage::Testing::Fuzz::Check;

// The script host with the widget toolkit and one sub-screen, a canvas and a 200 x 100 parent widget: made
// once, kept for the process.
struct LayoutHost
{
    LayoutHost()
    {
        (void)Stage::Testing::Fuzz::FuzzWorld::Instance();
        Engine::Utilities::BKDebug::SetWriteToFile(false);
        API::LuaSystemAPI_GUI::Install();
        Stage::SceneObject& canvas = Stage::Scene::CreateObject("Canvas");
        canvas.AddComponent<Stage::Canvas>();
        Stage::Testing::BundleBuilder bundle("Interface");
        bundle.Text("Scripts/Global.lua", "");
        bundle.Text("Scripts/Sub.lua", "function Sub:Initialize(...) self.args = {...} end");
        bundle.Text("Scripts/Sub_Layout.xml", "<UI><UI Name='Inner'/></UI>");
        LuaSystemManager::LoadFromAssetBundle(bundle.Load());
        Parent = Base::UIObject::New<UIRectTransform>();
        Parent->SetSize(Math::Vector2(200, 100));
    }

    // A fresh script container for each input (it keeps the named widgets parsed into it).
    static Binding::LuaRef NewTable()
    {
        lua_State* L = LuaSystemManager::LuaEnv();
        lua_newtable(L);
        Binding::LuaRef table = Binding::LuaRef::FromStack(L, -1);
        lua_pop(L, 1);
        return table;
    }

    std::shared_ptr<UIRectTransform> Parent;
};

// Runs a value form; a refusal is a LayoutParseError, anything else escapes to the fuzzer.
template <class Form> void Try(Form form)
{
    try
    {
        form();
    }
    catch (const LayoutParseError&)
    {
    }
}

} // namespace

int Layout(const std::uint8_t* data, std::size_t size)
{
    static LayoutHost s_Host;
    const auto input = Stage::Testing::Fuzz::FuzzWorld::Instance().Input();
    pugi::xml_document document;
    if (!document.load_buffer(data, size))
    {
        return 0;
    }
    auto widget = Base::UIObject::New<UIRectTransform>();
    widget->SetParent(s_Host.Parent.get());
    widget->SetRootScriptID(-1);
    try
    {
        widget->Parse(document.document_element(), LayoutHost::NewTable());
        const Base::WidgetValue copy = widget->Clone();
        Check(copy.Widget != nullptr, "a parsed widget clones");
        Base::UIObject::Find(copy.Widget->ID())->Destroy();
    }
    catch (const std::exception& error)
    {
        Check(error.what()[0] != '\0', "a refused layout says why");
    }
    widget->Destroy();
    // Destroyed scene objects go at the end of a frame.
    Stage::Testing::Fuzz::FuzzWorld::Instance().GetWorld().Step(1.0 / 60.0);
    Base::UIObject::CollectDestroyed();
    Check(Base::UIObject::InstanceCount() == 1, "a destroyed layout leaves only the parent widget");
    return 0;
}

int LayoutValueForms(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = Stage::Testing::Fuzz::Text(data, size);
    Try([text] { (void)LayoutValues::ReadBool(text); });
    Try(
        [text]
        {
            const int value = LayoutValues::ReadInt(text);
            Check(LayoutValues::ReadInt(std::to_string(value)) == value, "an integer reads back", text);
        });
    Try([text] { (void)LayoutValues::ReadFloat(text); });
    Try([text] { (void)LayoutValues::ReadVector2(text); });
    Try([text] { (void)LayoutValues::ReadVector3(text); });
    Try([text] { (void)LayoutValues::ComponentArguments(text); });
    Try([text] { (void)LayoutValues::AnimationArguments(text); });
    double value = 0;
    (void)LayoutValues::TryReadDouble(text, value);
    return 0;
}

// Layouts at and one past the nesting limit (a root and MaxLayoutDepth levels under it), too large to
// commit readably.
Stage::Testing::Fuzz::Seeds MadeSeeds(std::string_view target)
{
    using Stage::Testing::Fuzz::Bytes;
    using Stage::Testing::Fuzz::Repeated;
    if (target != "layout")
    {
        return {};
    }
    const auto levels = static_cast<std::size_t>(UIRectTransform::MaxLayoutDepth) + 1;
    const auto chain = [](std::size_t count, std::string_view open, std::string_view close)
    { return Bytes(Repeated(open, count) + Repeated(close, count)); };
    return {
        {"at_limit", chain(levels, "<UI>", "</UI>")},
        {"past_limit", chain(levels + 1, "<UI>", "</UI>")},
        {"widgets_at_limit", chain(levels, "<RectTransform Name='r'>", "</RectTransform>")},
    };
}

} // namespace Brannock::LuaSystem::GUI::Fuzz
