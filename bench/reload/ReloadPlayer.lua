-- The reload benchmark's player: logs in with the account the bench made (Reload.Name, Reload.Password),
-- opens the server list and keeps the last server list and role screen it saw, so the bench can go from
-- one to the other: Reload.Pick() takes the first server of the list, Reload.Back() leaves the role screen
-- for the server list. On each role screen it chooses the first role. Message boxes are answered with OK (and counted).
Reload = Reload or {}
Reload.serverLists, Reload.roleScreens, Reload.boxes = 0, 0, 0

function Player.Event(name, event, ...) end

local serverList, roleScreen

local function act(name, screen)
  if name == "Login" then
    screen.onLogin(Reload.Name, Reload.Password, true)
  elseif name == "PlayNow" then
    screen.onServerList()
  elseif name == "SelectServer" then
    serverList = screen
    Reload.serverLists = Reload.serverLists + 1
  elseif name == "SelectRole" then
    roleScreen = screen
    Reload.roleScreens = Reload.roleScreens + 1
    -- The first role is chosen, as a player taps its row: the screen shows its figure, the scenery its
    -- model, highlighted.
    if screen.roles and screen.roles[1] then
      screen:PickRole(nil, screen.roles[1])
      Game.LoadLoginRolePreviewModel("Role1", screen.roles[1], Math.Vector3(0, 0, 0))
      Reload.highlight = true
    end
  elseif name == "MessageBox" then
    Reload.boxes = Reload.boxes + 1
    Reload.lastBox = tostring(screen.message)
    if screen.ok then screen.ok() end
  end
end

function Reload.Pick() serverList.onSelect(serverList.servers[1].ServerID) end
function Reload.Back() roleScreen.onBack() end

local opened = {}
function Player.Opened(name, screen) opened[#opened + 1] = {name = name, screen = screen} end

-- Called by the player's host every frame.
function Player.Frame()
  if Reload.highlight then Game.HighlightRolePreviewModel("Role1") end
  local now = opened
  opened = {}
  for _, entry in ipairs(now) do act(entry.name, entry.screen) end
end
