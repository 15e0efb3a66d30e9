-- Role creation over the default man and woman.
function CreateRole:Initialize(man, woman, onCreate, onBack)
  self.man = man; self.woman = woman; self.onCreate = onCreate; self.onBack = onBack
  Screens.Opened("CreateRole", self)
end
function CreateRole:Update()
  if not self.acted then self.acted = true; Screens.Act("CreateRole", self) end
end
