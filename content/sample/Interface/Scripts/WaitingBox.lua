-- The one waiting box, shown again with each new text.
function WaitingBox:Initialize(message) self.message = message; Screens.Opened("WaitingBox", self) end
function WaitingBox:OnEnable(message) self.message = message; Screens.Opened("WaitingBox", self) end
