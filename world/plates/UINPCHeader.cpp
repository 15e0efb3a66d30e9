/*
 * Runs the plate of a fixed NPC, whose icon follows a task state. A table of state and sprite
 * pairs is read by Deserialize or copied by CloneFrom, and SetTaskState searches it, so the table
 * has to be filled before a state is set. The icon starts hidden and is hidden again by the state
 * None.
 */
#include "world/plates/UINPCHeader.h"

#include "data/templates/NameColorTypes.h"
#include "gui/native/UISpriteImage.h"
#include "stage/scene/ComponentRegistry.h"
#include "stage/scene/FieldReader.h"

namespace Brannock::Game::Components
{

void UINPCHeader::RegisterType()
{
    Stage::ComponentRegistry::Register<UINPCHeader>("UINPCHeader");
}

void UINPCHeader::CloneFrom(const UINPCHeader& original, Stage::CloneContext& context)
{
    UIHeader::CloneFrom(original, context);
    // The sprite table is copied, but the current task state is not: it belongs to the single NPC
    // and is set through SetTaskState.
    m_TaskStateSprites = original.m_TaskStateSprites;
}

void UINPCHeader::Deserialize(const Stage::FieldReader& reader)
{
    UIHeader::Deserialize(reader);
    for (std::size_t i = 0; i < reader.ListSize("_TaskStateSprites"); ++i)
    {
        const auto item = reader.ListItem("_TaskStateSprites", i);
        // Entries are appended in list order. A missing State reads as 0, which is None, and
        // SetTaskState returns before the search for that state, so such an entry is never used.
        m_TaskStateSprites.push_back(
            {static_cast<NPCTaskState>(item->Int("State").value_or(0)), item->Text("Sprite").value_or("")});
    }
}

void UINPCHeader::OnCreate()
{
    Show("UIText_Title", false);
    SetLabelColorByKey("UIText_Name", Engine::Managers::NameColorTypes::NPCName);
    SetLabelColorByKey("UIText_Title", Engine::Managers::NameColorTypes::NPCTitle);
    Show(TaskStateIcon, false);
}

void UINPCHeader::SetTaskState(NPCTaskState state)
{
    m_TaskState = state;
    if (state == NPCTaskState::None)
    {
        Show(TaskStateIcon, false);
        return;
    }
    Show(TaskStateIcon, true);
    // The first entry with the state wins. With entries for AssignTask (1) and ReturnTask (2), a
    // state of 2 passes over the first, loads the second one's sprite and stops.
    for (const TaskStateSprite& entry : m_TaskStateSprites)
    {
        if (entry.State == state)
        {
            if (auto* image = ElementAs<Engine::Utilities::Native::UI::UISpriteImage>(TaskStateIcon))
            {
                // The name must be set before Load, which is what brings the new sprite in.
                image->SetSpriteName(entry.Sprite);
                image->Load();
            }
            break;
        }
    }
    RebuildLayout();
}

// Asks the image itself rather than the table, and gives an empty string when the plate has no
// such image.
std::string UINPCHeader::TaskSprite() const
{
    const auto* image = ElementAs<Engine::Utilities::Native::UI::UISpriteImage>(TaskStateIcon);
    return image == nullptr ? std::string() : image->SpriteName();
}

} // namespace Brannock::Game::Components
