-- The roles of the account on the chosen server: a tap on a row chooses the role and shows it; enter plays it.
-- A row's parts are found by place (a copied row's parts carry names of their own): the back, the level,
-- the name.
function SelectRole:Initialize(roles, onEnter, onCreate, onBack)
  self.roles = roles; self.onEnter = onEnter; self.onCreate = onCreate; self.onBack = onBack
  for _, role in ipairs(roles or {}) do
    self.Roles:AddItem(role, true, true)
  end
  self.EnterButton.Interactable = false
  Screens.Opened("SelectRole", self)
end
function SelectRole:ShowRole(row, role)
  row.Text = tostring(role.RoleName)
  local level = row.Children[2]
  if level ~= nil then level.Text = "Cấp " .. tostring(role.Level) end
end
function SelectRole:PickRole(row, role)
  self.chosen = role
  self.RoleName.Text = tostring(role.RoleName)
  self.Head:Load(role.Sex, role.FaceID, role.HairID, role.HairColor or "#000000")
  self.Figure:LoadWithPortableData(role.RoleID, role)
  self.EnterButton.Interactable = true
end
function SelectRole:OnEnter()
  if self.chosen then self.onEnter(self.chosen.RoleID) end
end
function SelectRole:OnCreate() self.onCreate() end
function SelectRole:OnBack() self.onBack() end
