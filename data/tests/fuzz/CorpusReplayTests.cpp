/*
 * Registers the two data fuzz targets with the shared replay suite, so their inputs also run as
 * ordinary tests; only the document target brings seeds made in code.
 */
#include "data/tests/fuzz/FuzzEntries.h"
#include "testsupport/stage/CorpusReplay.h"

namespace
{

namespace Fuzz = Brannock::Engine::Utilities::DataFuzz;
using Stage::Testing::Fuzz::CorpusReplay;
using Stage::Testing::Fuzz::Target;

INSTANTIATE_TEST_SUITE_P(Data, CorpusReplay,
                         ::testing::Values(Target{"template_rules", &Fuzz::TemplateRules},
                                           Target{"template_document", &Fuzz::TemplateDocument, &Fuzz::MadeSeeds}),
                         &Stage::Testing::Fuzz::TargetName);

} // namespace
