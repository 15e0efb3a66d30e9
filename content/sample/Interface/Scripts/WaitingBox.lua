-- The one waiting box, shown again with each new text.
function WaitingBox:Initialize(message) self:Show(message) end
function WaitingBox:OnEnable(message) self:Show(message) end
function WaitingBox:Show(message)
  self.message = message
  self.Message.Text = tostring(message or "")
  Screens.Opened("WaitingBox", self)
end
