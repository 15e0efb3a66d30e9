// The chaining lines between world objects and their registry.

#include "render/FXRenderer.h"

#include "data/sound/AudioPlayerBase.h"
#include "foundation/runtime/BKDebug.h"
#include "render/lines/ObjectChainingLine.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/bundle/BundleFormat.h"
#include "stage/scene/Instantiate.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"

#include <algorithm>

namespace Brannock::Game::Renderers
{
namespace
{
// Compares identity, not content. An end whose object is gone gives null and so matches nothing.
bool Is(const Stage::Ref<Stage::SceneObject>& end, const Stage::SceneObject& object)
{
    return end.Get() == &object;
}
} // namespace

// Fills in a new line object and registers it. The registry holds only references, and the line
// takes itself out of it through OnDestroyed.
ObjectChainingLine* FXRenderer::MakeChainingLine(Stage::SceneObject& source, Stage::SceneObject& target,
                                                 Stage::Color color, const std::string& soundName,
                                                 const std::string& sourceBone, const std::string& targetBone,
                                                 std::int32_t durationTicks)
{
    // The template is read with the first line and kept, found or not.
    if (!m_ChainingLineTemplateRead)
    {
        // Set before the load, so a missing template is logged once and not searched for again
        // with each line.
        m_ChainingLineTemplateRead = true;
        m_ChainingLineTemplate = Stage::BuiltinResources::Load<Stage::Prefab>(ChainingLineTemplatePath);
        if (!m_ChainingLineTemplate || m_ChainingLineTemplate->Root() == nullptr)
        {
            Engine::Utilities::BKDebug::LogError("Can not find chaining line template at {0}",
                                                 ChainingLineTemplatePath);
        }
    }
    Stage::SceneObject* templateRoot = m_ChainingLineTemplate ? m_ChainingLineTemplate->Root() : nullptr;
    // Without a template the line still works from a bare object named after the path's last part;
    // the component is then added below.
    Stage::SceneObject& object =
        templateRoot != nullptr
            ? Stage::Instantiate(*templateRoot)
            : Stage::Scene::CreateObject(std::string(Stage::BundleFormat::ShortName(ChainingLineTemplatePath)));
    auto* line = object.GetComponent<ObjectChainingLine>();
    if (line == nullptr)
    {
        line = &object.AddComponent<ObjectChainingLine>();
    }
    line->Source = Stage::Ref<Stage::SceneObject>::From(source);
    line->Target = Stage::Ref<Stage::SceneObject>::From(target);
    line->Color = color;
    line->SourceBone = sourceBone;
    line->TargetBone = targetBone;
    line->SoundName = soundName;
    line->DurationTicks = durationTicks;
    // The callback holds references and no plain pointers, because the renderer may be gone before
    // the line is destroyed.
    const auto self = Stage::Ref<FXRenderer>::From(*this);
    const auto ref = Stage::Ref<ObjectChainingLine>::From(*line);
    line->OnDestroyed = [self, ref]
    {
        if (FXRenderer* fx = self.Get())
        {
            auto& lines = fx->m_ChainingLines;
            lines.erase(std::remove(lines.begin(), lines.end(), ref), lines.end());
        }
    };
    m_ChainingLines.push_back(ref);
    return line;
}

// Builds a new list of the living lines, leaving out those already marked for destruction. The
// destroying methods below loop over this copy, so a line that leaves m_ChainingLines meanwhile
// does not disturb them.
std::vector<ObjectChainingLine*> FXRenderer::ChainingLines() const
{
    std::vector<ObjectChainingLine*> lines;
    for (const auto& ref : m_ChainingLines)
    {
        if (ObjectChainingLine* line = ref.Get(); line != nullptr && !line->IsPendingDestroy())
        {
            lines.push_back(line);
        }
    }
    return lines;
}

// The object may be at either end of a line.
void FXRenderer::DestroyAllChainingLines(const Stage::SceneObject& object)
{
    for (ObjectChainingLine* line : ChainingLines())
    {
        if (Is(line->Source, object) || Is(line->Target, object))
        {
            line->Destroy();
        }
    }
}

// Direction counts: a line from target to source is not touched. Of two equal lines only the one
// made first goes, since the registry keeps the order of creation.
void FXRenderer::DestroyChainingLine(const Stage::SceneObject& source, const Stage::SceneObject& target)
{
    for (ObjectChainingLine* line : ChainingLines())
    {
        if (Is(line->Source, source) && Is(line->Target, target))
        {
            line->Destroy();
            return;
        }
    }
}

// Removes the source's lines whose target is gone or about to go; lines to living targets stay.
void FXRenderer::DestroyChainingLine(const Stage::SceneObject& source)
{
    for (ObjectChainingLine* line : ChainingLines())
    {
        Stage::SceneObject* target = line->Target.Get();
        if (Is(line->Source, source) && (target == nullptr || target->IsPendingDestroy()))
        {
            line->Destroy();
        }
    }
}

} // namespace Brannock::Game::Renderers
