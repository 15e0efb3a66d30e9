#include "data/tests/fuzz/FuzzEntries.h"
#include "testsupport/fuzz/CorpusReplay.h"

namespace
{

namespace Fuzz = Brannock::Engine::Utilities::DataFuzz;
using Stage::Testing::Fuzz::ReplayCorpus;

TEST(FuzzCorpus, TemplateRules)
{
    ReplayCorpus(CLIENT_TEST_SOURCE_DIR, "template_rules", &Fuzz::TemplateRules);
}

TEST(FuzzCorpus, TemplateDocument)
{
    ReplayCorpus(CLIENT_TEST_SOURCE_DIR, "template_document", &Fuzz::TemplateDocument);
}

} // namespace
