#include "foundation/tests/fuzz/FuzzEntries.h"
#include "testsupport/stage/CorpusReplay.h"

namespace
{

namespace Fuzz = Brannock::Engine::Utilities::Fuzz;
using Stage::Testing::Fuzz::CorpusReplay;
using Stage::Testing::Fuzz::Target;

INSTANTIATE_TEST_SUITE_P(Foundation, CorpusReplay,
                         ::testing::Values(Target{"zip_entry_names", &Fuzz::ZipEntryNames},
                                           Target{"zip_unpack", &Fuzz::ZipUnpack, &Fuzz::MadeSeeds},
                                           Target{"http_headers", &Fuzz::HttpHeaders},
                                           Target{"attributes_xml", &Fuzz::AttributeDefinitions},
                                           Target{"algebraic_expression", &Fuzz::AlgebraicExpression}),
                         &Stage::Testing::Fuzz::TargetName);

} // namespace
