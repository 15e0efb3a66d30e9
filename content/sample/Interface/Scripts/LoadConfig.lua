-- The configuration load's progress screen.
function LoadConfig:Initialize() self.percent = 0; Screens.Opened("LoadConfig", self) end
function LoadConfig:UpdateProgress(percent)
  self.percent = percent
  Screens.Event("LoadConfig", "Progress", percent)
end
