-- The roles of the account on the chosen server.
function SelectRole:Initialize(roles, onEnter, onCreate, onBack)
  self.roles = roles; self.onEnter = onEnter; self.onCreate = onCreate; self.onBack = onBack
  Screens.Opened("SelectRole", self)
end
function SelectRole:Update()
  if not self.acted then self.acted = true; Screens.Act("SelectRole", self) end
end
