#pragma once

#include "stage/scene/SceneObject.h"

#include <cstdint>
#include <functional>

namespace Brannock::Game::Renderers
{

// Single mount, soul and wing models for the interface's previews, built from the same templates as the
// attachments but free-standing: the preview places and owns each one. Loaded at once or by routines on
// the role renderer (GameSetting::UseAsyncLoad): the synchronous form always calls back (null for an
// unknown id), the routine form calls back at its end and not at all for an unknown id.
class PreviewModels
{
public:
    using ModelCallback = std::function<void(Stage::SceneObject*)>;

    PreviewModels() = delete;

    // "Mount" at the origin, scaled by the "Default" model scale, with its effects; no rider seat.
    static void LoadMountForPreview(std::int32_t id, ModelCallback onDone);
    // "Soul" at the origin at its template's scale, with its effects.
    static void LoadSoulForPreview(std::int32_t id, ModelCallback onDone);
    // "Wing" placed by the man's "Wing" location and the record's man offsets, at the record's scale.
    static void LoadWingForPreview(std::int32_t id, ModelCallback onDone);
};

} // namespace Brannock::Game::Renderers
