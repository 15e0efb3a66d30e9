/*
 * Checks that TemplateLoadSequence runs its registered readers step by step, in its own order and
 * not the order of registration, and that an exception ends the load for good. The readers only
 * append to a log, which then shows what ran and when.
 */
#include "data/templates/TemplateLoadSequence.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace Brannock::Engine::Utilities;

TEST(TemplateLoadSequenceTest, RunsOneStepPerCallInTheFixedOrder)
{
    std::vector<std::string> log;
    TemplateLoadSequence sequence;
    sequence.Add(TemplateLoadStep::SoundsAbilitiesNameColorsPetsRepute, [&] { log.push_back("sound"); });
    sequence.Add(TemplateLoadStep::SoundsAbilitiesNameColorsPetsRepute, [&] { log.push_back("namecolor"); });
    sequence.Add(TemplateLoadStep::Tasks, [&] { log.push_back("task"); });
    sequence.Add(TemplateLoadStep::RendererTemplates, [&] { log.push_back("renderer"); });
    sequence.Add(TemplateLoadStep::MagicAttributes, [&] { log.push_back("attributes"); });

    // The result tells whether work remains. Four steps have readers, so the fourth call runs the
    // last one and already returns false.
    EXPECT_TRUE(sequence.RunNextStep());
    EXPECT_EQ(log, (std::vector<std::string>{"renderer"}));
    EXPECT_TRUE(sequence.RunNextStep());
    EXPECT_TRUE(sequence.RunNextStep());
    EXPECT_FALSE(sequence.RunNextStep());
    EXPECT_EQ(log, (std::vector<std::string>{"renderer", "attributes", "task", "sound", "namecolor"}));
    EXPECT_TRUE(sequence.Finished());
    EXPECT_FALSE(sequence.Failed());
    EXPECT_FALSE(sequence.RunNextStep());
}

TEST(TemplateLoadSequenceTest, AFailureEndsTheLoad)
{
    std::vector<std::string> log;
    TemplateLoadSequence sequence;
    sequence.Add(TemplateLoadStep::SkillsBooksFactionsItems, [&] { log.push_back("skill"); });
    sequence.Add(TemplateLoadStep::SkillsBooksFactionsItems, [] { throw std::runtime_error("bad item"); });
    sequence.Add(TemplateLoadStep::SkillsBooksFactionsItems, [&] { log.push_back("after"); });
    sequence.Add(TemplateLoadStep::Tasks, [&] { log.push_back("task"); });

    // The exception reaches the caller. The reader before it has run, while the rest of the same
    // step and the later Tasks step are dropped, even when RunNextStep is called again.
    EXPECT_THROW(sequence.RunNextStep(), std::runtime_error);
    EXPECT_TRUE(sequence.Failed());
    EXPECT_TRUE(sequence.Finished());
    EXPECT_FALSE(sequence.RunNextStep());
    EXPECT_EQ(log, (std::vector<std::string>{"skill"}));
}

} // namespace
