#include "gui/tests/fuzz/FuzzEntries.h"
#include "testsupport/fuzz/CorpusReplay.h"

namespace
{

namespace Fuzz = Brannock::LuaSystem::GUI::Fuzz;
using Stage::Testing::Fuzz::ReplayCorpus;

TEST(FuzzCorpus, Layout)
{
    ReplayCorpus(CLIENT_TEST_SOURCE_DIR, "layout", &Fuzz::Layout);
}

TEST(FuzzCorpus, LayoutValueForms)
{
    ReplayCorpus(CLIENT_TEST_SOURCE_DIR, "layout_values", &Fuzz::LayoutValueForms);
}

} // namespace
