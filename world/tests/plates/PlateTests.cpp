// The name plates on their sample templates: the display options within a second, colours, icons,
// animated titles, HP bars and the delayed layout rebuilds.

#include "gui/base/UIObject.h"
#include "gui/native/UIAnimatedSprite.h"
#include "gui/native/UIChatPopup.h"
#include "gui/native/UIRoleStall.h"
#include "gui/native/UISpriteImage.h"
#include "render/creatures/GrowPointRenderer.h"
#include "stage/canvas/RichText.h"
#include "stage/canvas/Slider.h"
#include "world/fixed/GGrowPoint.h"
#include "world/plates/UIDecoBotHeader.h"
#include "world/plates/UIGrowPointHeader.h"
#include "world/plates/UIMarkHeader.h"
#include "world/plates/UIMonsterHeader.h"
#include "world/plates/UIMovingNPCHeader.h"
#include "world/plates/UINPCHeader.h"
#include "world/plates/UIPetHeader.h"
#include "world/plates/UIPortalHeader.h"
#include "world/plates/UIPuppetHeader.h"
#include "world/plates/UIRoleHeader.h"
#include "world/plates/UIWildPetHeader.h"
#include "world/tests/ViewTestSupport.h"
#include "world/views/GrowPoint.h"

#include "stage/canvas/RectTransform.h"
#include "stage/scene/Transform.h"

#include <set>
#include <string>
#include <vector>

