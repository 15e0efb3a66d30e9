#pragma once

#include "stage/scene/Component.h"

namespace Stage
{
class CloneContext;
class FieldReader;
} // namespace Stage

namespace Brannock::Engine::Utilities::Native::UI
{
// Stacks the active direct children of its node upwards by changing only their local y: the last
// child at the bottom (the first with `Reverse`), each sprite by its renderer's height and each
// world-space text by its rectangle's height, with `Space` after every child. Runs at the first frame
// and at every enabling after it.
class VerticalBox : public Stage::Component
{
public:
    float Space = 0.0f;
    bool Reverse = false;

    void Rebuild();

    void Start() override;
    void OnEnable() override;
    // Template settings: "_Space", "_Reverse".
    void Deserialize(const Stage::FieldReader& reader);
    void CloneFrom(const VerticalBox& original, Stage::CloneContext& context);
    static void RegisterType();

private:
    bool m_IsStarted = false;
};
} // namespace Brannock::Engine::Utilities::Native::UI
