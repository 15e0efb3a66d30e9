/*
 * Turns arbitrary bytes into checks on the script layer's three readers: Lua table text, JSON and
 * XML. Each entry reads the input, accepts a refusal only in the expected form, and otherwise
 * writes the value out and reads it back. The Lua states are static and shared by all runs of an
 * entry, so each run clears the stack before it starts and on its way out. MadeSeeds supplies
 * inputs around the nesting limits.
 */
#include "script/tests/fuzz/FuzzEntries.h"

#include "script/LuaExtensions.h"
#include "script/api/LuaAssetBundle.h"
#include "script/api/LuaSystemAPI_System.h"
#include "script/api/LuaXElement.h"
#include "script/detail/LuaJson.h"
#include "script/detail/TableText.h"
#include "script/lua/LuaBinding.h"
#include "script/lua/LuaState.h"
#include "testsupport/stage/BundleBuilder.h"

#include <pugixml.hpp>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Brannock::LuaSystem::Fuzz
{
using Stage::Testing::Fuzz::Check;
using Stage::Testing::Fuzz::FuzzWorld;
using Stage::Testing::Fuzz::Repeated;
using Stage::Testing::Fuzz::Seeds;

// Any text: the reader either refuses it or builds a table; the packet-form text of that table is
// refused only for values it cannot carry, and otherwise reads back.
int FromLuaString(const std::uint8_t* data, std::size_t size)
{
    // Built once and reused by later inputs; clearing the stack keeps values of one input from
    // reaching the checks of the next.
    static Binding::LuaState s_Lua;
    lua_settop(s_Lua, 0);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string message;
    if (!LuaExtensions::FromLuaString(s_Lua, text, message))
    {
        Check(!message.empty(), "a refused text has a message", std::string(text));
        Check(lua_gettop(s_Lua) == 0, "a refused text leaves nothing on the stack", std::string(text));
        return 0;
    }
    Check(lua_type(s_Lua, -1) == LUA_TTABLE, "a read text gives a table", std::string(text));
    (void)LuaExtensions::WriteLuaString(s_Lua, -1, true);
    std::string written;
    try
    {
        written = LuaExtensions::WriteLuaString(s_Lua, -1, false);
    }
    catch (const detail::TableTextError&)
    {
        // The table is still on the stack when the writer throws. A value the packet form cannot
        // carry is an accepted outcome, not a failed check.
        lua_settop(s_Lua, 0);
        return 0;
    }
    // The original table is dropped, so the second read works from the written text alone.
    lua_settop(s_Lua, 0);
    Check(LuaExtensions::FromLuaString(s_Lua, written, message), "the packet form reads back",
          written + "\n" + message);
    lua_settop(s_Lua, 0);
    return 0;
}

namespace
{
// Calls json.<function>(value at `index`); the result (or the error text) is left on top.
bool CallJson(lua_State* L, const char* function, int index)
{
    // The pushes below shift relative indices. With one value on the stack, -1 becomes 1; left as
    // -1 it would name the function by the time the value is copied.
    index = lua_absindex(L, index);
    lua_getglobal(L, "json");
    lua_getfield(L, -1, function);
    // Drops the json table from under the function, so exactly one new value remains after the
    // call, be it result or error message.
    lua_remove(L, -2);
    lua_pushvalue(L, index);
    return lua_pcall(L, 1, 1, 0) == LUA_OK;
}
} // namespace

// Any text: parse refuses it with an error or gives a value; a value that serializes gives a text that
// parses again and serializes to the same text.
int LuaJson(const std::uint8_t* data, std::size_t size)
{
    static Binding::LuaState s_Lua;
    // The initializer of the static runs once, so the module is installed on the first input only.
    static const bool s_Module = []
    {
        detail::PushJsonModule(s_Lua);
        lua_setglobal(s_Lua, "json");
        return true;
    }();
    (void)s_Module;
    lua_settop(s_Lua, 0);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    lua_pushlstring(s_Lua, text.data(), text.size());
    if (!CallJson(s_Lua, "parse", 1))
    {
        Check(lua_isstring(s_Lua, -1), "a refused text gives an error message", std::string(text));
        lua_settop(s_Lua, 0);
        return 0;
    }
    // A parsed value that cannot be serialized is accepted; the stricter checks start once a first
    // text exists.
    if (!CallJson(s_Lua, "serialize", -1))
    {
        lua_settop(s_Lua, 0);
        return 0;
    }
    const std::string first = lua_tostring(s_Lua, -1);
    Check(CallJson(s_Lua, "parse", -1), "a serialized value parses", first);
    Check(CallJson(s_Lua, "serialize", -1), "a parsed serialized value serializes", first);
    const std::string second = lua_tostring(s_Lua, -1);
    // The two outputs are compared with each other and not with the input, whose spacing or number
    // style need not survive the first pass.
    Check(first == second, "serializing is stable", first + "\n" + second);
    lua_settop(s_Lua, 0);
    return 0;
}

namespace
{
using API::LuaXElement;

// Returns the node itself when it is an element, otherwise the next sibling that is one, or an
// empty node at the end of the row.
pugi::xml_node FirstElement(pugi::xml_node node)
{
    while (node && node.type() != pugi::node_element)
    {
        node = node.next_sibling();
    }
    return node;
}

// How deep elements nest under `root` (itself 1), measured with a loop.
int DepthOf(const pugi::xml_node& root)
{
    // Walks without recursion, so an input nested far beyond the limit does not use up the call
    // stack. For <a><b/><c><d/></c></a> the depth goes 1, 2 at b, 2 at c, 3 at d, and the climb
    // back to a returns 3.
    int depth = 1;
    int deepest = 1;
    pugi::xml_node node = root;
    for (;;)
    {
        if (const pugi::xml_node child = FirstElement(node.first_child()))
        {
            node = child;
            deepest = std::max(deepest, ++depth);
            continue;
        }
        for (;;)
        {
            // Tested before looking for a sibling, so other elements beside the root never count.
            if (node == root)
            {
                return deepest;
            }
            if (const pugi::xml_node next = FirstElement(node.next_sibling()))
            {
                node = next;
                break;
            }
            node = node.parent();
            --depth;
        }
    }
}

// The element's wrapped subtree walked through the scripts' members: (element count, text length).
std::pair<std::size_t, std::size_t> Walk(const std::shared_ptr<LuaXElement>& root)
{
    std::size_t elements = 0;
    std::size_t text = 0;
    // A list of pending elements replaces recursion. For <a>x<b>yz</b></a> the result is 2
    // elements and 3 bytes of text.
    std::vector<std::shared_ptr<LuaXElement>> pending{root};
    while (!pending.empty())
    {
        const auto element = std::move(pending.back());
        pending.pop_back();
        ++elements;
        for (const auto& attribute : element->Attributes(std::nullopt))
        {
            // Asks only that the name finds something, since with repeated names the lookup may
            // return another attribute than the listed one.
            Check(element->Attribute(attribute->Name()) != nullptr, "a listed attribute is found by its name");
        }
        for (const auto& child : element->Elements(std::nullopt))
        {
            Check(element->Element(child->Name()) != nullptr, "a listed element is found by its name");
            pending.push_back(child);
        }
        // Only text directly inside this element is added; deeper text is counted when its own
        // element is taken from the list.
        for (const pugi::xml_node& child : pugi::xml_node(element->SystemXElement()).children())
        {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            {
                text += std::string_view(child.value()).size();
            }
        }
    }
    return {elements, text};
}

std::string LibraryPrint(const pugi::xml_node& element)
{
    std::ostringstream out;
    element.print(out, "  ", pugi::format_indent);
    std::string text = out.str();
    // The library ends its output with a line break, which is cut so the text can be compared with
    // ToString.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    {
        text.pop_back();
    }
    return text;
}

// What a read gave: nothing, a refusal for depth, or an element.
struct Read
{
    // When this is false and Element is null, the text was unreadable for some reason other than
    // its depth.
    bool TooDeep = false;
    std::shared_ptr<LuaXElement> Element;
};

// Makes the depth refusal a value that can be compared; other exceptions pass through.
template <class F> Read Reading(F&& read)
{
    try
    {
        return {false, read()};
    }
    catch (const API::XmlTooDeepError&)
    {
        return {true, nullptr};
    }
}

// One state serves all script runs, with the classes and the System table registered on first use.
lua_State* ScriptState()
{
    static Binding::LuaState s_Lua;
    static const bool s_Registered = []
    {
        API::LuaXAttribute::RegisterClass(s_Lua);
        API::LuaXElement::RegisterClass(s_Lua);
        API::LuaAssetBundle::RegisterClass(s_Lua);
        API::LuaSystemAPI_System::Register(s_Lua);
        return true;
    }();
    (void)s_Registered;
    return s_Lua;
}

// Runs `chunk` with the text as `...`; the chunk's one result as a text ("" for none or an error's own
// text, which `ok` tells apart).
std::string RunScript(std::string_view chunk, std::string_view text, bool& ok)
{
    lua_State* L = ScriptState();
    lua_settop(L, 0);
    Check(luaL_loadbuffer(L, chunk.data(), chunk.size(), "=fuzz") == LUA_OK, "the fuzz chunk compiles");
    lua_pushlstring(L, text.data(), text.size());
    ok = lua_pcall(L, 1, 1, 0) == LUA_OK;
    std::size_t length = 0;
    const char* result = lua_tolstring(L, -1, &length);
    // Copied before the stack is cleared, because the characters belong to Lua. The explicit
    // length keeps zero bytes, and a nil result becomes an empty text.
    std::string out = result == nullptr ? std::string() : std::string(result, length);
    lua_settop(L, 0);
    return out;
}
} // namespace

