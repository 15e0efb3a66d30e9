// The sample Interface's screens show every widget kind: each layout tag of the parser's table names a
// kind of the registry, and each tag the registry knows is used by at least one sample layout.

#include "foundation/runtime/ClientState.h"
#include "gui/WidgetKinds.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Brannock::LuaSystem::Testing
{
namespace
{
// The layout parser's child tags, with the class each makes.
const std::map<std::string, std::string> TagTable{
    {"Image", "UIImage"},
    {"CachedImage", "UICachedImage"},
    {"RawImage", "UIRawImage"},
    {"AnimatedImage", "UIAnimatedImage"},
    {"CircleImage", "UICircleImage"},
    {"RoundedBorderImage", "UIRoundedBorderImage"},
    {"Mask", "UIMask"},
    {"RectMask", "UIRectMask"},
    {"CircleMask", "UICircleMask"},
    {"RolePreviewer", "UIRolePreviewer"},
    {"RoleHeadPreviewer", "UIRoleHeadPreviewer"},
    {"PetPreviewer", "UIPetPreviewer"},
    {"MountPreviewer", "UIMountPreviewer"},
    {"SoulPreviewer", "UISoulPreviewer"},
    {"WingPreviewer", "UIWingPreviewer"},
    {"Text", "UIText"},
    {"Button", "UIButton"},
    {"Input", "UIInput"},
    {"Toggle", "UIToggle"},
    {"Slider", "UISlider"},
    {"ScrollView", "UIScrollView"},
    {"JoyStick", "UIJoyStick"},
    {"HorizontalLayout", "UIHorizontalLayout"},
    {"VerticalLayout", "UIVerticalLayout"},
    {"GridLayout", "UIGridLayout"},
    {"VerticalListView", "UIVerticalListView"},
    {"Dropdown", "UIDropdown"},
    {"ColorPicker", "UIColorPicker"},
    {"HSVColorPalette", "UIHSVColorPalette"},
    {"RGBColorPalette", "UIRGBColorPalette"},
};

// Every element tag of the layout and its descendants, with the layout's name for each.
void CollectTags(const pugi::xml_node& element, const std::string& layout, std::map<std::string, std::string>& used)
{
    // The element's own tag is left out, so for a whole document the root is not recorded: a root
    // UI holding a Panel that holds an Image gives Panel and Image.
    for (const pugi::xml_node child : element.children())
    {
        // Text between tags is a child node too, with an empty name, and must not enter the map.
        if (child.type() == pugi::node_element)
        {
            // emplace does nothing for a tag already present, so the first layout read with it is
            // kept.
            used.emplace(child.name(), layout);
            CollectTags(child, layout, used);
        }
    }
}

TEST(SampleLayoutTags, EveryTagOfTheTableNamesItsKindAndSomeSampleScreenUsesIt)
{
    // Drops kinds that other tests in this process declared; one left over would be a registry tag
    // the table lacks.
    Engine::Utilities::ClientState::ResetAll();
    std::map<std::string, std::string> used;
    std::vector<std::string> layouts;
    for (const auto& entry : std::filesystem::directory_iterator(GUI_TEST_SAMPLE_SCRIPTS_DIR))
    {
        const std::string file = entry.path().filename().string();
        if (!file.ends_with("_Layout.xml"))
        {
            continue;
        }
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_file(entry.path().c_str());
        // A layout that does not parse ends the test here, as its missing tags would make the
        // later checks misleading.
        ASSERT_TRUE(parsed) << file << ": " << parsed.description();
        layouts.push_back(file);
        CollectTags(document.document_element(), file, used);
    }
    // Without this check an empty directory would show up as every tag being unused.
    ASSERT_FALSE(layouts.empty()) << "no layouts in " << GUI_TEST_SAMPLE_SCRIPTS_DIR;

    for (const auto& [tag, className] : TagTable)
    {
        const GUI::WidgetKindInfo* kind = GUI::WidgetKinds::ForTag(tag);
        // Stops before kind is read, since ForTag gives null for an unknown tag.
        ASSERT_NE(kind, nullptr) << "<" << tag << "> names no widget kind";
        EXPECT_EQ(kind->ClassName, className) << "<" << tag << ">";
    }
    // Equal counts of distinct tags, together with the membership check below, make the registry's
    // tags and the table's the same set.
    const std::vector<std::string> tags = GUI::WidgetKinds::Tags();
    EXPECT_EQ(std::set<std::string>(tags.begin(), tags.end()).size(), TagTable.size())
        << "the registry's tags are the table's";
    // Goes through the registry only: a tag that a sample uses but the registry lacks is not
    // reported.
    for (const std::string& tag : tags)
    {
        EXPECT_TRUE(TagTable.contains(tag)) << "<" << tag << "> is a registry tag the table lacks";
        EXPECT_TRUE(used.contains(tag)) << "<" << tag << "> is used by no sample layout";
    }
    Engine::Utilities::ClientState::ResetAll();
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
