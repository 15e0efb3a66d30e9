/*
 * Feeds arbitrary bytes to the template reading code and checks what must hold for them.
 * TemplateRules passes the text through each parsing rule, where a TemplateException is an
 * accepted refusal, and checks that integers and split lists can be rebuilt. TemplateDocument
 * treats the bytes as a colour document and then queries the static registry. MadeSeeds supplies
 * documents around the reader's depth limit.
 */
#include "data/tests/fuzz/FuzzEntries.h"

#include "data/templates/NameColorManager.h"
#include "data/templates/TemplateException.h"
#include "data/templates/TemplateReader.h"
#include "testsupport/stage/BundleBuilder.h"

#include <string>

namespace Brannock::Engine::Utilities::DataFuzz
{
namespace
{

using Stage::Testing::Fuzz::Check;
using Stage::Testing::Fuzz::Seeds;

// Serves only to give ParseEnum a type and a table of names to read against.
enum class Element : std::int32_t
{
    Fire = 1,
    Ice = 2,
    Light = 4,
};

// Runs a rule; a refusal is a TemplateException, anything else escapes to the fuzzer.
template <class Rule> void Try(Rule rule)
{
    try
    {
        rule();
    }
    catch (const TemplateException&)
    {
    }
}

// Compares numbers, not texts, since several spellings may mean one value: "-5" becomes -5, is
// written as "-5" and has to read as -5 again. For the 8-bit types std::to_string works on the
// promoted int, so it writes digits and not a character.
template <class T> void CheckInteger(std::string_view text)
{
    Try(
        [text]
        {
            const T value = TemplateReader::ParseInteger<T>(text);
            Check(TemplateReader::ParseInteger<T>(std::to_string(value)) == value, "an integer reads back", text);
        });
}

} // namespace

int TemplateRules(const std::uint8_t* data, std::size_t size)
{
    // The result is kept in a named variable so that it lives until the function returns; an
    // unnamed one would be destroyed before the text is parsed.
    const auto input = Stage::Testing::Fuzz::FuzzWorld::Instance().Input();
    const std::string_view text = Stage::Testing::Fuzz::Text(data, size);
    CheckInteger<std::int8_t>(text);
    CheckInteger<std::uint8_t>(text);
    CheckInteger<std::int16_t>(text);
    CheckInteger<std::uint16_t>(text);
    CheckInteger<std::int32_t>(text);
    Try([text] { (void)TemplateReader::ParseFloat(text); });
    Try([text] { (void)TemplateReader::ParseBoolean(text); });
    Try(
        [text]
        {
            (void)TemplateReader::ParseEnum<Element>(
                text, {{"Fire", Element::Fire}, {"Ice", Element::Ice}, {"Light", Element::Light}});
        });
    Try([text] { (void)TemplateReader::ParseMagicAttribute(text); });
    Try([text] { (void)TemplateReader::ParseColor(text); });
    Try([text] { (void)TemplateReader::ParseVector3(text); });
    Try([text] { (void)TemplateReader::ParsePercentVector3(text); });
    Try([text] { (void)TemplateReader::ParseList(text, ';', &TemplateReader::ParseFloat, true); });
    for (const bool allowEmpty : {false, true})
    {
        // This call stands outside Try, so Split has to accept any text in both modes. No empty
        // piece may be lost either: "a,,b" only joins back to itself from "a", "" and "b".
        const auto pieces = TemplateReader::Split(text, ',', allowEmpty);
        std::string joined;
        for (std::size_t i = 0; i < pieces.size(); ++i)
        {
            joined += (i == 0 ? "" : ",") + std::string(pieces[i]);
        }
        Check(joined == text, "the pieces join to the text", text);
    }
    return 0;
}

int TemplateDocument(const std::uint8_t* data, std::size_t size)
{
    using Managers::NameColorManager;
    const auto input = Stage::Testing::Fuzz::FuzzWorld::Instance().Input();
    // The registry is static. It is cleared before and after, so that colours from one input
    // cannot change the result of the next.
    NameColorManager::Reset();
    Stage::Testing::BundleBuilder config("Config");
    config.Text("Config/NameColors.xml", Stage::Testing::Fuzz::Text(data, size));
    try
    {
        // A broken document throws here, before the registry is touched. A bad record throws from
        // ReadData, perhaps with some colours already stored, and the look-ups below have to cope
        // with that too.
        const XmlDocumentPtr document = TemplateReader::ReadDocument(config.Load(), "NameColors");
        NameColorManager::ReadData(document->document_element());
    }
    catch (const TemplateException&)
    {
    }
    // Whatever was read, a look-up falls back and never fails.
    (void)NameColorManager::GetColor("NoSuchType");
    (void)NameColorManager::GetHexColor(NameColorManager::DefaultType);
    NameColorManager::Reset();
    return 0;
}

// Documents around the nesting limit (a colour record under the root, wrapped in further levels).
Seeds MadeSeeds(std::string_view target)
{
    using Stage::Testing::Fuzz::Bytes;
    using Stage::Testing::Fuzz::Repeated;
    if (target != "template_document")
    {
        return {};
    }
    const auto document = [](int levels)
    {
        // The root and the colour record are two of the levels, so five levels need three groups
        // between them. The count must be at least 2, since a negative difference would turn into
        // a huge unsigned number.
        const auto wrappers = static_cast<std::size_t>(levels - 2);
        return Bytes("<NameColors>" + Repeated("<Group>", wrappers) + "<Data Type='Default' Color='#FFFFFF'/>" +
                     Repeated("</Group>", wrappers) + "</NameColors>");
    };
    // Taken from the reader itself, so the three seeds stay just below, at and just past the limit
    // if it changes.
    constexpr int Limit = TemplateReader::MaxElementDepth;
    return {{"below_limit", document(Limit - 1)}, {"at_limit", document(Limit)}, {"past_limit", document(Limit + 1)}};
}

} // namespace Brannock::Engine::Utilities::DataFuzz