namespace WorldTesting
{
namespace
{
using namespace Brannock::Game::Components;
using Brannock::Engine::Logic::GameSetting;
using Brannock::Game::Objects::TeamRank;

// Fixture for the plate tests below. Its one helper builds a fully fed role plate. Tests that need
// other plates, or a bare role plate, make them directly and feed them what they check.
class PlateTest : public ViewTest
{
protected:
    // A role plate fed before its first frame, as the role view does, owned by a sprite.
    UIRoleHeader* RolePlate(const std::shared_ptr<GSprite>& owner)
    {
        // The setters run before a frame is stepped, so the plate's first pass already finds its
        // values. The tests rely on what is set here: the empty temporary title is the label that
        // has to stay hidden, PK value 2 and the leader rank both give an icon, and the layout
        // test repeats "Bang chủ", 2 and Leader as its unchanged values. Change one here and that
        // test has to follow.
        auto* plate = NewPlate<UIRoleHeader>("UIRoleHeader");
        plate->SetName("Tiêu Phong");
        plate->SetTitle("Bang chủ");
        plate->SetGuildTitle("Cái Bang");
        plate->SetTempTitle("");
        plate->SetSponsorTitle("Nhà tài trợ");
        plate->SetPKValue(2);
        plate->SetTeamRank(TeamRank::Leader);
        // The owner decides how the plate reacts to the hide-name option: a plate whose owner is
        // the scene's leader keeps its name and icons, another loses them.
        plate->SetOwner(owner);
        return plate;
    }
};

TEST_F(PlateTest, APlateSitsUnderItsHeaderAtTheHeaderScale)
{
    Stage::SceneObject& object = Stage::Scene::CreateObject("Wolf (ID: 7)");
    // With the third argument left out, the plate is put under a "Header" object that is itself a
    // child of the given object. The 0.39 scale belongs to that header and not to the plate, so
    // the checks climb from the plate to its parent and then one level further.
    auto* plate = UIHeader::Create<UIMonsterHeader>(object, "UIMonsterHeader");
    ASSERT_NE(plate, nullptr);
    Stage::Transform* header = plate->GetTransform().Parent();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetSceneObject().Name(), "Header");
    EXPECT_EQ(header->Parent(), &object.GetTransform());
    EXPECT_EQ(header->LocalScale(), Stage::Vector3::One() * 0.39f);
    // The portal's plate goes straight under its object.
    Stage::SceneObject& portal = Stage::Scene::CreateObject("Portal (ID: 8)");
    // Passing false leaves out the header level, so the plate's direct parent is the portal object
    // itself.
    auto* portalPlate = UIHeader::Create<UIPortalHeader>(portal, "UIPortalHeader", false);
    ASSERT_NE(portalPlate, nullptr);
    EXPECT_EQ(portalPlate->GetTransform().Parent(), &portal.GetTransform());
    // A missing template gives no plate.
    EXPECT_EQ(UIHeader::Create<UIMonsterHeader>(object, "UINoSuchHeader"), nullptr);
}

// Each template carries its plate's elements as engine components; a plate makes no widget.
TEST_F(PlateTest, EveryTemplateCarriesItsElementsAsEngineComponents)
{
    namespace UI = Brannock::Engine::Utilities::Native::UI;
    // What an element should be, kept apart from the engine classes so that the table below can
    // stay plain data. A new kind needs its own case in the lambda that follows, or its elements
    // fall through to false.
    enum class Kind
    {
        Label,
        Bar,
        Sprite,
        Animation,
        Chat,
        Stall
    };
    // Checks the element's real type by dynamic_cast. A null element gives false for each kind,
    // though the loop below stops at a null before it gets here.
    const auto is = [](Kind kind, Stage::Component* element)
    {
        switch (kind)
        {
        case Kind::Label:
            return dynamic_cast<Stage::RichText*>(element) != nullptr;
        case Kind::Bar:
            return dynamic_cast<Stage::Slider*>(element) != nullptr;
        case Kind::Sprite:
            return dynamic_cast<UI::UISpriteImage*>(element) != nullptr;
        case Kind::Animation:
            return dynamic_cast<UI::UIAnimatedSprite*>(element) != nullptr;
        case Kind::Chat:
            return dynamic_cast<UI::UIChatPopup*>(element) != nullptr;
        case Kind::Stall:
            return dynamic_cast<UI::UIRoleStall*>(element) != nullptr;
        }
        // Reached only for a value outside the enumerators, since each case above returns.
        return false;
    };
    using Elements = std::vector<std::pair<const char*, Kind>>;
    const Elements chatty{{"UIText_Name", Kind::Label}, {"UIText_Title", Kind::Label}, {"UIChatPopup", Kind::Chat}};
    // The first member of each entry is the template name and is also what NewPlate receives; the
    // second lists the element names to look up with the type each must have. An element added to
    // a template is not noticed here until it is listed.
    const std::vector<std::pair<const char*, Elements>> cases{
        {"UIRoleHeader",
         {{"UIText_Name", Kind::Label},
          {"UIText_SponsorTitle", Kind::Label},
          {"UIText_Title", Kind::Label},
          {"UIText_GuildTitle", Kind::Label},
          {"UIText_TempTitle", Kind::Label},
          {"UISlider_HPBar", Kind::Bar},
          {"UIImage_TeamIcon", Kind::Sprite},
          {"UIImage_PKIcon", Kind::Sprite},
          {"UIAnimatedSprite_SpecialTitle", Kind::Animation},
          {"UIAnimatedSprite_AllyBorder", Kind::Animation},
          {"UIImage_AllyIcon", Kind::Sprite},
          {"UIChatPopup", Kind::Chat},
          {"UIStall", Kind::Stall}}},
        {"UIDecoBotHeader",
         {{"UIText_Name", Kind::Label},
          {"UIText_Title", Kind::Label},
          {"UIChatPopup", Kind::Chat},
          {"UIStall", Kind::Stall}}},
        {"UIMonsterHeader",
         {{"UIText_Name", Kind::Label},
          {"UIText_Title", Kind::Label},
          {"UIText_TempTitle", Kind::Label},
          {"UISlider_HPBar", Kind::Bar},
          {"UIChatPopup", Kind::Chat}}},
        {"UIPetHeader",
         {{"UIText_Name", Kind::Label},
          {"UISprite_SavvyTitle", Kind::Animation},
          {"UIText_Title", Kind::Label},
          {"UISlider_HPBar", Kind::Bar},
          {"UIChatPopup", Kind::Chat}}},
        {"UINPCHeader",
         {{"UIText_Name", Kind::Label},
          {"UIText_Title", Kind::Label},
          {"UISprite_TaskState", Kind::Sprite},
          {"UIChatPopup", Kind::Chat}}},
        {"UIMovingNPCHeader", chatty},
        {"UIWildPetHeader", {{"UIText_Name", Kind::Label}}},
        {"UIPortalHeader", {{"UIText_Name", Kind::Label}}},
        {"UIMarkHeader", {{"UIText_Name", Kind::Label}, {"UISlider_HPBar", Kind::Bar}}},
        {"UIPuppetHeader", {{"UIText_Name", Kind::Label}}},
        {"UIGrowPointHeader", {{"UIText_Name", Kind::Label}}},
    };
    // Taken before the first plate is made. The comparison after the loop needs this starting
    // count, because widgets that already exist would otherwise be counted against the plates.
    const std::size_t widgets = Brannock::LuaSystem::Base::UIObject::InstanceCount();
    for (const auto& [kind, elements] : cases)
    {
        // The plate is taken as the base UIHeader, which is enough because the lookup by element
        // name is on the base. That lets one loop go through the different plate classes.
        auto* plate = NewPlate<UIHeader>(kind);
        ASSERT_NE(plate, nullptr) << kind;
        for (const auto& [field, type] : elements)
        {
            Stage::Component* element = plate->Element(field);
            ASSERT_NE(element, nullptr) << kind << " " << field;
            EXPECT_TRUE(is(type, element)) << kind << " " << field;
            // Being found by name is not enough: the element has to lie in this plate's own branch
            // of the tree, so one found under another plate made earlier in the loop would fail.
            EXPECT_TRUE(element->GetSceneObject().GetTransform().IsChildOf(plate->GetTransform()))
                << kind << " " << field;
        }
    }
    EXPECT_EQ(Brannock::LuaSystem::Base::UIObject::InstanceCount(), widgets) << "no plate makes a widget";
    EXPECT_EQ(CountOf(Stage::LogType::Error), 0u) << ConsoleText();
}

// Follows two fed plates through the options being off, on and off again. The HP bar and the
// titles go on both plates, while the name and the PK and team icons go only on the plate whose
// owner is not the leader.
TEST_F(PlateTest, RolePlateAppliesTheDisplayOptionsWithinASecondAndSparesTheLeader)
{
    auto scene = SampleScene();
    auto leader = MakeSprite(1, "Leader");
    // The leader is set before the plates get their first frame, so that their first pass can
    // already tell the leader's plate from the other.
    scene->Leader = leader;
    auto* other = RolePlate(MakeSprite(2, "Other"));
    auto* own = RolePlate(leader);
    Stepper().Frames(2);
    for (auto* plate : {other, own})
    {
        EXPECT_TRUE(plate->IsShown("UIText_Name"));
        EXPECT_TRUE(plate->IsShown(UIRoleHeader::TitleLabel));
        EXPECT_TRUE(plate->IsShown(UIRoleHeader::GuildTitleLabel));
        EXPECT_TRUE(plate->IsShown(UIRoleHeader::SponsorTitleLabel));
        EXPECT_FALSE(plate->IsShown(UIRoleHeader::TempTitleLabel)) << "an empty title stays hidden";
        EXPECT_TRUE(plate->IsShown(UIRoleHeader::PKIconImage));
        EXPECT_TRUE(plate->IsShown(UIRoleHeader::TeamIconImage));
        EXPECT_TRUE(plate->IsShown("UISlider_HPBar"));
    }

    GameSetting::SetShowHPBar(false);
    GameSetting::SetHideObjectTitle(true);
    GameSetting::SetHideName(true);
    // The setters of GameSetting do not touch the plates; a plate picks the new values up at its
    // own periodic pass. A full second covers one pass of each plate wherever in the second it
    // falls, so a shorter step could leave one of them unchanged.
    Stepper().For(1.0);
    for (auto* plate : {other, own})
    {
        EXPECT_FALSE(plate->IsShown("UISlider_HPBar"));
        EXPECT_FALSE(plate->IsShown(UIRoleHeader::TitleLabel));
        EXPECT_FALSE(plate->IsShown(UIRoleHeader::GuildTitleLabel));
        EXPECT_FALSE(plate->IsShown(UIRoleHeader::SponsorTitleLabel));
    }
    EXPECT_FALSE(other->IsShown("UIText_Name"));
    EXPECT_FALSE(other->IsShown(UIRoleHeader::PKIconImage));
    EXPECT_FALSE(other->IsShown(UIRoleHeader::TeamIconImage));
    // The leader's plate is spared by the hide-name option alone. Its titles and HP bar were
    // expected to be gone just above, together with those of the other plate.
    EXPECT_TRUE(own->IsShown("UIText_Name"));
    EXPECT_TRUE(own->IsShown(UIRoleHeader::PKIconImage));
    EXPECT_TRUE(own->IsShown(UIRoleHeader::TeamIconImage));

    GameSetting::SetShowHPBar(true);
    GameSetting::SetHideObjectTitle(false);
    GameSetting::SetHideName(false);
    Stepper().For(1.0);
    EXPECT_TRUE(other->IsShown("UISlider_HPBar"));
    EXPECT_TRUE(other->IsShown(UIRoleHeader::TitleLabel));
    EXPECT_TRUE(other->IsShown(UIRoleHeader::GuildTitleLabel));
    EXPECT_TRUE(other->IsShown(UIRoleHeader::SponsorTitleLabel));
    // Turning the options off must not show a label that has nothing to say: the temporary title
    // was fed as empty and stays hidden through the whole cycle.
    EXPECT_FALSE(other->IsShown(UIRoleHeader::TempTitleLabel));
    EXPECT_TRUE(other->IsShown("UIText_Name"));
    EXPECT_TRUE(other->IsShown(UIRoleHeader::PKIconImage));
}

TEST_F(PlateTest, AHPBarHiddenByTheOptionIsHiddenOnTheFirstFrame)
{
    // Set before the plates exist and followed by a single frame, so what is seen can only come
    // from the first pass. If that pass came later, the bar would be visible for a moment after
    // the plate appears.
    GameSetting::SetShowHPBar(false);
    auto* monster = NewPlate<UIMonsterHeader>("UIMonsterHeader");
    auto* mark = NewPlate<UIMarkHeader>("UIMarkHeader");
    Stepper().Frame();
    EXPECT_FALSE(monster->IsShown("UISlider_HPBar"));
    // The mark's bar is always shown.
    EXPECT_TRUE(mark->IsShown("UISlider_HPBar"));
}

TEST_F(PlateTest, EveryOtherPlateWithACheckHidesItsNameAndTitleWithinASecond)
{
    // One plate of each remaining class. Checks tells whether the class reacts to the hide-name
    // option; Kind only names the plate in failure messages.
    struct Case
    {
        const char* Kind;
        UIHeader* Plate;
        bool Checks;
    };
    // The order matters, because the title setters below pick plates by index: 0, 1, 2, 4 and 5.
    // Index 3, the wild pet, is left out there, as its plate has no title. Inserting an entry in
    // between shifts the indices, and the casts to the concrete classes would then give null.
    std::vector<Case> cases{
        {"UIDecoBotHeader", NewPlate<UIDecoBotHeader>("UIDecoBotHeader"), true},
        {"UIMonsterHeader", NewPlate<UIMonsterHeader>("UIMonsterHeader"), true},
        {"UIPetHeader", NewPlate<UIPetHeader>("UIPetHeader"), true},
        {"UIWildPetHeader", NewPlate<UIWildPetHeader>("UIWildPetHeader"), true},
        {"UINPCHeader", NewPlate<UINPCHeader>("UINPCHeader"), true},
        {"UIMovingNPCHeader", NewPlate<UIMovingNPCHeader>("UIMovingNPCHeader"), true},
        {"UIPortalHeader", NewPlate<UIPortalHeader>("UIPortalHeader"), false},
        {"UIMarkHeader", NewPlate<UIMarkHeader>("UIMarkHeader"), false},
        {"UIPuppetHeader", NewPlate<UIPuppetHeader>("UIPuppetHeader"), false},
        {"UIGrowPointHeader", NewPlate<UIGrowPointHeader>("UIGrowPointHeader"), false},
    };
    dynamic_cast<UIDecoBotHeader*>(cases[0].Plate)->SetTitle("Sạp hàng");
    dynamic_cast<UIMonsterHeader*>(cases[1].Plate)->SetTitle("Thủ lĩnh");
    dynamic_cast<UIPetHeader*>(cases[2].Plate)->SetTitleID(1);
    dynamic_cast<UINPCHeader*>(cases[4].Plate)->SetTitle("Thợ rèn");
    dynamic_cast<UIMovingNPCHeader*>(cases[5].Plate)->SetTitle("Tiêu sư");
    Stepper().Frames(2);
    for (const Case& each : cases)
    {
        EXPECT_TRUE(each.Plate->IsShown("UIText_Name")) << each.Kind;
    }
    GameSetting::SetHideName(true);
    GameSetting::SetHideObjectTitle(true);
    Stepper().For(1.0);
    for (const Case& each : cases)
    {
        // For a plate that checks, the name must now be hidden, and for one that does not it must
        // still show: true gives an expected false, and false an expected true.
        EXPECT_EQ(each.Plate->IsShown("UIText_Name"), !each.Checks) << each.Kind;
        // Holds for the plates without a title element too, since IsShown reports false for an
        // element the plate does not have.
        EXPECT_FALSE(each.Plate->IsShown("UIText_Title")) << each.Kind;
    }
    GameSetting::SetHideName(false);
    GameSetting::SetHideObjectTitle(false);
    Stepper().For(1.0);
    for (const Case& each : cases)
    {
        EXPECT_TRUE(each.Plate->IsShown("UIText_Name")) << each.Kind;
        // Whether a title is expected back is read from the plate itself. The portal, for example,
        // has no title element, so titled is false and IsShown must be false as well.
        const bool titled = each.Plate->Element("UIText_Title") != nullptr;
        EXPECT_EQ(each.Plate->IsShown("UIText_Title"), titled) << each.Kind;
    }
}

// Goes through pairs of label and colour key, comparing the label's colour with the one the key
// stands for. The names of roles, monsters and pets are not in the table; the end of the test
// shows a monster's name colour being set from outside.
TEST_F(PlateTest, LabelsTakeTheirColoursFromTheNameColourKeys)
{
    struct Case
    {
        UIHeader* Plate;
        const char* Label;
        const char* Key;
    };
    auto* role = NewPlate<UIRoleHeader>("UIRoleHeader");
    auto* deco = NewPlate<UIDecoBotHeader>("UIDecoBotHeader");
    auto* monster = NewPlate<UIMonsterHeader>("UIMonsterHeader");
    auto* pet = NewPlate<UIPetHeader>("UIPetHeader");
    auto* npc = NewPlate<UINPCHeader>("UINPCHeader");
    auto* moving = NewPlate<UIMovingNPCHeader>("UIMovingNPCHeader");
    const std::vector<Case> cases{
        {role, "UIText_Title", "PlayerTitle"},
        {role, "UIText_GuildTitle", "PlayerGuildTitle"},
        {role, "UIText_TempTitle", "PlayerTempTitle"},
        {role, "UIText_SponsorTitle", "PlayerSponsorTitle"},
        {deco, "UIText_Name", "DecoBotName"},
        {deco, "UIText_Title", "DecoBotTitle"},
        {monster, "UIText_Title", "MonsterTitle"},
        {monster, "UIText_TempTitle", "MonsterTempTitle"},
        {pet, "UIText_Title", "PetTitle"},
        {npc, "UIText_Name", "NPCName"},
        {npc, "UIText_Title", "NPCTitle"},
        {moving, "UIText_Name", "NPCName"},
        {NewPlate<UIWildPetHeader>("UIWildPetHeader"), "UIText_Name", "WildPetName"},
        {NewPlate<UIPortalHeader>("UIPortalHeader"), "UIText_Name", "PortalName"},
        {NewPlate<UIPuppetHeader>("UIPuppetHeader"), "UIText_Name", "PuppetName"},
        {NewPlate<UIGrowPointHeader>("UIGrowPointHeader"), "UIText_Name", "GrowPointName"},
    };
    for (const Case& each : cases)
    {
        // The function Key and the field each.Key share a name but do not clash, as the field is
        // only reached through the case.
        EXPECT_EQ(each.Plate->ColorOf(each.Label), Key(each.Key)) << each.Key;
    }
    // A pet's title takes the colour of its title entry.
    pet->SetTitleID(1);
    EXPECT_EQ(pet->TextOf("UIText_Title"), "Thú cưng ngoan");
    EXPECT_EQ(pet->ColorOf("UIText_Title"), Stage::Color(0, 1, 0, 1));
    // The relationship colours are the view's to set.
    monster->SetNameColor(Key("HaterMonsterName"));
    monster->SetHPBarColor(Key("MonsterHPBar"));
    EXPECT_EQ(monster->NameColor(), Key("HaterMonsterName"));
    EXPECT_EQ(monster->HPBarColor(), Key("MonsterHPBar"));
}

// Walks the PK value through positive, negative and zero, and the team rank through a member and
// none. The setters act at once here, with no frame between a call and its check.
TEST_F(PlateTest, PKAndTeamIconsComeFromTheTemplateTables)
{
    auto* plate = NewPlate<UIRoleHeader>("UIRoleHeader");
    plate->SetPKValue(2);
    EXPECT_TRUE(plate->IsShown(UIRoleHeader::PKIconImage));
    EXPECT_EQ(plate->IconSprite(UIRoleHeader::PKIconImage), "Icon_PK_Red");
    // The sign picks the icon: 2 gives the red one, -1 the good one, and 0 hides the image
    // altogether.
    plate->SetPKValue(-1);
    EXPECT_TRUE(plate->IsShown(UIRoleHeader::PKIconImage));
    EXPECT_EQ(plate->IconSprite(UIRoleHeader::PKIconImage), "Icon_PK_Good");
    plate->SetPKValue(0);
    EXPECT_FALSE(plate->IsShown(UIRoleHeader::PKIconImage));

    plate->SetTeamRank(TeamRank::Member);
    EXPECT_TRUE(plate->IsShown(UIRoleHeader::TeamIconImage));
    EXPECT_EQ(plate->IconSprite(UIRoleHeader::TeamIconImage), "Icon_Team_Member");
    plate->SetTeamRank(TeamRank::None);
    EXPECT_FALSE(plate->IsShown(UIRoleHeader::TeamIconImage));

    // A negative PK value hidden by HideName does not come back with the check.
    Stepper().Frame();
    // The value is set again because the zero above had hidden the icon. The setter shows it, the
    // first second with the option on hides it, and the second with the option off leaves it
    // hidden. The positive value 2 in the display options test does return after the same cycle.
    plate->SetPKValue(-1);
    GameSetting::SetHideName(true);
    Stepper().For(1.0);
    GameSetting::SetHideName(false);
    Stepper().For(1.0);
    EXPECT_FALSE(plate->IsShown(UIRoleHeader::PKIconImage));
}

// Counts how often the title's cycle was started. The count goes 0, 1, 2, 3: none on setting the
// id, one a frame later, one after the option hides and shows the title, and one after the plate
// itself is switched off and on.
TEST_F(PlateTest, AnAnimatedTitlePlaysOneFrameLaterAndRestartsOnlyWhenShownAgain)
{
    auto* plate = NewPlate<UIRoleHeader>("UIRoleHeader");
    Stepper().Frame();
    plate->SetAnimatedTitleID(1);
    EXPECT_TRUE(plate->IsShown(UIRoleHeader::SpecialTitle));
    EXPECT_EQ(plate->AnimatedTitle().SpriteNames, (std::vector<std::string>{"Title_1_0", "Title_1_1"}));
    EXPECT_FLOAT_EQ(plate->AnimatedTitle().Scale, 1.5f);
    // The sprites and the scale are in place as soon as the id is set, but the start is put off
    // until the next frame, so the count is still zero.
    EXPECT_EQ(plate->AnimatedTitle().Plays, 0);
    Stepper().Frame();
    EXPECT_EQ(plate->AnimatedTitle().Plays, 1);
    const auto* sprite =
        plate->ElementAs<Brannock::Engine::Utilities::Native::UI::UIAnimatedSprite>(UIRoleHeader::SpecialTitle);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->IsPlaying());
    EXPECT_EQ(sprite->AtlasName, "Titles");
    // The checks of the next seconds leave the running cycle alone.
    Stepper().For(3.0);
    EXPECT_EQ(plate->AnimatedTitle().Plays, 1);
    // Hidden by the option and shown again: it starts anew.
    GameSetting::SetHideObjectTitle(true);
    Stepper().For(1.0);
    EXPECT_FALSE(plate->IsShown(UIRoleHeader::SpecialTitle));
    GameSetting::SetHideObjectTitle(false);
    Stepper().For(1.0);
    EXPECT_TRUE(plate->IsShown(UIRoleHeader::SpecialTitle));
    EXPECT_EQ(plate->AnimatedTitle().Plays, 2);
    // The plate hidden and shown again restarts it as well.
    plate->GetSceneObject().SetActive(false);
    plate->GetSceneObject().SetActive(true);
    Stepper().Frame();
    EXPECT_EQ(plate->AnimatedTitle().Plays, 3);
    // An id without a title hides it.
    plate->SetAnimatedTitleID(99);
    EXPECT_FALSE(plate->IsShown(UIRoleHeader::SpecialTitle));
}

