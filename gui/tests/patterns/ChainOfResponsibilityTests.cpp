// DesignPattern.ChainOfResponsibility over screens.

#include "gui/tests/screens/GuiFixture.h"

namespace Brannock::LuaSystem::Testing
{
namespace
{
// Each test calls OpenScreens first, since the script globals chain, a, b and c exist only after
// it.
class ChainTest : public GuiFixture
{
protected:
    // Screens A, B and C record "<name>:<args>" on each update; B removes C from the chain when told to.
    void OpenScreens()
    {
        // Walks the arguments with select so that a nil in the middle is kept: (1, 'x', nil, true)
        // is recorded as "1,x,nil,true". The final "end" closes only the loop; each function adds
        // its own.
        const std::string receive = "(...) local parts = {} for i = 1, select('#', ...) do "
                                    "parts[#parts + 1] = tostring(select(i, ...)) end ";
        Load({{"A", "function A:ReceiveUpdate" + receive + "record('A:' .. table.concat(parts, ','))\nend", ""},
              {"B",
               "function B:ReceiveUpdate" + receive +
                   "record('B:' .. table.concat(parts, ','))\n"
                   "if parts[1] == 'drop' then chain:RemoveUI(c.Root) end\nend",
               ""},
              {"C", "function C:ReceiveUpdate" + receive + "record('C:' .. table.concat(parts, ','))\nend", ""},
              {"Silent", "", ""}});
        m_A = m_Executor->AddScript("A", nullptr, false);
        m_B = m_Executor->AddScript("B", nullptr, false);
        m_C = m_Executor->AddScript("C", nullptr, false);
        // Silent defines no ReceiveUpdate, to show that such a screen in the chain neither records
        // nor causes an error.
        m_Silent = m_Executor->AddScript("Silent", nullptr, false);
        // These stay global because B's handler looks up chain and c when it runs.
        Run("chain = DesignPattern.ChainOfResponsibility()\n"
            "a = " +
            Instance(m_A) + "; b = " + Instance(m_B) + "; c = " + Instance(m_C) + "\n");
    }

    int m_A = -1;
    int m_B = -1;
    int m_C = -1;
    int m_Silent = -1;
};

TEST_F(ChainTest, UpdatesReachEachRootOnceInTheOrderAdded)
{
    OpenScreens();
    // B is added before A, the reverse of the opening order, so the result shows that the chain
    // follows AddUI.
    Run("chain:AddUI(b.Root); chain:AddUI(a.Root); chain:AddUI(" + Instance(m_Silent) +
        ".Root)\n"
        "chain:Update(1, 'x', nil, true)");
    EXPECT_EQ(Calls(), "B:1,x,nil,true A:1,x,nil,true");

    // A root added again keeps one place in the chain: one update each, and one RemoveUI ends it.
    Run("calls = {}; chain:AddUI(b.Root); chain:Update(2)");
    EXPECT_EQ(Calls(), "B:2 A:2");
    // C is not in the chain at this point; removing it, or nil, is accepted without an error.
    Run("calls = {}; chain:RemoveUI(b.Root); chain:RemoveUI(c.Root); chain:RemoveUI(nil); chain:Update(3)");
    EXPECT_EQ(Calls(), "A:3");

    // A closed screen is passed over.
    Run("calls = {}; chain:AddUI(c.Root)");
    // A is still in the chain when its screen closes, so the next update reaches only C.
    m_Executor->RemoveScript(m_A, true);
    Run("chain:Update(4)");
    EXPECT_EQ(Calls(), "C:4");
}

TEST_F(ChainTest, ARemovalDuringAnUpdateSkipsTheRemovedReceiver)
{
    OpenScreens();
    // B removes C while the update is under way, before C's turn, so C records nothing in this
    // update or the next.
    Run("chain:AddUI(a.Root); chain:AddUI(b.Root); chain:AddUI(c.Root)\n"
        "chain:Update('drop')");
    EXPECT_EQ(Calls(), "A:drop B:drop");
    Run("calls = {}; chain:Update('again')");
    EXPECT_EQ(Calls(), "A:again B:again");

    // RunChunk hands the error back for inspection. Unlike RemoveUI, AddUI rejects nil.
    const auto result = Binding::RunChunk(L(), "chain:AddUI(nil)", "=test");
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.Error().find("bad argument #1 to 'Pattern_ChainOfResponsibility:AddUI'"), std::string::npos)
        << result.Error();
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
