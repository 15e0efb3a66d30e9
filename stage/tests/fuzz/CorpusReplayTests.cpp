#include "stage/tests/fuzz/FuzzEntries.h"
#include "testsupport/fuzz/CorpusReplay.h"

namespace
{

using Stage::Testing::Fuzz::Entry;
using Stage::Testing::Fuzz::ReplayCorpus;

class FuzzCorpus : public ::testing::TestWithParam<std::pair<const char*, Entry>>
{
};

TEST_P(FuzzCorpus, Replays)
{
    ReplayCorpus(CLIENT_TEST_SOURCE_DIR, GetParam().first, GetParam().second, &Stage::Fuzz::MadeSeeds);
}

INSTANTIATE_TEST_SUITE_P(
    Stage, FuzzCorpus,
    ::testing::Values(std::pair{"bundle", &Stage::Fuzz::BundleContainer}, std::pair{"image", &Stage::Fuzz::ImageDecode},
                      std::pair{"prefab", &Stage::Fuzz::PrefabAsset}, std::pair{"texture", &Stage::Fuzz::TextureAsset},
                      std::pair{"mesh", &Stage::Fuzz::MeshAsset}, std::pair{"shader", &Stage::Fuzz::ShaderAsset},
                      std::pair{"material", &Stage::Fuzz::MaterialAsset},
                      std::pair{"animation_clip", &Stage::Fuzz::AnimationClipAsset},
                      std::pair{"audio_clip", &Stage::Fuzz::AudioClipAsset}, std::pair{"font", &Stage::Fuzz::FontAsset},
                      std::pair{"cubemap", &Stage::Fuzz::CubemapAsset}),
    [](const auto& each) { return std::string(each.param.first); });

} // namespace
