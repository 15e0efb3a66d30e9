-- The server list.
function SelectServer:Initialize(servers, onBack, onSelect)
  self.servers = servers; self.onBack = onBack; self.onSelect = onSelect
  Screens.Opened("SelectServer", self)
end
function SelectServer:Update()
  if not self.acted then self.acted = true; Screens.Act("SelectServer", self) end
end
