-- The hair colour in the game: the picker starts at the role's colour; change asks the server to dye the
-- role's hair with the colour chosen (the role and its record take it when the server answers).
function HairColor:Initialize()
  local leader = Game.RoleData
  local current = leader and leader.HairColor or ""
  if current ~= nil and current:match("^#%x%x%x%x%x%x$") then self.Picker.Color = current end
  self:PickColor(self.Picker)
  Screens.Opened("HairColor", self)
end
function HairColor:PickColor(picker)
  self.chosen = picker.Color
  self.Chosen.Text = "Màu đã chọn: " .. self.chosen
end
function HairColor:OnChange()
  Game.SendChangeHairColor(self.chosen)
  Screens.Event("HairColor", "Changed", self.chosen)
end
function HairColor:OnClose() self:Destroy() end