// Checks the bar's value against HP divided by the maximum, as 50 of 200 gives 0.25. The last
// case, 5 of 0, has no such quotient, and the bar must then read 0.
TEST_F(PlateTest, HPBarsShowTheirFractionAndAnEmptyBarForAMaximumOfZero)
{
    struct Case
    {
        int HP;
        int MaxHP;
        float Value;
    };
    auto* plate = NewPlate<UIMonsterHeader>("UIMonsterHeader");
    for (const Case& each : {Case{50, 200, 0.25f}, Case{200, 200, 1.0f}, Case{0, 200, 0.0f}, Case{5, 0, 0.0f}})
    {
        plate->UpdateHP(each.HP, each.MaxHP);
        EXPECT_FLOAT_EQ(plate->HPBarValue(), each.Value) << each.HP << "/" << each.MaxHP;
    }
}

// Setters only ask for a rebuild; the work is done in the next frame. The test reads the counters
// before the calls, straight after them and one frame later.
TEST_F(PlateTest, LayoutRebuildsRunOneFrameAfterTheirRequest)
{
    auto* plate = NewPlate<UIRoleHeader>("UIRoleHeader");
    // Two frames let the layout of the new plate run, as the first pass asks for one and it
    // follows a frame later. Without them that rebuild would be added to the difference measured
    // below.
    Stepper().Frames(2);
    const int layouts = plate->LayoutRebuilds();
    const int names = plate->NameBoxRebuilds();
    plate->SetTitle("Đại hiệp");
    plate->SetPKValue(1);
    EXPECT_EQ(plate->LayoutRebuilds(), layouts);
    EXPECT_EQ(plate->NameBoxRebuilds(), names);
    Stepper().Frame();
    // The title and the PK value both changed, yet the layout counter rises by one, not two:
    // requests made within one frame are merged.
    EXPECT_EQ(plate->LayoutRebuilds(), layouts + 1);
    EXPECT_EQ(plate->NameBoxRebuilds(), names + 1);

    // The cancelling form keeps only the last of the requests of one frame.
    auto* wild = NewPlate<UIWildPetHeader>("UIWildPetHeader");
    Stepper().Frames(2);
    const int wildLayouts = wild->LayoutRebuilds();
    // With a name and two explicit requests, three calls fall into one frame. The counter must
    // rise by one.
    wild->SetName("Sói con");
    wild->RebuildLayout();
    wild->RebuildLayout();
    Stepper().Frame();
    EXPECT_EQ(wild->LayoutRebuilds(), wildLayouts + 1);
}

