#pragma once

#include "stage/core/Ref.h"
#include "stage/math/Color.h"
#include "stage/math/Vector3.h"
#include "stage/render/Texture.h"
#include "stage/routine/Routine.h"
#include "stage/scene/Component.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Stage
{
class LineRenderer;
class FieldReader;
class CloneContext;
} // namespace Stage

namespace Brannock::Game::Components
{
class AudioPlayerBase;
}

namespace Brannock::Game::Renderers
{

// The textures, widths and child colour a line template sets, and the two line renderers (the object's
// and its first child's) they go to.
struct ChainingLineLook
{
    // The material property names the line carries.
    // NOLINTBEGIN(readability-identifier-naming)
    Stage::AssetPtr<Stage::Texture> _Texture;
    Stage::AssetPtr<Stage::Texture> _ChildTexture;
    float _Scale = 1.0f;
    float _ChildScale = 1.0f;
    Stage::Color _ChildColor = Stage::Color::White();
    // NOLINTEND(readability-identifier-naming)

    void Read(const Stage::FieldReader& reader);
};

// A beam between two world objects: it follows a bone of each end every frame, may loop a sound for as
// long as it lives, may die after DurationTicks ms, and dies within a frame of either end going. Made
// by FXRenderer::MakeChainingLine from its template.
class ObjectChainingLine : public Stage::Component
{
public:
    static constexpr Stage::FrameHooks WantedHooks = Stage::FrameHooks::Update;

    ChainingLineLook Look;
    Stage::Ref<Stage::SceneObject> Source;
    Stage::Ref<Stage::SceneObject> Target;
    std::string SourceBone;
    std::string TargetBone;
    Stage::Color Color = Stage::Color::White();
    std::string SoundName;
    // Life in ms; 0 or less: until removed.
    std::int32_t DurationTicks = 0;
    std::function<void()> OnDestroyed;
    std::any Tag;

    // The bone of that name on the end: its view's bone table, else the first object of that name at or
    // beneath it (inactive ones included); null for no root.
    [[nodiscard]] static Stage::SceneObject* FindBone(Stage::SceneObject* root, std::string_view boneName);
    // Destroys the line's scene object.
    void Destroy();
    // The sound playing while the line lives, if any.
    [[nodiscard]] Components::AudioPlayerBase* SoundPlayer() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Deserialize(const Stage::FieldReader& reader) { Look.Read(reader); }
    void CloneFrom(const ObjectChainingLine& original, Stage::CloneContext& context);

private:
    Stage::Routine Life(float seconds);
    void Follow();

    Stage::Ref<Stage::LineRenderer> m_LineRenderer;
    Stage::Ref<Stage::LineRenderer> m_ChildLineRenderer;
    Stage::Ref<Components::AudioPlayerBase> m_AudioPlayer;
    bool m_Started = false;
};

// The same beam between two fixed points, refreshed every 0.1 s; every value comes from its template or
// scene.
class ChainingLine : public Stage::Component
{
public:
    ChainingLineLook Look;
    Stage::Vector3 FromPos;
    Stage::Vector3 ToPos;
    Stage::Color Color = Stage::Color::White();
    std::string SoundName;
    std::int32_t DurationTicks = 0;
    std::function<void()> OnDestroyed;
    std::any Tag;

    void Destroy();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Deserialize(const Stage::FieldReader& reader);
    void CloneFrom(const ChainingLine& original, Stage::CloneContext& context);

private:
    Stage::Routine Refresh();
    Stage::Routine Life(float seconds);

    Stage::Ref<Stage::LineRenderer> m_LineRenderer;
    Stage::Ref<Stage::LineRenderer> m_ChildLineRenderer;
    Stage::Ref<Components::AudioPlayerBase> m_AudioPlayer;
};

} // namespace Brannock::Game::Renderers
