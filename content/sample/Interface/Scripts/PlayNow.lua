-- The last server, offered first.
function PlayNow:Initialize(server, onServerList, onPlay, onBack)
  self.server = server; self.onServerList = onServerList; self.onPlay = onPlay; self.onBack = onBack
  self.ServerName.Text = tostring(server and server.Name)
  Screens.Opened("PlayNow", self)
end
function PlayNow:OnPlay() self.onPlay() end
function PlayNow:OnServerList() self.onServerList() end
function PlayNow:OnBack() self.onBack() end
