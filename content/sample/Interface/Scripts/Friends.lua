-- The friends screen: the friend list with each friend's level and whether they are on line, a name field
-- to ask someone to be a friend, and a close button.
Friends.Sample = {
  {name = "Tiểu Long", level = 32, online = true},
  {name = "Hoa Mai", level = 18, online = false},
}
function Friends:Initialize()
  self.friends = {}
  for _, friend in ipairs(Friends.Sample) do
    self.friends[#self.friends + 1] = friend
    self.List:AddItem(friend, true, true)
  end
  Screens.Opened("Friends", self)
end
function Friends:Update()
  if not self.acted then self.acted = true; Screens.Act("Friends", self) end
end
-- A row's parts are found by place (a copied row's parts carry names of their own): the name, then the
-- level and whether the friend is on line.
function Friends:OnShowFriend(row, friend)
  local parts = row.Children
  local state = friend.online and "trực tuyến" or "ngoại tuyến"
  if parts[1] ~= nil then parts[1].Text = friend.name end
  if parts[2] ~= nil then parts[2].Text = "Cấp " .. friend.level .. " - " .. state end
end
function Friends:OnPickFriend(row, friend) Screens.Event("Friends", "Picked", friend.name) end
function Friends:OnAdd()
  local name = self.Search.Text
  if name == nil or name == "" then
    GUI.ShowNotification("Hãy nhập tên nhân vật.")
    return
  end
  Screens.Event("Friends", "Asked", name)
  GUI.ShowNotification("Đã gửi lời mời kết bạn tới " .. name .. ".")
end
function Friends:OnClose()
  Screens.Event("Friends", "Closed")
  self:Destroy()
end
