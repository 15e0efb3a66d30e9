#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace LocalWorld
{

// What the game server keeps of the leader's belongings and looks, by fixed rules (LocalInventory.cpp):
// an item pack on the ground holding a sword, a bag of items, one pet, one task, two owned titles, the
// fashion, weapon-look and riding switches, wings, and the captcha last asked.
struct LocalInventory
{
    static constexpr int ItemPackID = 5001;
    static constexpr int PackedItemID = 1;
    static constexpr int PackedTemplateID = 101;
    static constexpr int BagSite = 10;
    static constexpr int PetID = 7;
    static constexpr int TaskID = 1;
    static constexpr int MountTemplateID = 107;
    // The captcha's offered answers; the right one is the second.
    static constexpr const char* CaptchaAnswers[] = {"A7", "B2", "C9"};
    static constexpr const char* CaptchaRightAnswer = "B2";

    struct Item
    {
        int ID = 0;
        int TemplateID = 0;
        int Site = 0;
        int Position = 0;
    };

    std::mutex Mutex;
    std::map<int, Item> Pack{{0, Item{PackedItemID, PackedTemplateID, 0, 0}}};
    std::map<int, Item> Bag;
    std::set<int> Tasks;
    std::vector<int> Titles{1, 2};
    bool Fashion = false;
    bool WeaponVisual = false;
    bool Riding = false;
    std::optional<std::string> CaptchaAsked;
    std::vector<std::string> CaptchaAnswersReceived;
};

} // namespace LocalWorld
