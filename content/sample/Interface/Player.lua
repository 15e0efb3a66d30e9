-- A headless player: drives the pre-game screens through their callbacks the way a player would. It logs
-- in with the saved account (or registers one and logs in with it, saving it), takes the last server
-- (or the first of the list), enters with the first role (or creates one) and answers the boxes. In the
-- map it looks around, fights the nearest monster with Slash until the monster dies and its body is gone,
-- then goes back to login, and on that login screen it quits.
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

-- The fight's skill (Slash); how long (frames) the player waits for a monster to show or a use to hit
-- before it gives up or tries again, and how long it gives the whole fight.
Player.SkillID = Player.SkillID or 1001
Player.Patience = Player.Patience or 600
Player.FightFrames = Player.FightFrames or 3600

local function place(object)
  local at = object.Position
  if at == nil then return "" end
  return string.format(" at (%d, %d)", math.floor(at.X + 0.5), math.floor(at.Y + 0.5))
end

local function backToLogin(why)
  say(why)
  say("goes back to login")
  Player.wasInGame = true
  Player.fight = nil
  System.BackToLogin()
end

-- One frame of the fight: pick the nearest monster once the map is ready, use the skill whenever the
-- leader may (the combat rules chase into reach first), and watch the monster's HP, death and removal.
local function fightStep(fight)
  fight.frames = fight.frames + 1
  if fight.target == nil then
    if not Game.IsMapReady() then return end
    local enemies = Game.GetNearByEnemies(true, false, 1)
    local nearest = enemies and enemies[1]
    if nearest == nil then
      if fight.frames > Player.Patience then backToLogin("finds no monster to fight") end
      return
    end
    -- The objects around, by id.
    local ids = {}
    local objects = Game.GetNearbyObjects() or {}
    for id in pairs(objects) do ids[#ids + 1] = id end
    table.sort(ids)
    for _, id in ipairs(ids) do
      local object = objects[id]
      say("sees " .. tostring(object.Type) .. " " .. tostring(object.Name) .. " (" .. id .. ")" .. place(object))
    end
    fight.target = nearest.RoleID
    fight.name = tostring(nearest.Name)
    fight.hp = Game.GetCurrentHP(fight.target)
    Game.SelectTarget(fight.target)
    say("selects the nearest monster " .. fight.name .. " (" .. fight.target .. ")" .. place(nearest) .. ", HP " ..
        tostring(fight.hp))
    return
  end
  local hp = Game.GetCurrentHP(fight.target)
  if hp == -1 then
    say(fight.name .. " is removed from the world")
    backToLogin("won the fight in " .. fight.uses .. " skill uses")
    return
  end
  if hp ~= fight.hp then
    say(fight.name .. " HP " .. tostring(fight.hp) .. " -> " .. tostring(hp))
    fight.hp = hp
  end
  if Game.IsSelectTargetDie(fight.target) then
    if not fight.dead then
      fight.dead = true
      say(fight.name .. " dies")
    end
    return
  end
  if fight.frames > Player.FightFrames then
    backToLogin("gives up the fight: " .. fight.name .. " still has HP " .. tostring(hp))
    return
  end
  local chasing = Game.CurrentChaseTargetID == fight.target
  if chasing and not fight.chasing then say("chases " .. fight.name .. " into reach") end
  fight.chasing = chasing
  -- A use waits for its hit (the HP moving) before the next; an unanswered one is tried again.
  if fight.waiting then
    if hp ~= fight.hpAtUse or fight.frames - fight.usedAt > Player.Patience then
      fight.waiting = false
    end
    return
  end
  if chasing or Game.IsMoving() or Game.IsRoleBusy() or not Game.IsLastActionOver() or
      Game.IsSkillCooldown(Player.SkillID) or not Game.CanUseSkill() then
    return
  end
  fight.uses = fight.uses + 1
  fight.waiting = true
  fight.usedAt = fight.frames
  fight.hpAtUse = hp
  say("uses " .. tostring(Game.GetSkillName(Player.SkillID)) .. " on " .. fight.name)
  Game.UseSkill(Player.SkillID)
end

function Player.Act(name, screen)
  if name == "MainUI" then
    if Player.wasInGame then return end
    Player.fight = Player.fight or {frames = 0, uses = 0}
    local ok, problem = pcall(fightStep, Player.fight)
    if not ok then
      backToLogin("cannot fight: " .. tostring(problem))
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
