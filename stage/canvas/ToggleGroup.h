#pragma once

#include "stage/scene/Component.h"

#include <vector>

namespace Stage
{
class Toggle;
class FieldReader;

// Radio behaviour for its toggles: turning one on turns the others off; without `AllowSwitchOff` the
// one that is on cannot be turned off.
class ToggleGroup : public Component
{
public:
    bool AllowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool value) { m_AllowSwitchOff = value; }
    bool AnyTogglesOn() const;
    // The live toggles of the group that are on, in joining order.
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> Toggles() const;

    // Called by toggles.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle);

    void Deserialize(const FieldReader& reader);
    void CloneFrom(const ToggleGroup& original, CloneContext& context);

private:
    bool m_AllowSwitchOff = false;
    std::vector<Ref<Toggle>> m_Toggles;
};
} // namespace Stage
