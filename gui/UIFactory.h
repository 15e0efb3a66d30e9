#pragma once

#include "gui/UIRectTransform.h"

#include <functional>
#include <span>
#include <string>

namespace Brannock::LuaSystem
{
// The client's standard dialogs, shown through three content screens on the always-on-top root: a new
// "MessageBox" per message, one held "NotificationBox" that takes further messages, and one held
// "WaitingBox" shown with a text and hidden again. A held box counts only while its screen is live.
class UIFactory
{
public:
    static constexpr const char* DefaultTitle = "Thông báo";
    using Action = std::function<void()>;

    // (title, message, ok, cancel) as given; an empty action is no button.
    static GUI::UIRectTransform* ShowMessageBox(const std::string& title, const std::string& message, Action ok,
                                                Action cancel);
    // Cancel is a button that only closes the box when `showCancel`, else none.
    static GUI::UIRectTransform* ShowMessageBox(const std::string& title, const std::string& message, Action ok,
                                                bool showCancel);
    // Ok is a button that only closes the box when `showOK`, else none; no cancel.
    static GUI::UIRectTransform* ShowMessageBox(const std::string& title, const std::string& message, bool showOK);
    static GUI::UIRectTransform* ShowMessageBox(const std::string& message, Action ok, Action cancel);
    static GUI::UIRectTransform* ShowMessageBox(const std::string& message, Action ok, bool showCancel);
    static GUI::UIRectTransform* ShowMessageBox(const std::string& message, bool showOK);

    static void ShowNotification(const std::string& message);
    // The text made from the composite format ("{0}", "{1}" ...) and the arguments.
    static void ShowNotification(const std::string& formatter, std::span<const std::string> args);
    static void ShowWaitingBox(const std::string& message);
    static void CloseWaitingBox();
    // Forgets both held boxes without closing them.
    static void Reset();

    // Routes the connections' prompts (waiting and message boxes) to these boxes.
    static void ConnectNetworkPrompts();

private:
    static GUI::UIRectTransform* HeldBox(int& widgetID);
    static void BringToFront(GUI::UIRectTransform& root);

    // The action of a button that only closes its box.
    static const Action s_DoNothing;
};
} // namespace Brannock::LuaSystem
