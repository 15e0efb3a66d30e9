#pragma once

#include "stage/scene/Component.h"

#include <memory>

namespace Brannock::Game::Objects
{
class GTrap;
}

namespace Brannock::Game::Components
{

// The view of a trap: on its first frame it shows the first fly effect of the trap's skill as its model
// "Model", turned -180 degrees about the world x axis and scaled by the effect template's ScaleP.
class Trap : public Stage::Component
{
public:
    static constexpr const char* ModelName = "Model";

    void SetReferenceObject(const std::weak_ptr<Objects::GTrap>& trap) { m_ReferenceObject = trap; }
    [[nodiscard]] std::shared_ptr<Objects::GTrap> ReferenceObject() const { return m_ReferenceObject.lock(); }

    void LoadModel();

    void Start() override { LoadModel(); }

private:
    std::weak_ptr<Objects::GTrap> m_ReferenceObject;
};

} // namespace Brannock::Game::Components
