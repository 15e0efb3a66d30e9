#pragma once

#include "stage/core/Ref.h"

#include <unordered_map>

namespace Stage
{
// The map from the originals of a copied subtree to their copies. A component's `CloneFrom` passes
// every reference it copies through `Remap`: references into the copied subtree become references to
// the copies, others are kept as they are.
class CloneContext
{
public:
    void Add(const Object& original, Object& copy) { m_Map[&original] = &copy; }
    bool Contains(const Object& original) const { return m_Map.count(&original) != 0; }

    template <class T> Ref<T> Remap(const Ref<T>& ref) const
    {
        T* target = ref.Get();
        if (target == nullptr)
        {
            return ref;
        }
        auto it = m_Map.find(target);
        return it == m_Map.end() ? ref : Ref<T>(static_cast<T*>(it->second));
    }

    template <class T> T* Remap(T* target) const
    {
        if (target == nullptr)
        {
            return nullptr;
        }
        auto it = m_Map.find(target);
        return it == m_Map.end() ? target : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const Object*, Object*> m_Map;
};
} // namespace Stage
