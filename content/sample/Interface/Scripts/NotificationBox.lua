-- The one notification box; later messages are appended.
function NotificationBox:Initialize(message) Screens.Event("NotificationBox", "Message", message) end
function NotificationBox:AppendMessage(message) Screens.Event("NotificationBox", "Message", message) end
