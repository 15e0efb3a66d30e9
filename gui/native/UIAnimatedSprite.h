#pragma once

#include "gui/base/SharedTexts.h"

#include "stage/core/Ref.h"
#include "stage/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace Stage
{
class CloneContext;
class FieldReader;
class Image;
class SpriteRenderer;
} // namespace Stage

namespace Brannock::Engine::Utilities::Native::UI
{
class UISpriteImage;

// Plays a frame animation on the sprite binding of its node: the names of `SpriteNames` (one bundle
// directory, one atlas) in turn, `Duration` seconds for the whole list, looping or stopping at the end.
// The picture shows (alpha 1) while a run plays and hides (alpha 0) when it stops.
class UIAnimatedSprite : public Stage::Component
{
public:
    float Duration = 1.0f;
    float Scale = 1.0f;
    bool PixelPerfect = true;
    std::string BundleDir;
    std::string AtlasName;
    // The frame names; copies share the list (a write replaces it).
    LuaSystem::Base::SharedTexts SpriteNames;
    bool AutoPlay = true;
    bool Loop = true;
    // Raised once when a recorded run stops (by Stop or at the end of a run without Loop); not when
    // disabling the node ends the run.
    std::function<void()> OnStop;

    [[nodiscard]] const std::vector<std::string>& Names() const { return LuaSystem::Base::TextsOf(SpriteNames); }
    void SetSpriteNames(std::vector<std::string> names) { SpriteNames = LuaSystem::Base::ShareTexts(std::move(names)); }

    [[nodiscard]] bool IsPlaying() const { return m_IsPlaying; }
    [[nodiscard]] bool Visible() const;
    void SetVisible(bool value);
    // The alpha of the canvas image on the node, else of its sprite renderer; nothing without either.
    void SetAlpha(float alpha);

    // Starts a new run (nothing on an inactive node).
    void Play();
    // Ends the recorded run, raising OnStop, and hides the picture (nothing on an inactive node).
    void Stop();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Template settings: "_Duration", "_Scale", "_PixelPerfect", "_BundleDir", "_AtlasName", "_SpriteNames" (texts),
    // "_AutoPlay", "_Loop".
    void Deserialize(const Stage::FieldReader& reader);
    void CloneFrom(const UIAnimatedSprite& original, Stage::CloneContext& context);
    static void RegisterType();

private:
    Stage::Routine Frames();

    Stage::Ref<UISpriteImage> m_SpriteImage;
    Stage::Ref<Stage::Image> m_Image;
    Stage::Ref<Stage::SpriteRenderer> m_SpriteRenderer;
    Stage::RoutineHandle m_Run;
    // A run counts as recorded from its Play until its Stop or the disabling, even once it has ended.
    bool m_Recorded = false;
    bool m_IsPlaying = false;
};
} // namespace Brannock::Engine::Utilities::Native::UI
