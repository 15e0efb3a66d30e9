-- The last server, offered first.
function PlayNow:Initialize(server, onServerList, onPlay, onBack)
  self.server = server; self.onServerList = onServerList; self.onPlay = onPlay; self.onBack = onBack
  Screens.Opened("PlayNow", self)
end
function PlayNow:Update()
  if not self.acted then self.acted = true; Screens.Act("PlayNow", self) end
end