// Follows the rebuild counters over four stretches: the start, a stretch in which nothing visible
// changes, setters that do change something, and a pass that hides the names. The expected totals
// after the start are +0, +1 and +2.
TEST_F(PlateTest, APlateIsLaidOutAgainOnlyWhenWhatItShowsHasChanged)
{
    auto* role = RolePlate(MakeSprite(2, "Other"));
    auto* monster = NewPlate<UIMonsterHeader>("UIMonsterHeader");
    monster->SetName("Sói xám");
    monster->SetTitle("Đầu đàn");
    // The first pass, at the first frame, lays the plates out; so do the passes that change them.
    Stepper().For(2.0);
    // Only a lower bound, since the number of rebuilds while the plates settle is not fixed here.
    // The exact comparisons start from the values read just below.
    EXPECT_GE(role->LayoutRebuilds(), 1);
    EXPECT_GE(role->NameBoxRebuilds(), 1);
    EXPECT_GE(monster->LayoutRebuilds(), 1);
    const int roleLayouts = role->LayoutRebuilds();
    const int roleNames = role->NameBoxRebuilds();
    const int monsterLayouts = monster->LayoutRebuilds();

    // Three more passes, setters giving the same values and HP changes leave the layout as it is.
    Stepper().For(3.0);
    // These repeat the values from RolePlate and from the start of this test, so the setters must
    // notice that nothing differs and ask for no rebuild.
    role->SetTitle("Bang chủ");
    role->SetPKValue(2);
    role->SetTeamRank(TeamRank::Leader);
    monster->SetTitle("Đầu đàn");
    // HP changes how far the bar is filled but not the room it takes, so the layout can stay.
    // Resizing the bar further down does count as a change.
    monster->UpdateHP(30, 120);
    // Long enough for another pass and for a delayed rebuild to run, so a wrongly made request
    // would have reached the counters by now.
    Stepper().For(1.5);
    EXPECT_EQ(role->LayoutRebuilds(), roleLayouts);
    EXPECT_EQ(role->NameBoxRebuilds(), roleNames);
    EXPECT_EQ(monster->LayoutRebuilds(), monsterLayouts);

    // A setter that changes what shows: one layout in the next frame, however many requests came.
    role->SetTitle("Trưởng lão");
    role->SetGuildTitle("Võ Đang");
    role->SetTeamRank(TeamRank::None);
    monster->SetHPBarSize({90.0f, 8.0f});
    Stepper().Frame();
    EXPECT_EQ(role->LayoutRebuilds(), roleLayouts + 1);
    EXPECT_EQ(role->NameBoxRebuilds(), roleNames + 1);
    EXPECT_EQ(monster->LayoutRebuilds(), monsterLayouts + 1);

    // A pass that changes what shows (the option hides the names) lays it out once, the passes after it
    // not again.
    GameSetting::SetHideName(true);
    Stepper().For(1.0);
    EXPECT_FALSE(role->IsShown("UIText_Name"));
    EXPECT_FALSE(monster->IsShown("UIText_Name"));
    // Counted from the start of the test's baseline: one rebuild came from the setters and one
    // from the pass that hid the name.
    EXPECT_EQ(role->LayoutRebuilds(), roleLayouts + 2);
    EXPECT_EQ(monster->LayoutRebuilds(), monsterLayouts + 2);
    Stepper().For(3.0);
    EXPECT_EQ(role->LayoutRebuilds(), roleLayouts + 2);
    // The name box has a counter of its own. Hiding the name brings on a layout of the plate but
    // none of the name box, which stays at the one rebuild the setters caused.
    EXPECT_EQ(role->NameBoxRebuilds(), roleNames + 1);
    EXPECT_EQ(monster->LayoutRebuilds(), monsterLayouts + 2);
}

