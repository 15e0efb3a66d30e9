-- A headless player: drives the pre-game screens through their callbacks the way a player would. It logs
-- in with the saved account (or registers one and logs in with it, saving it), takes the last server
-- (or the first of the list), enters with the first role (or creates one) and answers the boxes. Two
-- seconds into the game it goes back to login, and on that login screen it quits.
-- Everything it does and sees goes to Player.Say, which the client prints.
Player = Player or {}
Player.Name = Player.Name or "nguoichoi"
Player.Password = Player.Password or "matkhau123"

local function say(text)
  if Player.Say then Player.Say(text) end
end

function Player.Opened(name, screen)
  if name == "MessageBox" then
    say("sees box '" .. tostring(screen.title) .. "': " .. tostring(screen.message))
  elseif name == "WaitingBox" then
    say("waits: " .. tostring(screen.message))
  else
    say("sees " .. name)
  end
end

function Player.Event(name, event, ...)
  local args = {...}
  if name == "LoadConfig" or name == "DownloadResources" then
    return -- the client shows the progress itself
  end
  local parts = {}
  for i = 1, select("#", ...) do parts[#parts + 1] = tostring(args[i]) end
  if event == "LoginSuccess" or event == "RegisterSuccess" then
    parts = {tostring(args[1])} -- the password is not shown
  end
  say(name .. " " .. event .. " " .. table.concat(parts, " "))
  if name == "Login" and event == "RegisterSuccess" then
    Player.loginScreen.onLogin(args[1], args[2], true)
  elseif name == "Login" and event == "LoginError" and not Player.registered then
    Player.registered = true
    Player.loginScreen.onRegister(Player.Name, Player.Password)
  end
end

function Player.Act(name, screen)
  if name == "MainUI" then
    screen.frames = (screen.frames or 0) + 1
    if screen.frames == 120 then
      say("goes back to login")
      Player.wasInGame = true
      System.BackToLogin()
    end
    return
  end
  if name == "Login" and Player.wasInGame then
    say("is back on the login screen and quits")
    System.QuitGame()
    return
  end
  if name == "Login" then
    Player.loginScreen = screen
    if screen.username ~= nil then
      say("logs in with the saved account " .. screen.username)
      screen.onLogin(screen.username, screen.password, true)
    else
      say("registers " .. Player.Name)
      Player.registered = true
      screen.onRegister(Player.Name, Player.Password)
    end
  elseif name == "PlayNow" then
    say("plays on the last server " .. tostring(screen.server.Name))
    screen.onPlay()
  elseif name == "SelectServer" then
    local first = screen.servers[1]
    say("chooses server " .. tostring(first.Name))
    screen.onSelect(first.ServerID)
  elseif name == "SelectRole" then
    local first = screen.roles and screen.roles[1]
    if first then
      say("enters with " .. tostring(first.RoleName))
      screen.onEnter(first.RoleID)
    else
      say("has no role yet and creates one")
      screen.onCreate()
    end
  elseif name == "CreateRole" then
    local man = screen.man or {}
    local function first(list) return list and list[1] or 0 end
    local cloth = (man.Clothes and man.Clothes[1]) or {ClothID = 0, ShoesID = 0, CuffID = 0}
    say("creates the role " .. Player.Name)
    screen.onCreate(Player.Name, 0, first(man.HairIDs), first(man.FaceIDs), first(man.AvartaIDs), cloth.ClothID,
                    cloth.CuffID, cloth.ShoesID)
  elseif name == "MessageBox" then
    if screen.ok then screen.ok() end
  end
end
