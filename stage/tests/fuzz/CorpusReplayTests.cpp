/*
 * Registers the fuzz entry functions as ordinary parameterised tests, so a normal test run replays
 * inputs through them without a fuzzer. Each target joins a name, an entry function and the seed
 * maker.
 */
#include "stage/tests/fuzz/FuzzEntries.h"
#include "testsupport/stage/CorpusReplay.h"

namespace
{

namespace Fuzz = Stage::Fuzz;
using Stage::Testing::Fuzz::CorpusReplay;
using Stage::Testing::Fuzz::Target;

// All targets share MadeSeeds, which picks its seeds by name. A name that is not a key there
// yields an empty list and no error, so a new target needs an entry in both places.
INSTANTIATE_TEST_SUITE_P(Stage, CorpusReplay,
                         ::testing::Values(Target{"bundle", &Fuzz::BundleContainer, &Fuzz::MadeSeeds},
                                           Target{"image", &Fuzz::ImageDecode, &Fuzz::MadeSeeds},
                                           Target{"prefab", &Fuzz::PrefabAsset, &Fuzz::MadeSeeds},
                                           Target{"texture", &Fuzz::TextureAsset, &Fuzz::MadeSeeds},
                                           Target{"mesh", &Fuzz::MeshAsset, &Fuzz::MadeSeeds},
                                           Target{"shader", &Fuzz::ShaderAsset, &Fuzz::MadeSeeds},
                                           Target{"material", &Fuzz::MaterialAsset, &Fuzz::MadeSeeds},
                                           Target{"animation_clip", &Fuzz::AnimationClipAsset, &Fuzz::MadeSeeds},
                                           Target{"audio_clip", &Fuzz::AudioClipAsset, &Fuzz::MadeSeeds},
                                           Target{"font", &Fuzz::FontAsset, &Fuzz::MadeSeeds},
                                           Target{"cubemap", &Fuzz::CubemapAsset, &Fuzz::MadeSeeds}),
                         &Stage::Testing::Fuzz::TargetName);

} // namespace