// Plates made in the same frame would all do their periodic work in the same later frame if their
// passes ran in step. The test notes the frame in which each plate's second pass takes effect and
// wants these frames to differ.
TEST_F(PlateTest, PlatesMadeTogetherRunTheirSecondCheckInDifferentFrames)
{
    constexpr int Plates = 12;
    std::vector<UIHeader*> plates;
    for (int i = 0; i < Plates; ++i)
    {
        plates.push_back(NewPlate<UIMonsterHeader>("UIMonsterHeader"));
        plates.back()->SetName("Sói xám " + std::to_string(i + 1));
    }
    // The first pass of every plate runs at its first frame: the names show at once.
    Stepper().Frame();
    for (UIHeader* plate : plates)
    {
        EXPECT_TRUE(plate->IsShown("UIText_Name"));
    }
    // The option now hides the name at each plate's second pass: note the frame of each.
    GameSetting::SetHideName(true);
    // -1 means the name has not been seen hidden yet. Frames count from 1, so a plate whose second
    // pass did not come within the 20 frames keeps -1 and fails the lower bound below.
    std::vector<int> hiddenAt(Plates, -1);
    for (int frame = 1; frame <= 20; ++frame)
    {
        Stepper().Frame();
        for (int i = 0; i < Plates; ++i)
        {
            // The test for a negative entry keeps the first frame in which the name was hidden;
            // later frames would otherwise overwrite it.
            if (hiddenAt[i] < 0 && !plates[i]->IsShown("UIText_Name"))
            {
                hiddenAt[i] = frame;
            }
        }
    }
    std::set<int> frames;
    for (int i = 0; i < Plates; ++i)
    {
        EXPECT_GE(hiddenAt[i], 1) << "plate " << i << " ran its second pass within the second";
        frames.insert(hiddenAt[i]);
    }
    // The set holds distinct frames only. With 12 plates, at least 10 frames leave room for a few
    // shared ones: frames 1 to 10 with two of them used twice would still pass.
    EXPECT_GE(frames.size(), 10u) << "the second passes of plates made together are spread";
}

