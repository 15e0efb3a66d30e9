/*
 * Lets a test send a combat command and then compare plain text logs with what it expects.
 * CombatTest puts a RecordingCombatView into CombatSeams and loads a small script whose
 * ReceiveEvent collects the events. Handlers thus write to the view's Log, to the Log of a
 * FightSprite and to the script's list, which ScriptEvents reads back. Effect loads can be held
 * back and released later to test late arrivals.
 */
#pragma once

// The combat handlers' fixture: the event frame over the leader's scene, the sample skills, a recording
// double of the combat view (texts, temporary effects, buff removals, lines, effect loads, sounds), the
// script events as "code:data" texts, and sprites that record their combat actions.

#include "data/skills/SkillManager.h"
#include "events/CombatView.h"
#include "events/tests/support/EventsFixture.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "script/LuaSystemManager.h"
#include "script/lua/LuaBinding.h"
#include "stage/render/ParticleSystem.h"
#include "stage/render/ParticleSystemRenderer.h"
#include "stage/scene/Scene.h"
#include "stage/scene/Transform.h"
#include "testsupport/stage/BundleBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace EventsTesting
{
using Brannock::Game::Network::CombatSeams;
using Brannock::Game::Network::ICombatView;

// Each call adds one line to Log in the order of the calls, so a test checks content and order
// with a single comparison. Nothing is drawn or played.
class RecordingCombatView final : public ICombatView
{
public:
    void MakeText(TextStyle style, const std::string& text, const Stage::SceneObject& object) override
    {
        Log.push_back(StyleName(style) + " " + text + " on " + object.Name());
    }
    void DisplayTemporaryFx(Brannock::Game::Objects::GSprite& sprite, const std::string& resName,
                            std::int32_t lifeMs) override
    {
        Log.push_back("fx " + resName + " " + std::to_string(lifeMs) + " on " + std::to_string(sprite.RoleID()));
    }
    void RemoveTemporaryFx(Brannock::Game::Objects::GSprite& sprite, const std::string& resName) override
    {
        Log.push_back("remove fx " + resName + " on " + std::to_string(sprite.RoleID()));
    }
    void RemoveBuff(Brannock::Game::Objects::GSprite& sprite, std::int32_t buffID) override
    {
        Log.push_back("remove buff " + std::to_string(buffID) + " on " + std::to_string(sprite.RoleID()));
    }
    void MakeChainingLine(Stage::SceneObject& source, Stage::SceneObject& target, Stage::Color color,
                          const std::string& sound, const std::string& sourceBone, const std::string& targetBone,
                          std::int32_t durationMs) override
    {
        (void)color;
        // The colour is the one argument left out of the line, so tests on this log cannot tell
        // colours apart.
        Log.push_back("line " + source.Name() + " > " + target.Name() + " '" + sound + "' '" + sourceBone + "' '" +
                      targetBone + "' " + std::to_string(durationMs));
    }
    void DestroyChainingLine(const Stage::SceneObject& source, const Stage::SceneObject& target) override
    {
        Log.push_back("destroy line " + source.Name() + " > " + target.Name());
    }
    void DestroyChainingLinesWithoutTarget(const Stage::SceneObject& source) override
    {
        Log.push_back("destroy lines without target from " + source.Name());
    }
    void DestroyAllChainingLines(const Stage::SceneObject& object) override
    {
        Log.push_back("destroy all lines at " + object.Name());
    }
    // An effect object named after the effect, its particles as its first child; handed over at once,
    // or kept until Deliver while Deferred.
    void LoadSkillFx(const std::string& fxName, FxCallback done) override
    {
        Log.push_back("load " + fxName);
        // The request is logged in both modes; Deferred only decides whether the callback runs now
        // or at Deliver.
        if (Deferred)
        {
            Pending.emplace_back(fxName, std::move(done));
            return;
        }
        // Made holds the reference to the effect, while the callback gets a plain pointer to it.
        done(Made.emplace_back(MakeEffect(fxName)).Get());
    }
    void Deliver()
    {
        // The list is moved out before the loop, so a callback that loads another effect adds to
        // Pending and not to the list being walked. The new request then waits for the next
        // Deliver.
        auto pending = std::move(Pending);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly.
        Pending.clear();
        for (auto& [name, done] : pending)
        {
            done(Made.emplace_back(MakeEffect(name)).Get());
        }
    }
    // A scale other than 1 makes scaled and unscaled sizes differ, so a test can see whether the
    // scale was applied.
    [[nodiscard]] float ModelScale() const override { return 2.0f; }
    bool PlaySound(const std::string& soundName, std::int32_t delayMs) override
    {
        Log.push_back("sound " + soundName + " after " + std::to_string(delayMs));
        return true;
    }

    static Stage::Ref<Stage::SceneObject> MakeEffect(const std::string& name)
    {
        Stage::SceneObject& effect = Stage::Scene::CreateObject(name);
        Stage::SceneObject& particles = Stage::Scene::CreateObject(name + " particles");
        particles.AddComponent<Stage::ParticleSystem>();
        particles.GetTransform().SetParent(&effect.GetTransform(), false);
        return Stage::Ref<Stage::SceneObject>(&effect);
    }

    std::vector<std::string> Log;
    // Every effect object handed over, in order.
    std::vector<Stage::Ref<Stage::SceneObject>> Made;
    bool Deferred = false;
    std::vector<std::pair<std::string, FxCallback>> Pending;
};

// A sprite that records its combat actions as well.
class FightSprite : public WorldTesting::TestSprite
{
public:
    using TestSprite::TestSprite;
    // Only recorded; the sprite's real wound action does not run. DoSkill below works the same
    // way, while DoDeath also runs the GSprite action after its log line.
    void DoWound() override { Log.push_back("wound"); }
    void DoDeath() override
    {
        Log.push_back("death");
        GSprite::DoDeath();
    }
    void DoSkill(std::int32_t skillID, std::int32_t targetID) override
    {
        Log.push_back("skill " + std::to_string(skillID) + " at " + std::to_string(targetID));
    }
};

class CombatTest : public EventsTest
{
protected:
    // The base fixture comes first. The skill data is read before any command is sent, and the
    // view is stored both in the seam and in the test, so the test can read the log the handlers
    // write.
    void SetUp() override
    {
        EventsTest::SetUp();
        const auto config = Brannock::Engine::Utilities::AssetBundleUtils::LoadWithCrypto("Config.native3d");
        ASSERT_NE(config, nullptr);
        Brannock::Engine::Managers::SkillManager::ReadData(config);
        m_CombatView = std::make_shared<RecordingCombatView>();
        CombatSeams::Get().View = m_CombatView;
        Stage::Testing::BundleBuilder scripts("Interface");
        // A table is flattened to its buff and duration before it is stored: code 15 with BuffID 9
        // and DurationTick 30000 becomes "15:9/30000". Any other value goes through tostring.
        scripts.Text("Scripts/Global.lua",
                     "events = {} function ReceiveEvent(code, data) "
                     "if type(data) == 'table' then data = data.BuffID .. '/' .. data.DurationTick end "
                     "events[#events + 1] = code .. ':' .. tostring(data) end");
        Brannock::LuaSystem::LuaSystemManager::LoadFromAssetBundle(scripts.Load());
        Brannock::Engine::Utilities::BKDebug::SetEnable(true);
        Brannock::Engine::Utilities::BKDebug::SetWriteToFile(false);
    }
    void TearDown() override
    {
        // The script system is shut down before the base fixture takes down the rest, the reverse
        // of SetUp.
        Brannock::LuaSystem::LuaSystemManager::Shutdown();
        EventsTest::TearDown();
    }

    // The script events so far, joined with ','.
    static std::string ScriptEvents()
    {
        // With no events the result is an empty text, which differs from "<no scripts>", so a test
        // for silence cannot pass because the scripts failed to run.
        lua_State* L = Brannock::LuaSystem::LuaSystemManager::LuaEnv();
        if (L == nullptr || !Brannock::LuaSystem::Binding::RunChunk(L, "result = table.concat(events, ',')", "=t").Ok())
        {
            return "<no scripts>";
        }
        lua_getglobal(L, "result");
        // Copied into a string before the pop, since Lua owns the text and may free it once it has
        // left the stack.
        std::string result = lua_tostring(L, -1);
        lua_pop(L, 1);
        return result;
    }

    // The name shows up in the expected logs: id 2001 with the default name is logged as "Wolf
    // (ID: 2001)".
    static std::shared_ptr<FightSprite> Fighter(int id, const std::string& name = "Wolf")
    {
        return WorldTesting::MakeSprite<FightSprite>(id, name);
    }

    std::shared_ptr<RecordingCombatView> m_CombatView;
};

} // namespace EventsTesting
