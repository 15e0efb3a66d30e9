-- The server list: a row for each server; a tap on a row chooses it. A row is a copy of the layout's row,
-- whose parts carry names of their own, so its parts are found by place: the back, the state, the name.
local States = {[0] = "Bảo trì", [1] = "Tốt", [2] = "Đông", [3] = "Đầy"}

function SelectServer:Initialize(servers, onBack, onSelect)
  self.servers = servers; self.onBack = onBack; self.onSelect = onSelect
  for _, server in ipairs(servers or {}) do
    self.Servers:AddItem(server, true, true)
  end
  Screens.Opened("SelectServer", self)
end
function SelectServer:ShowServer(row, server)
  row.Text = tostring(server.Name)
  local state = row.Children[2]
  if state ~= nil then state.Text = States[server.State] or tostring(server.State) end
end
function SelectServer:PickServer(row, server) self.onSelect(server.ServerID) end
function SelectServer:OnBack() self.onBack() end
