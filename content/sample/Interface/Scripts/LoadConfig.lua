-- The configuration load's progress screen.
function LoadConfig:Initialize() self.percent = 0; Screens.Opened("LoadConfig", self) end
function LoadConfig:UpdateProgress(percent)
  self.percent = percent
  self.Progress.Value = math.floor(tonumber(percent) or 0)
  self.Percent.Text = tostring(math.floor(tonumber(percent) or 0)) .. "%"
  Screens.Event("LoadConfig", "Progress", percent)
end
