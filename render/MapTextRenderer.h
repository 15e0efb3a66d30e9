#pragma once

#include "foundation/runtime/ObjectPool.h"
#include "stage/core/Ref.h"
#include "stage/math/Vector3.h"
#include "stage/render/TextLabel3D.h"
#include "stage/routine/Routine.h"
#include "stage/scene/Component.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Brannock::Game::Renderers
{

// Floating combat texts: a label of the text's style rises from an object in a straight line for 1 s
// and goes back to its style's pool. The styles' label templates are set in the start scene. A
// start-scene singleton.
class MapTextRenderer : public Stage::Component
{
public:
    struct TextPool
    {
        std::string Name;
        // The object carrying the style's text label.
        Stage::Ref<Stage::SceneObject> Model;
    };

    static constexpr float FlyDuration = 1.0f;

    [[nodiscard]] static MapTextRenderer* Instance() { return s_Instance; }

    void MakeSkillNameText(const std::string& text, const Stage::SceneObject& object);
    void MakeDamageDealtText(const std::string& text, const Stage::SceneObject& object);
    void MakeCritDamageDealtText(const std::string& text, const Stage::SceneObject& object);
    void MakePetDamageDealtText(const std::string& text, const Stage::SceneObject& object);
    void MakePetCritDamageDealtText(const std::string& text, const Stage::SceneObject& object);
    void MakeDamageTakenText(const std::string& text, const Stage::SceneObject& object);
    void MakeCritDamageTakenText(const std::string& text, const Stage::SceneObject& object);
    void MakeMissText(const std::string& text, const Stage::SceneObject& object);
    void MakeStrikeThroughDamageDealtText(const std::string& text, const Stage::SceneObject& object);
    void MakeStrikeThroughDamageTakenText(const std::string& text, const Stage::SceneObject& object);
    void MakeMPHealText(const std::string& text, const Stage::SceneObject& object);
    void MakeHPHealText(const std::string& text, const Stage::SceneObject& object);

    // A label of the style, named after it and active; null (and one logged error) for a style without
    // a pool.
    Stage::TextLabel3D* TakeFromPool(std::string_view styleName);
    // Back to the pool its object's name names.
    void ReturnToPool(Stage::TextLabel3D& label);
    Stage::Routine DoFly(Stage::Ref<Stage::TextLabel3D> label, Stage::Vector3 from, Stage::Vector3 to, float duration);
    // Recalls every label in flight (a map change).
    void CollectGarbages();

    // The styles' templates (the start scene sets them before the component wakes).
    void SetPoolModels(std::vector<TextPool> models) { m_PoolModels = std::move(models); }
    [[nodiscard]] std::size_t FlyingCount() const { return m_FlyingTexts.size(); }
    [[nodiscard]] const Engine::Utilities::ObjectPool* Pool(std::string_view styleName) const;

    void Awake() override;
    void OnDestroy() override;
    // Field "poolModels": a list of {name, model (a text label)}.
    void Deserialize(const Stage::FieldReader& reader);
    void CloneFrom(const MapTextRenderer& original, Stage::CloneContext& context);

private:
    void Make(std::string_view styleName, const std::string& text, const Stage::SceneObject& object,
              Stage::Vector3 startOffset, Stage::Vector3 travel);

    static inline MapTextRenderer* s_Instance = nullptr;

    std::vector<TextPool> m_PoolModels;
    std::map<std::string, Engine::Utilities::ObjectPool, std::less<>> m_Pools;
    std::vector<Stage::Ref<Stage::TextLabel3D>> m_FlyingTexts;
};

} // namespace Brannock::Game::Renderers
