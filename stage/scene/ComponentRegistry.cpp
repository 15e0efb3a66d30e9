/*
 * Maps type names to component type records in one process-wide table and builds components from
 * them. Create finds the record by name and calls its AddTo, while Deserialize uses the record the
 * component already carries. The mutex covers table access alone, so component code runs without
 * it.
 */
#include "stage/scene/ComponentRegistry.h"

#include "stage/core/Console.h"
#include "stage/scene/FieldReader.h"

#include <fmt/format.h>
#include <mutex>

namespace Stage
{
namespace
{
std::mutex s_RegistryMutex;

std::map<std::string, const ComponentTypeInfo*, std::less<>>& Table()
{
    // Built on first use, so registration also works during static initialisation. The transparent
    // comparator lets Find search by string_view without making a string.
    static std::map<std::string, const ComponentTypeInfo*, std::less<>> s_Table;
    return s_Table;
}
} // namespace

void ComponentRegistry::Add(std::string typeName, const ComponentTypeInfo& info)
{
    std::lock_guard lock(s_RegistryMutex);
    // Keeps only the address, so the record must outlive the table. Registering a name again
    // replaces its record.
    Table()[std::move(typeName)] = &info;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view typeName)
{
    std::lock_guard lock(s_RegistryMutex);
    auto it = Table().find(typeName);
    return it == Table().end() ? nullptr : it->second;
}

Component* ComponentRegistry::Create(SceneObject& object, std::string_view typeName)
{
    const ComponentTypeInfo* info = Find(typeName);
    if (info == nullptr || info->AddTo == nullptr)
    {
        Console::LogError(fmt::format("Unknown component type \"{}\" on {}", typeName, object.Path()));
        return nullptr;
    }
    return &info->AddTo(object);
}

bool ComponentRegistry::Deserialize(Component& component, const FieldReader& reader)
{
    const ComponentTypeInfo& info = component.TypeInfo();
    if (info.Deserialize == nullptr)
    {
        return false;
    }
    try
    {
        info.Deserialize(component, reader);
        return true;
    }
    catch (...)
    {
        // Fields read before the exception keep their new values.
        Console::LogException(std::current_exception(),
                              fmt::format("Deserialize of {} on {}", info.Name, component.GetSceneObject().Path()));
        return false;
    }
}

std::vector<std::string> ComponentRegistry::Names()
{
    std::lock_guard lock(s_RegistryMutex);
    std::vector<std::string> names;
    for (const auto& [name, info] : Table())
    {
        names.push_back(name);
    }
    return names;
}
} // namespace Stage