// The portal plate puts the brackets on itself, so Name returns "[x]" for a given "x" and callers
// pass the bare name. The NPC plate starts without a task icon, shows one for each of three states
// and hides it again on None.
TEST_F(PlateTest, PortalNamesStandInBracketsAndNPCsShowTheirTaskState)
{
    auto* portal = NewPlate<UIPortalHeader>("UIPortalHeader");
    portal->SetName("x");
    EXPECT_EQ(portal->Name(), "[x]");

    using State = UINPCHeader::NPCTaskState;
    auto* npc = NewPlate<UINPCHeader>("UINPCHeader");
    EXPECT_FALSE(npc->IsShown(UINPCHeader::TaskStateIcon));
    const std::vector<std::pair<State, std::string>> cases{{State::AssignTask, "Icon_Task_Assign"},
                                                           {State::ReturnTask, "Icon_Task_Return"},
                                                           {State::Both, "Icon_Task_Both"}};
    for (const auto& [state, sprite] : cases)
    {
        npc->SetTaskState(state);
        EXPECT_TRUE(npc->IsShown(UINPCHeader::TaskStateIcon));
        EXPECT_EQ(npc->TaskSprite(), sprite);
    }
    npc->SetTaskState(State::None);
    EXPECT_FALSE(npc->IsShown(UINPCHeader::TaskStateIcon));
}

