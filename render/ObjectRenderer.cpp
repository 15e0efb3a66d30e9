/*
 * Holds one parameter record per model name in the client state, filled by ReadData and read by
 * the getters. The four value getters go through EntryOrDefault and so have an answer even for an
 * empty table, whereas GetModelParameter reports a missing model as null. Records are replaced as
 * a whole on each read, so a pointer from GetModelParameter must not be kept across one.
 */
#include "render/ObjectRenderer.h"

#include "data/templates/TemplateReader.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "render/detail/ModelDocuments.h"

#include <pugixml.hpp>

#include <map>

namespace Brannock::Game::Renderers
{
namespace
{

using Engine::Utilities::TemplateReader;

struct ModelParameterStore
{
    std::map<std::string, ObjectRenderer::ModelParameterData, std::less<>> ModelParameters;
};

std::map<std::string, ObjectRenderer::ModelParameterData, std::less<>>& Table()
{
    return Engine::Utilities::ClientState::Store<ModelParameterStore>().ModelParameters;
}

// The model's entry, else "Default", else the built-in defaults.
const ObjectRenderer::ModelParameterData& EntryOrDefault(std::string_view modelName)
{
    // Static because the function returns a reference, which has to outlive the call.
    static const ObjectRenderer::ModelParameterData s_BuiltIn{};
    const auto& table = Table();
    auto found = table.find(modelName);
    if (found == table.end())
    {
        // The fallback replaces the whole record: a model with its own entry never takes single
        // fields from the default one.
        found = table.find(ObjectRenderer::DefaultModel);
    }
    return found == table.end() ? s_BuiltIn : found->second;
}

} // namespace

ObjectRenderer::ModelParameterData ObjectRenderer::ModelParameterData::Parse(const pugi::xml_node& element)
{
    ModelParameterData data;
    data.Name = TemplateReader::Text(element, "Name");
    data.ScaleP = TemplateReader::Int(element, "ScaleP");
    data.UIHeaderOffset = TemplateReader::Read(element, "UIHeaderOffset", &detail::ParseVector2);
    data.PreviewCameraPosition = TemplateReader::Vector3(element, "PreviewCameraPosition");
    data.PreviewCameraRotation = TemplateReader::Vector3(element, "PreviewCameraRotation");
    return data;
}

void ObjectRenderer::ReadData(const Engine::Utilities::AssetBundlePtr& bundle)
{
    auto& table = Table();
    table.clear();
    Engine::Utilities::XmlDocumentPtr document;
    const pugi::xml_node root = detail::ReadModelDocument(bundle, DocumentName, document);
    // Without a root the table stays empty and the built-in values answer; the message about the
    // default model below is not logged in this case.
    if (!root)
    {
        return;
    }
    for (const pugi::xml_node& element : root.children("Model"))
    {
        ModelParameterData data = ModelParameterData::Parse(element);
        // Copied first, because the record holding the name is moved in the next statement.
        std::string key = data.Name;
        table.insert_or_assign(std::move(key), std::move(data));
    }
    if (table.find(DefaultModel) == table.end())
    {
        Engine::Utilities::BKDebug::LogError("ModelParameters has no \"Default\" model; the built-in defaults apply.");
    }
}

// With a default entry of 120 and none for the model asked for, this returns 120, and WorldScale
// gives 1.2.
std::int32_t ObjectRenderer::GetModelScalePercent(std::string_view modelName)
{
    return EntryOrDefault(modelName).ScaleP;
}

Stage::Vector2 ObjectRenderer::GetModelUIHeaderOffset(std::string_view modelName)
{
    return EntryOrDefault(modelName).UIHeaderOffset;
}

Stage::Vector3 ObjectRenderer::GetModelPreviewCameraPosition(std::string_view modelName)
{
    return EntryOrDefault(modelName).PreviewCameraPosition;
}

Stage::Vector3 ObjectRenderer::GetModelPreviewCameraRotation(std::string_view modelName)
{
    return EntryOrDefault(modelName).PreviewCameraRotation;
}

// Does not fall back, so it can tell whether a model has its own entry.
const ObjectRenderer::ModelParameterData* ObjectRenderer::GetModelParameter(std::string_view modelName)
{
    const auto& table = Table();
    const auto found = table.find(modelName);
    return found == table.end() ? nullptr : &found->second;
}

} // namespace Brannock::Game::Renderers
