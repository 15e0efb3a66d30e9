/*
 * Runs the plate of a player role. Deserialize or CloneFrom fills the tables that turn a PK value
 * or team rank into a sprite, and the setters search them, so the tables have to come first. Each
 * setter stores its value and updates its elements at once. SettingsPass later reads the stored
 * values again to apply the options for hiding names and titles, sparing the leader's name, and
 * restarts animations that were held back.
 */
#include "world/plates/UIRoleHeader.h"

#include "data/session/SessionData.h"
#include "data/settings/GameSetting.h"
#include "data/templates/NameColorTypes.h"
#include "data/titles/AnimatedTitleManager.h"
#include "gui/native/UIRoleStall.h"
#include "gui/native/UISpriteImage.h"
#include "stage/scene/ComponentRegistry.h"
#include "stage/scene/FieldReader.h"
#include "world/scene/GScene.h"

namespace Brannock::Game::Components
{
using Engine::Logic::GameSetting;
using Engine::Managers::AnimatedTitleManager;
using Engine::Utilities::Native::UI::UISpriteImage;

void UIRoleHeader::RegisterType()
{
    Stage::ComponentRegistry::Register<UIRoleHeader>("UIRoleHeader");
}

void UIRoleHeader::Deserialize(const Stage::FieldReader& reader)
{
    UIHeader::Deserialize(reader);
    for (std::size_t i = 0; i < reader.ListSize("PKIcons"); ++i)
    {
        const auto item = reader.ListItem("PKIcons", i);
        // Missing fields fall back to 0 and an empty sprite name. A PK entry with the value 0 is
        // never searched for, because SetPKValue hides the icon for 0.
        m_PKIcons.push_back({item->Int("PKValue").value_or(0), item->Text("SpriteName").value_or("")});
    }
    for (std::size_t i = 0; i < reader.ListSize("TeamIcons"); ++i)
    {
        const auto item = reader.ListItem("TeamIcons", i);
        m_TeamIcons.push_back(
            {static_cast<Objects::TeamRank>(item->Int("Rank").value_or(0)), item->Text("SpriteName").value_or("")});
    }
}

void UIRoleHeader::CloneFrom(const UIRoleHeader& original, Stage::CloneContext& context)
{
    // The base part is cloned first, then the two lookup tables. PK value, rank, titles and owner
    // are not copied here; they belong to one role and come through the setters.
    UIHeader::CloneFrom(original, context);
    m_PKIcons = original.m_PKIcons;
    m_TeamIcons = original.m_TeamIcons;
}

void UIRoleHeader::OnCreate()
{
    // The four title labels and the stall sign start hidden, since a new plate has no text for
    // them yet.
    for (const std::string_view label : {TitleLabel, GuildTitleLabel, TempTitleLabel, SponsorTitleLabel})
    {
        Show(label, false);
    }
    SetLabelColorByKey(TitleLabel, Engine::Managers::NameColorTypes::PlayerTitle);
    SetLabelColorByKey(GuildTitleLabel, Engine::Managers::NameColorTypes::PlayerGuildTitle);
    SetLabelColorByKey(TempTitleLabel, Engine::Managers::NameColorTypes::PlayerTempTitle);
    SetLabelColorByKey(SponsorTitleLabel, Engine::Managers::NameColorTypes::PlayerSponsorTitle);
    Show(Stall, false);
}

void UIRoleHeader::OnFirstFrame()
{
    HideHPBarByOption();
}

Stage::RectTransform* UIRoleHeader::LayoutBox() const
{
    return ParentRectOf("UISlider_HPBar");
}

// Brings the plate in line with the current options: HP bar first, then titles and their
// animations, then name and icons, and last the layout, so that the rebuild sees the final
// visibility of them all.
void UIRoleHeader::SettingsPass()
{
    (void)ApplyHPBarOption();
    if (GameSetting::HideObjectTitle())
    {
        // Both branches pass the same four labels; the flag tells ApplyTitles whether the option
        // hides them.
        ApplyTitles({TitleLabel, TempTitleLabel, GuildTitleLabel, SponsorTitleLabel}, true);
        ShowAnimation(SpecialTitle, m_SpecialTitle, false);
    }
    else
    {
        ApplyTitles({TitleLabel, TempTitleLabel, GuildTitleLabel, SponsorTitleLabel}, false);
        // A role without a guild title does not get its alliance border started here.
        if (!TextOf(GuildTitleLabel).empty())
        {
            PlayIfStopped(AllyBorder, m_AllyBorder);
        }
        // -1 means that no animated title was set, so there is nothing to bring back.
        if (m_AnimatedTitleID != -1)
        {
            ShowAnimation(SpecialTitle, m_SpecialTitle, true);
            PlayIfStopped(SpecialTitle, m_SpecialTitle);
        }
    }
    const auto scene = Objects::GScene::Current();
    const auto owner = m_Owner.lock();
    // Either pointer can be null, as the owner is held weakly and there may be no current scene.
    // The role then counts as not the leader, and the name option applies to it.
    const bool isLeader = owner != nullptr && scene != nullptr && scene->Leader == owner;
    // With HideName on, the leader still takes the else branch and keeps name and icons, while
    // another role loses all three. With it off, both take the else branch.
    if (GameSetting::HideName() && !isLeader)
    {
        Show("UIText_Name", false);
        Show(TeamIconImage, false);
        Show(PKIconImage, false);
    }
    else
    {
        Show("UIText_Name", true);
        // The icons may have been hidden by an earlier pass, so they are shown again from the
        // stored values. A rank of None leaves the team icon as it is.
        if (m_TeamRank != Objects::TeamRank::None)
        {
            Show(TeamIconImage, true);
        }
        if (m_PKValue > 0)
        {
            Show(PKIconImage, true);
        }
        // Needed only when the name is visible; the layout of the whole plate is rebuilt after
        // either branch.
        RebuildNameBox();
    }
    RebuildLayout();
}

// Points the named image at a sprite and loads it; a plate without that image is left unchanged.
void UIRoleHeader::SetIcon(std::string_view name, const std::string& sprite)
{
    if (auto* image = ElementAs<UISpriteImage>(name))
    {
        image->SetSpriteName(sprite);
        image->Load();
    }
}

// Reads the name from the image itself, not from the icon tables. A missing image gives an empty
// string.
std::string UIRoleHeader::IconSprite(std::string_view name) const
{
    const auto* image = ElementAs<UISpriteImage>(name);
    return image == nullptr ? std::string() : image->SpriteName();
}

void UIRoleHeader::SetPKValue(std::int32_t value)
{
    // Stored even when it is 0, because SettingsPass decides from this value whether to show the
    // icon again.
    m_PKValue = value;
    if (value != 0)
    {
        Show(PKIconImage, true);
        // The first entry equal to the value wins. The match is exact, not a threshold: with
        // entries for 1 and 3, a value of 3 passes over the first and loads the second.
        for (const PKIcon& icon : m_PKIcons)
        {
            if (icon.PKValue == value)
            {
                SetIcon(PKIconImage, icon.SpriteName);
                break;
            }
        }
    }
    else
    {
        Show(PKIconImage, false);
    }
    RebuildNameBox();
}

void UIRoleHeader::SetTeamRank(Objects::TeamRank rank)
{
    m_TeamRank = rank;
    if (rank == Objects::TeamRank::None)
    {
        Show(TeamIconImage, false);
    }
    else if (!m_TeamIcons.empty())
    {
        Show(TeamIconImage, true);
        // As with the PK icons, the first entry with this rank sets the sprite and ends the
        // search.
        for (const TeamIcon& icon : m_TeamIcons)
        {
            if (icon.Rank == rank)
            {
                SetIcon(TeamIconImage, icon.SpriteName);
                break;
            }
        }
    }
    // Reached for every rank, None included, since hiding an icon changes the name box as much as
    // showing one.
    RebuildNameBox();
}

void UIRoleHeader::SetAnimatedTitleID(std::int32_t id)
{
    // Kept for SettingsPass, which tests it against -1 when titles are allowed again.
    m_AnimatedTitleID = id;
    const auto* title = AnimatedTitleManager::GetTitle(id);
    if (title == nullptr)
    {
        ShowAnimation(SpecialTitle, m_SpecialTitle, false);
        return;
    }
    ShowAnimation(SpecialTitle, m_SpecialTitle, true);
    // The animation's data is filled in before the play is requested, so that playback on the next
    // frame finds the new bundle, atlas, sprites and scale.
    m_SpecialTitle.BundleDir = title->Bundle;
    m_SpecialTitle.AtlasName = title->Atlas;
    m_SpecialTitle.SpriteNames = title->Sprites;
    // Hundredths again: 80 becomes 0.8f.
    m_SpecialTitle.Scale = static_cast<float>(title->Scale) / 100.0f;
    PlayNextFrame(std::string(SpecialTitle), m_SpecialTitle);
}

void UIRoleHeader::SetAllyData(std::int32_t borderID, std::int32_t iconID)
{
    const auto* border = AnimatedTitleManager::GetAllyBorderData(borderID);
    const auto* icon = AnimatedTitleManager::GetAllyIconData(iconID);
    // Border and icon are shown as a pair: a known border with an unknown icon hides both.
    if (border == nullptr || icon == nullptr)
    {
        ShowAnimation(AllyBorder, m_AllyBorder, false);
        Show(AllyIcon, false);
        return;
    }
    ShowAnimation(AllyBorder, m_AllyBorder, true);
    Show(AllyIcon, true);
    m_AllyBorder.BundleDir = border->AssetBundle;
    m_AllyBorder.AtlasName = border->Atlas;
    m_AllyBorder.SpriteNames = border->Sprites;
    // The division by 1000 turns 1500 into 1.5f; the float divisor keeps the fraction.
    m_AllyBorder.Duration = static_cast<float>(border->AnimationDuration) / 1000.0f;
    // With titles hidden the border is prepared but not started. SettingsPass starts it when
    // titles are shown again, provided the guild title has text.
    if (!GameSetting::HideObjectTitle())
    {
        PlayNextFrame(std::string(AllyBorder), m_AllyBorder);
    }
    // The icon is a still image, so it is loaded at once and does not wait for the title option.
    // Bundle, atlas and sprite are set before Load, which needs all three.
    if (auto* image = ElementAs<UISpriteImage>(AllyIcon))
    {
        image->SetBundleDir(icon->AssetBundle);
        image->SetAtlasName(icon->Atlas);
        image->SetSpriteName(icon->Sprite);
        image->Load();
    }
}

void UIRoleHeader::SetStallName(const std::string& stallName)
{
    // An empty name is how a stall is closed: it hides the sign, and the empty text is still
    // stored and passed on.
    Show(Stall, !stallName.empty());
    m_StallName = stallName;
    if (auto* sign = StallSign())
    {
        sign->SetStallName(stallName);
    }
}

// The plate and its stall sign get the same owner, so call this again when the owner changes
// instead of setting one of them alone.
void UIRoleHeader::SetOwner(const std::shared_ptr<Objects::GSprite>& owner)
{
    m_Owner = owner;
    if (auto* sign = StallSign())
    {
        sign->SetOwner(owner);
    }
}

} // namespace Brannock::Game::Components
