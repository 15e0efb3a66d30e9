-- The one notification box; later messages are appended, the oldest of three lines goes.
function NotificationBox:Initialize(message) self:AppendMessage(message) end
function NotificationBox:AppendMessage(message)
  self.Line1.Text = self.Line2.Text
  self.Line2.Text = self.Line3.Text
  self.Line3.Text = tostring(message)
  Screens.Event("NotificationBox", "Message", message)
end
