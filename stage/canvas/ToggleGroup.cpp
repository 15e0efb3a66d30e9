/*
 * Holds references to its toggles and, when a member reports that it is on, turns the others off.
 * Toggles() filters out dead references, and the other queries and NotifyToggleOn build on it.
 */
#include "stage/canvas/ToggleGroup.h"

#include "stage/canvas/Toggle.h"
#include "stage/scene/FieldReader.h"

#include <algorithm>

namespace Stage
{
std::vector<Toggle*> ToggleGroup::Toggles() const
{
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& ref : m_Toggles)
    {
        if (Toggle* toggle = ref.Get())
        {
            out.push_back(toggle);
        }
    }
    return out;
}

bool ToggleGroup::AnyTogglesOn() const
{
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> out;
    for (Toggle* toggle : Toggles())
    {
        if (toggle->IsOn())
        {
            out.push_back(toggle);
        }
    }
    return out;
}

void ToggleGroup::RegisterToggle(Toggle& toggle)
{
    const Ref<Toggle> ref(&toggle);
    // A toggle can register twice, from SetGroup and again from Awake; it then keeps its first
    // place.
    if (std::find(m_Toggles.begin(), m_Toggles.end(), ref) == m_Toggles.end())
    {
        m_Toggles.push_back(ref);
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle)
{
    const Ref<Toggle> ref(&toggle);
    // Leaving also clears out references whose toggle is gone.
    std::erase_if(m_Toggles, [&ref](const Ref<Toggle>& item) { return item == ref || !IsAlive(item); });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle)
{
    // Toggles() returns a separate list, so a listener that changes the membership does not
    // invalidate this loop.
    for (Toggle* other : Toggles())
    {
        if (other != &toggle && other->IsOn())
        {
            other->SetIsOn(false);
        }
    }
}

void ToggleGroup::Deserialize(const FieldReader& reader)
{
    reader.ReadInto(reader.Bool("allowSwitchOff"), m_AllowSwitchOff);
}

void ToggleGroup::CloneFrom(const ToggleGroup& original, CloneContext& context)
{
    (void)context;
    // Members join again from their own copies.
    m_AllowSwitchOff = original.m_AllowSwitchOff;
}
} // namespace Stage
