// The client executable. Until the start-up flow exists it builds a small scene in code, runs a fixed
// number of frames on a manual clock with 1/60 s steps (so the output is the same on every run) and
// prints an account of what ran.

#include "stage/core/Console.h"
#include "stage/core/World.h"
#include "stage/routine/Routine.h"
#include "stage/scene/Layers.h"
#include "stage/scene/Scene.h"
#include "stage/scene/Transform.h"
#include "stage/time/ManualClock.h"
#include "stage/time/Time.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace
{
// The project's layer table: the engine's "UI" layer, then the client's own layers from 8 on.
constexpr Stage::LayerName ProjectLayers[] = {
    {5, "UI"},      {8, "Terrain Objects"}, {9, "Game Objects"}, {10, "Model Previews"},
    {11, "Leader"}, {12, "Other Roles"},    {13, "NPC"},         {14, "Pet"},
    {15, "Map Fx"}, {16, "Equip Fx"},       {17, "Skill Fx"},    {18, "Object Fx"},
    {19, "Shadow"},
};

int CountNamedLayers()
{
    int named = 0;
    for (int layer = 0; layer < Stage::LayerTable::Count; ++layer)
    {
        named += Stage::Layers::LayerToName(layer).empty() ? 0 : 1;
    }
    return named;
}

struct HookCounts
{
    std::map<std::string, long> Calls;
    long RoutineResumes = 0;
};

// Counts its hooks and runs a routine that turns its object once per second of game time.
class Probe : public Stage::Component
{
public:
    static constexpr Stage::FrameHooks WantedHooks = Stage::FrameHooks::UpdateAndLateUpdate;

    // Counts of every probe; set before the probes are made, since Awake runs inside AddComponent.
    static HookCounts* s_Counts;

    void Awake() override { Count("Awake"); }
    void OnEnable() override { Count("OnEnable"); }
    void Start() override
    {
        Count("Start");
        StartRoutine(Turn(Stage::Ref<Probe>(this)), "Turn");
    }
    void Update() override { Count("Update"); }
    void LateUpdate() override { Count("LateUpdate"); }
    void OnDisable() override { Count("OnDisable"); }
    void OnDestroy() override { Count("OnDestroy"); }

private:
    void Count(const char* hook)
    {
        if (s_Counts != nullptr)
        {
            ++s_Counts->Calls[hook];
        }
    }

    static Stage::Routine Turn(Stage::Ref<Probe> self)
    {
        for (;;)
        {
            co_await Stage::WaitForSeconds{1.0};
            Probe* probe = self.Get();
            if (probe == nullptr)
            {
                co_return;
            }
            probe->GetTransform().Rotate(Stage::Vector3::Up(), 90.0f, Stage::Space::World);
            if (s_Counts != nullptr)
            {
                ++s_Counts->RoutineResumes;
            }
        }
    }
};

HookCounts* Probe::s_Counts = nullptr;

constexpr const char* Usage = "usage: client [--frames N]\n"
                              "  --frames N   frames to run, 0 to 10000000 (default 120)\n"
                              "  --help       print this text\n";

// What the command line asks for: a frame count, the usage text, or nothing runnable.
struct Arguments
{
    int Frames = 120;
    bool Help = false;
    bool Valid = true;
};

Arguments ParseArguments(int argc, char** argv)
{
    Arguments arguments;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h")
        {
            arguments.Help = true;
        }
        else if (arg == "--frames" && i + 1 < argc)
        {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (end == argv[i] || *end != '\0' || value < 0 || value > 10000000)
            {
                std::fprintf(stderr, "client: --frames needs a count from 0 to 10000000\n");
                arguments.Valid = false;
                return arguments;
            }
            arguments.Frames = static_cast<int>(value);
        }
        else
        {
            std::fprintf(stderr, "client: unknown argument '%s'\n%s", argv[i], Usage);
            arguments.Valid = false;
            return arguments;
        }
    }
    return arguments;
}

std::size_t CountObjects(const Stage::SceneObject& object)
{
    std::size_t count = 1;
    for (std::size_t i = 0; i < object.ChildObjectCount(); ++i)
    {
        count += CountObjects(object.ChildObject(i));
    }
    return count;
}
} // namespace

int main(int argc, char** argv)
{
    const Arguments arguments = ParseArguments(argc, argv);
    if (!arguments.Valid)
    {
        return 2;
    }
    if (arguments.Help)
    {
        std::fputs(Usage, stdout);
        return 0;
    }
    const int frames = arguments.Frames;
    HookCounts counts;
    Probe::s_Counts = &counts;
    Stage::WorldOptions options;
    options.Clock = std::make_shared<Stage::ManualClock>();
    Stage::World world(options);
    // Layers are named before anything of the start scene exists, so every lookup by name finds them.
    Stage::Layers::Install(ProjectLayers);

    Stage::SceneObject& root = Stage::Scene::CreateObject("Start Scene");
    for (const char* name : {"MainGame", "MainThread", "MainCamera"})
    {
        Stage::SceneObject& child = Stage::Scene::CreateObject(name);
        child.GetTransform().SetParent(&root.GetTransform(), false);
        child.AddComponent<Probe>();
    }
    root.AddComponent<Probe>();

    world.StepFrames(frames, Stage::ManualClock::DefaultStepSeconds);

    std::size_t objects = 0;
    for (const Stage::SceneObject* top : Stage::Scene::GetRootObjects())
    {
        objects += CountObjects(*top);
    }
    std::printf("client: %d frames, %.3f s simulated, %zu objects\n", frames, Stage::Time::GameTimeAsDouble(), objects);
    for (const auto& [hook, calls] : counts.Calls)
    {
        std::printf("  %-10s %ld\n", hook.c_str(), calls);
    }
    std::printf("  routine resumes %ld\n", counts.RoutineResumes);
    std::printf("  layers named %d\n", CountNamedLayers());
    std::printf("  console errors %zu, exceptions %zu\n", world.Console().CountOf(Stage::LogType::Error),
                world.Console().CountOf(Stage::LogType::Exception));
    Probe::s_Counts = nullptr;
    return 0;
}
