/*
 * Holds the state of a player role's plate and the names of the elements it drives. The public
 * setters are the way in; the stored values behind them let the settings pass rebuild visibility
 * after an option changes. The protected overrides hand the base the layout box, the two
 * animations and the first-frame and settings steps.
 */
#pragma once

#include "world/plates/UIHeader.h"
#include "world/roles/RoleEnums.h"

#include <memory>

namespace Brannock::Game::Components
{

// The plate of a player role: name, four titles, HP bar, team and PK icons, the animated title, the
// alliance border and icon, the chat bubble and the stall sign. Its HideName option spares the leader.
class UIRoleHeader : public UIHeader
{
public:
    // One row of the table that gives a PK value its sprite; SetPKValue compares values for
    // equality.
    struct PKIcon
    {
        std::int32_t PKValue = 0;
        std::string SpriteName;
    };
    // One row of the table that gives a team rank its sprite, searched by SetTeamRank.
    struct TeamIcon
    {
        Objects::TeamRank Rank = Objects::TeamRank::None;
        std::string SpriteName;
    };

    // Names of the plate's elements, by which they are looked up at run time. They must match the
    // names in the plate's layout, since a wrong one is not caught when compiling.
    static constexpr std::string_view TitleLabel = "UIText_Title";
    static constexpr std::string_view GuildTitleLabel = "UIText_GuildTitle";
    static constexpr std::string_view TempTitleLabel = "UIText_TempTitle";
    static constexpr std::string_view SponsorTitleLabel = "UIText_SponsorTitle";
    static constexpr std::string_view TeamIconImage = "UIImage_TeamIcon";
    static constexpr std::string_view PKIconImage = "UIImage_PKIcon";
    static constexpr std::string_view SpecialTitle = "UIAnimatedSprite_SpecialTitle";
    static constexpr std::string_view AllyBorder = "UIAnimatedSprite_AllyBorder";
    static constexpr std::string_view AllyIcon = "UIImage_AllyIcon";
    static constexpr std::string_view Stall = "UIStall";

    // The four text titles share one base helper and differ only in the label they name.
    void SetTitle(const std::string& title) { SetTitleText(TitleLabel, title); }
    void SetSponsorTitle(const std::string& title) { SetTitleText(SponsorTitleLabel, title); }
    void SetGuildTitle(const std::string& title) { SetTitleText(GuildTitleLabel, title); }
    void SetTempTitle(const std::string& title) { SetTitleText(TempTitleLabel, title); }
    [[nodiscard]] std::int32_t PKValue() const { return m_PKValue; }
    void SetPKValue(std::int32_t value);
    [[nodiscard]] Objects::TeamRank TeamRank() const { return m_TeamRank; }
    void SetTeamRank(Objects::TeamRank rank);
    [[nodiscard]] std::int32_t AnimatedTitleID() const { return m_AnimatedTitleID; }
    void SetAnimatedTitleID(std::int32_t id);
    void SetAllyData(std::int32_t borderID, std::int32_t iconID);
    // Null before an owner is set and again once the owner is destroyed, so check the result
    // before use.
    [[nodiscard]] std::shared_ptr<Objects::GSprite> Owner() const { return m_Owner.lock(); }
    // The stall sign's owner too (a tap on the sign selects it).
    void SetOwner(const std::shared_ptr<Objects::GSprite>& owner);
    void SetStallName(const std::string& stallName);
    [[nodiscard]] const std::string& StallName() const { return m_StallName; }

    // These two return references to the live members, so a caller sees later changes and must not
    // outlive the plate.
    [[nodiscard]] const PlateAnimation& AnimatedTitle() const { return m_SpecialTitle; }
    [[nodiscard]] const PlateAnimation& AllyBorderAnimation() const { return m_AllyBorder; }
    // The sprite the named icon image shows.
    [[nodiscard]] std::string IconSprite(std::string_view name) const;

    void Deserialize(const Stage::FieldReader& reader);
    // Copies the icon tables along with the base part, not the values of a particular role.
    void CloneFrom(const UIRoleHeader& original, Stage::CloneContext& context);
    static void RegisterType();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    [[nodiscard]] bool HasSettingsCheck() const override { return true; }
    void SettingsPass() override;
    [[nodiscard]] Stage::RectTransform* LayoutBox() const override;
    // Lists both animations for the base. The pointers refer to members of this plate and give no
    // ownership.
    [[nodiscard]] std::vector<PlateAnimation*> Animations() override { return {&m_SpecialTitle, &m_AllyBorder}; }

private:
    void SetIcon(std::string_view name, const std::string& sprite);

    // Filled by Deserialize or CloneFrom. Order matters when a key appears twice, because the
    // search stops at the first match.
    std::vector<PKIcon> m_PKIcons;
    std::vector<TeamIcon> m_TeamIcons;
    // 0 means no PK icon.
    std::int32_t m_PKValue = 0;
    Objects::TeamRank m_TeamRank = Objects::TeamRank::None;
    // -1 means no animated title; SettingsPass then leaves the special title alone.
    std::int32_t m_AnimatedTitleID = -1;
    // Weak, so that the plate does not keep its role alive; it is locked each time it is used.
    std::weak_ptr<Objects::GSprite> m_Owner;
    std::string m_StallName;
    // Filled by SetAnimatedTitleID, while m_AllyBorder is filled by SetAllyData; both can hold
    // data without playing.
    PlateAnimation m_SpecialTitle;
    PlateAnimation m_AllyBorder;
    std::string m_AllyIconBundle;
    std::string m_AllyIconAtlas;
    std::string m_AllyIconSprite;
};

} // namespace Brannock::Game::Components
