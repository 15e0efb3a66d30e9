/*
 * Runs ZipFileManager::UnZipFileAsync as a routine on a scene object and steps the world until it
 * ends. The tests build archives with libzip in the persistent folder, count the frames spent and
 * check that the target folder does not appear before the routine is over. A refused entry must
 * leave no files behind and put an exception on the console.
 */
#include "foundation/runtime/ClientState.h"
#include "foundation/zip/ZipFileManager.h"
#include "stage/scene/Scene.h"
#include "testsupport/stage/WorldFixture.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>

namespace
{

namespace fs = std::filesystem;
using Brannock::Engine::Utilities::ZipFileManager;

class UnZipFileAsyncTest : public Stage::Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        // ClientState is reset before the world is built and after it is torn down, so what one
        // test sets there does not reach the next.
        Brannock::Engine::Utilities::ClientState::ResetAll();
        WorldFixture::SetUp();
    }
    void TearDown() override
    {
        WorldFixture::TearDown();
        Brannock::Engine::Utilities::ClientState::ResetAll();
    }

    fs::path Root() const { return fs::path(PersistentFolder().Path()); }

    fs::path MakeZip(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        const fs::path path = Root() / "patch.zip";
        int code = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        for (const auto& [name, data] : entries)
        {
            if (name.back() == '/')
            {
                zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8);
                continue;
            }
            // The last argument 0 leaves the buffer with the caller, and libzip reads it in
            // zip_close, so entries must live until then.
            zip_file_add(archive, name.c_str(), zip_source_buffer(archive, data.data(), data.size(), 0),
                         ZIP_FL_ENC_UTF_8);
        }
        EXPECT_EQ(zip_close(archive), 0);
        return path;
    }

    // Steps frames until the routine ends; the number of frames it took.
    int FramesUntilDone(const Stage::RoutineHandle& handle, const fs::path& target)
    {
        int frames = 0;
        // The routine may already be over when this is reached, which counts as 0 frames. The
        // limit of 100 keeps a stuck routine from hanging the test.
        while (handle.IsRunning() && frames < 100)
        {
            EXPECT_FALSE(fs::exists(target)) << "target touched before the end, frame " << frames;
            Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(UnZipFileAsyncTest, SpreadsOverFramesAndMovesInAtTheEnd)
{
    // 1052672 bytes in 514 chunks is 2048 a chunk. Chunks 512, 513 and 514 each cost a frame,
    // which with one frame for each of the three entries makes six.
    const std::string big((1u << 20) + 4096, 'b'); // 514 chunks; the last three pass the 1 MiB budget
    const auto archive = MakeZip({{"Maps/", ""}, {"Maps\\a.txt", "small"}, {"big.bin", big}});
    const fs::path target = Root() / "content";
    auto& host = Stage::Scene::CreateObject("Host");
    const auto handle =
        host.GetTransform().StartRoutine(ZipFileManager::UnZipFileAsync(archive.string(), target.string()));

    // One frame after the folder entry, one after each file, three inside the big one.
    EXPECT_EQ(FramesUntilDone(handle, target), 6);
    EXPECT_EQ(fs::file_size(target / "Maps/a.txt"), 5u);
    EXPECT_EQ(fs::file_size(target / "big.bin"), big.size());
}

TEST_F(UnZipFileAsyncTest, FailureLeavesNothingAndMissingArchiveEndsAtOnce)
{
    const fs::path target = Root() / "content";
    auto& host = Stage::Scene::CreateObject("Host");
    const auto missing = host.GetTransform().StartRoutine(
        ZipFileManager::UnZipFileAsync((Root() / "none.zip").string(), target.string()));
    // No Step has run: a missing archive ends the routine inside StartRoutine.
    EXPECT_FALSE(missing.IsRunning());

    const auto archive = MakeZip({{"a.txt", "fine"}, {"..\\..\\evil.txt", "evil"}});
    // Counted after the archive is written, so a working folder left beside the target would
    // change the number.
    const auto before = std::distance(fs::directory_iterator(Root()), fs::directory_iterator());
    const auto handle =
        host.GetTransform().StartRoutine(ZipFileManager::UnZipFileAsync(archive.string(), target.string()));
    FramesUntilDone(handle, target);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(std::distance(fs::directory_iterator(Root()), fs::directory_iterator()), before);
    EXPECT_EQ(CountContaining(Stage::LogType::Exception, "lies outside the target folder"), 1u);
}

} // namespace