// Any text as a script's XML: System.ParseXML, LuaXElement.Parse and a Config bundle's ReadXML agree; a
// document nested deeper than the limit is refused by all of them, and only such a one; what is read
// shows every element and text through the scripts' members, prints within a small multiple of the
// input's length (as the library prints within the indented levels) and reads back to the same shape.
int XmlElement(const std::uint8_t* data, std::size_t size)
{
    const auto input = FuzzWorld::Instance().Input();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    pugi::xml_document reference;
    const bool parses = reference.load_buffer(data, size) && reference.document_element();
    // The library accepts several elements side by side at the top level, so roots are counted
    // here to tell those documents apart.
    int roots = 0;
    for (const pugi::xml_node& child : reference.children())
    {
        roots += child.type() == pugi::node_element ? 1 : 0;
    }
    const int depth = parses ? DepthOf(reference.document_element()) : 0;

    const Read parsed = Reading([&] { return LuaXElement::Parse(text); });
    // Parse reports depth only for a single root. With two roots it gives neither an element nor a
    // depth refusal, however deep they are.
    Check(parsed.TooDeep == (parses && roots == 1 && depth > LuaXElement::MaxDepth),
          "Parse refuses exactly the documents past the depth limit", text);
    Check((parsed.Element != nullptr) == (parses && roots == 1 && depth <= LuaXElement::MaxDepth),
          "Parse reads every single-rooted document within the limit", text);

    auto bundle = Stage::Testing::BundleBuilder("config").Text("Config/LuaShared/Input.xml", text).Load();
    const API::LuaAssetBundle config(bundle, "Config/LuaShared");
    const Read fromBundle = Reading([&] { return config.ReadXML("Input"); });
    // There is no condition on the number of roots here: ReadXML refuses by the depth of the first
    // root element, even where Parse would give nothing.
    Check(fromBundle.TooDeep == (parses && depth > LuaXElement::MaxDepth), "ReadXML refuses past the limit", text);
    const auto readText = config.ReadText("input");
    // The entry is stored as Input.xml and asked for in lower case. Getting nothing back is
    // accepted only for an empty text.
    Check(readText ? *readText == text : text.empty(), "ReadText gives the text as stored", text);

    bool ok = false;
    const std::string scripted =
        RunScript("local e = System.ParseXML(...) return e and e:ToString() or 'nil'", text, ok);
    // Unreadable text is no script error: the chunk then returns 'nil' and ok stays true. Only the
    // depth refusal makes the call fail.
    Check(ok != parsed.TooDeep, "the script's ParseXML fails exactly when Parse refuses", scripted);
    if (parsed.TooDeep)
    {
        // The number is written out here, so a message naming another limit fails this check.
        Check(scripted.find("more than 256 deep") != std::string::npos, "the refusal names the limit", scripted);
    }
    if (parsed.Element == nullptr)
    {
        return 0;
    }

    const std::string printed = parsed.Element->ToString();
    Check(!ok || scripted == printed, "the script's element prints as the C++ one", text);
    Check(fromBundle.Element == nullptr || fromBundle.Element->ToString() == printed, "ReadXML reads as Parse", text);
    // An 11-byte input such as <a><b/></a> may print to at most 240 bytes. The constant leaves
    // room for tiny inputs; the factor catches indentation that grows with depth times width.
    Check(printed.size() <= 16 * size + 64, "the print stays within a small multiple of the input",
          std::to_string(printed.size()) + " from " + std::to_string(size));
    // The root has no indent, so a document of depth n uses n - 1 levels; hence the + 1. Deeper
    // prints may differ from the library's.
    if (depth <= LuaXElement::MaxIndentDepth + 1)
    {
        Check(printed == LibraryPrint(reference.document_element()), "a shallow print is the library's own", printed);
    }

    const auto [elements, textLength] = Walk(parsed.Element);
    Check(parsed.Element->Value().size() == textLength, "Value holds every descendant's text", text);
    const auto again = LuaXElement::Parse(printed);
    Check(again != nullptr, "the print reads back", printed);
    // Only the number of elements is compared after the second read, not the length of their text.
    Check(Walk(again).first == elements, "the print keeps every element", printed);
    return 0;
}