TEST_F(PlateTest, ChatBubblesAndStallSignsShowWhatTheyAreGiven)
{
    auto owner = MakeSprite(2, "Owner");
    auto* role = NewPlate<UIRoleHeader>("UIRoleHeader");
    auto* deco = NewPlate<UIDecoBotHeader>("UIDecoBotHeader");
    role->SetOwner(owner);
    Stepper().Frame();
    // The name comes first and the empty string second, so the second round checks that a sign
    // already showing is taken down again. The expected visibility is read from the first
    // character: it is zero only for the empty string.
    for (auto* stallName : {"Sạp vũ khí", ""})
    {
        role->SetStallName(stallName);
        deco->SetStallName(stallName);
        EXPECT_EQ(role->IsShown("UIStall"), *stallName != 0);
        EXPECT_EQ(deco->IsShown("UIStall"), *stallName != 0);
        ASSERT_NE(role->StallSign(), nullptr);
        EXPECT_EQ(role->StallSign()->StallName(), stallName);
    }
    // The owner was given to the plate before it had a stall name, and the sign must still have
    // it.
    EXPECT_EQ(role->StallSign()->GetOwner(), owner);

    auto* monster = NewPlate<UIMonsterHeader>("UIMonsterHeader");
    // Lets the new plate's own layout finish first, so that the rise by one after the chat belongs
    // to the chat alone.
    Stepper().Frames(2);
    const int layouts = monster->LayoutRebuilds();
    monster->DisplayChat("Gừ gừ");
    const auto* popup = monster->ElementAs<Brannock::Engine::Utilities::Native::UI::UIChatPopup>("UIChatPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsShown());
    Stepper().Frame();
    EXPECT_EQ(monster->LayoutRebuilds(), layouts + 1);
}

TEST_F(PlateTest, TappingAStallSignSelectsItsOwnerInTheCurrentScene)
{
    // Connects the signs' taps to the scene's selection, and has to come before the first click.
    UIHeader::InstallStallSelection();
    const auto scene = SampleScene();
    auto owner = MakeSprite(2, "Owner");
    auto* role = NewPlate<UIRoleHeader>("UIRoleHeader");
    role->SetOwner(owner);
    role->SetStallName("Sạp vũ khí");
    Stepper().Frame();
    ASSERT_NE(role->StallSign(), nullptr);
    role->StallSign()->ButtonClicked();
    EXPECT_EQ(scene->SelectedTarget(), owner);
    // Only the sign loses its owner. The click before left a real selection, so null afterwards
    // shows that the tap cleared it and not that nothing had been selected yet.
    role->StallSign()->SetOwner(nullptr);
    role->StallSign()->ButtonClicked();
    EXPECT_EQ(scene->SelectedTarget(), nullptr); // a missing owner clears the selection
}

TEST_F(PlateTest, AGatherPointsPlateTakesTheOffsetOfItsOwnModel)
{
    Brannock::Game::Renderers::GrowPointRenderer::ReadData(
        Brannock::Engine::Utilities::AssetBundleUtils::LoadWithCrypto("Config.native3d"));
    // The record for id 61 has to exist before the point is created with that id further down. The
    // points' data is read first, since the plate's offset depends on the model.
    auto& record = Brannock::Engine::Logic::SessionData::GrowPoints()[61];
    record.RoleID = 61;
    record.Name = "Mỏ quặng";
    Stage::SceneObject& object = Stage::Scene::CreateObject("Mỏ quặng (ID: 61)");
    auto& view = object.AddComponent<GrowPoint>();
    const auto point = Brannock::Game::Objects::GGrowPoint::Create(61, 7002, view);
    ASSERT_NE(view.NamePlate(), nullptr);
    // The offset of "Ore_1", not of a monster template with the same id.
    EXPECT_EQ(view.NamePlate()->Offset(), Stage::Vector2(0, 80));
}

TEST_F(PlateTest, OffsetsPlaceTheirTargetRectangle)
{
    auto* monster = NewPlate<UIMonsterHeader>("UIMonsterHeader");
    monster->SetOffset({0, 140});
    EXPECT_EQ(monster->Offset(), Stage::Vector2(0, 140));
    auto* deco = NewPlate<UIDecoBotHeader>("UIDecoBotHeader");
    deco->SetOffset({3, 210});
    // Reads the position from the rectangle of the plate's own object instead of through Offset,
    // so it shows that the offset really moves the plate and is not merely stored.
    EXPECT_EQ(deco->GetSceneObject().GetComponent<Stage::RectTransform>()->AnchoredPosition(), Stage::Vector2(3, 210));
}

} // namespace
} // namespace WorldTesting