// Builds inputs by nesting, one level on either side of a limit, where random text would hardly
// ever land. A name that matches no target gives an empty list.
Seeds MadeSeeds(std::string_view target)
{
    const auto text = [](std::string name, const std::string& content) {
        return Stage::Testing::Fuzz::Seed{std::move(name), Stage::Testing::Fuzz::Bytes(content)};
    };
    // Two levels of <e> around t give <e><e>t</e></e>. The inner text adds a level of its own only
    // if it holds an element or table.
    const auto nested =
        [](std::size_t levels, std::string_view open, std::string_view close, std::string_view inner = {})
    { return Repeated(open, levels) + std::string(inner) + Repeated(close, levels); };
    const auto limit = static_cast<std::size_t>(LuaXElement::MaxDepth);
    const auto tables = static_cast<std::size_t>(detail::MaxTableDepth);
    if (target == "xml_element")
    {
        // In deep_and_wide the 64 w elements form the last level, so limit - 1 outer levels reach
        // the limit exactly. In past_indent, f and g lie one level below the innermost e.
        return {
            text("at_limit", nested(limit, "<e a='1'>", "</e>", "t")),
            text("past_limit", nested(limit + 1, "<e>", "</e>")),
            text("past_indent", nested(LuaXElement::MaxIndentDepth + 4, "<e>x", "</e>", "<f/><g/>")),
            text("deep_and_wide", nested(limit - 1, "<e>", "</e>", Repeated("<w k='&amp;'/>", 64))),
        };
    }
    if (target == "from_lua_string")
    {
        // keyed_at_limit uses one level fewer, because the innermost {1} is a table and makes up
        // the difference.
        return {text("at_limit", nested(tables, "{", "}")), text("past_limit", nested(tables + 1, "{", "}")),
                text("keyed_at_limit", nested(tables - 1, "{a=", "}", "{1}"))};
    }
    if (target == "lua_json")
    {
        // The innermost value here is a plain number, which adds no level, so the objects
        // themselves number exactly the limit.
        return {text("at_limit", nested(tables, "[", "]")), text("past_limit", nested(tables + 1, "[", "]")),
                text("objects_at_limit", nested(tables, "{\"k\":", "}", "1"))};
    }
    return {};
}

} // namespace Brannock::LuaSystem::Fuzz
