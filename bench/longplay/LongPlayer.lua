-- The long session's player: logs in with the account the bench made (Long.Name, Long.Password), enters
-- with its first role (Long.RoleID) and answers every box with OK. In the map it plays in rounds: it
-- fights the nearest wolf it can reach with Slash until the wolf dies and its body is gone (the server
-- brings it back a few seconds later), then takes a short walk, and after every third kill (Long.TravelEvery)
-- travels to the other sample map. Long.Stop ends the rounds: the player finishes its move and stands still.
Long = Long or {}
Long.SkillID = 1001
Long.TravelEvery = Long.TravelEvery or 3
Long.kills, Long.walks, Long.travels, Long.uses, Long.waits, Long.stuck = 0, 0, 0, 0, 0, 0
Long.inMap = false

-- Where the leader stands to fight each wolf, from either side of the wall: the grey and the black wolf of
-- the first map, and the forest wolf of the second, east of its wall (reached from the west through the gap).
local approach = {
  [2001] = {west = {352, 224}, east = {440, 250}},
  [2002] = {east = {470, 300}},
  [2003] = {west = {440, 304}, east = {570, 380}},
}

-- A round's walks: short steps from where the leader stands.
local walkSteps = {{-60, 0}, {0, -40}, {60, 40}}
-- The other map and the point there the journey ends at, near where the wolves stand.
local otherMap = {[1] = {2, 352, 192}, [2] = {1, 480, 300}}

function Player.Event(name, event, ...) end

local function mapID()
  local role = Game.RoleData
  return role and role.MapID or -1
end

local function idle()
  return not Game.IsMoving() and not Game.IsRoleBusy() and Game.IsLastActionOver()
end

local function startFight()
  Long.state = {name = "fight", frames = 0}
end

local function afterKill()
  Long.kills = Long.kills + 1
  if Long.kills % Long.TravelEvery == 0 then
    local to = otherMap[mapID()]
    if to then
      Long.travels = Long.travels + 1
      Long.state = {name = "travel", from = mapID(), frames = 0}
      Game.GoTo(to[1], to[2], to[3], function() end)
      return
    end
  end
  local step = walkSteps[Long.kills % #walkSteps + 1]
  local at = Game.RoleData and Game.RoleData.Position
  Long.walks = Long.walks + 1
  Long.state = {name = "walk", frames = 0}
  if at then Game.MoveTo(math.max(0, math.floor(at.X) + step[1]), math.max(0, math.floor(at.Y) + step[2])) end
end

local function fight(state)
  if state.target == nil then
    -- The nearest wolf on the leader's side of the wall down the middle of the sample maps (the grey
    -- wolf stands at the wall, the black one east of it), unless the leader could not reach it.
    local at = Game.RoleData and Game.RoleData.Position
    local west = at ~= nil and at.X < 384
    local nearest = nil
    for _, enemy in ipairs(Game.GetNearByEnemies(true, false, 2) or {}) do
      local side = approach[enemy.RoleID] and approach[enemy.RoleID][west and "west" or "east"]
      if nearest == nil and side and enemy.RoleID ~= Long.unreachable then nearest = enemy; state.to = side end
    end
    if nearest == nil then
      -- the wolves are down and come back in a few seconds, or out of sight
      Long.waits = Long.waits + 1
      state.unseen = (state.unseen or 0) + 1
      if state.unseen > 1200 then Long.unreachable = nil end
      return
    end
    state.target = nearest.RoleID
    Game.SelectTarget(state.target)
    -- Up to the wolf first, then the skill from where the leader stands.
    Game.MoveTo(state.to[1], state.to[2])
    state.approaching = 0
    return
  end
  if state.approaching then
    state.approaching = state.approaching + 1
    if state.approaching > 2 and not Game.IsMoving() then state.approaching = nil end
    return
  end
  local hp = Game.GetCurrentHP(state.target)
  if hp == -1 then
    Long.unreachable = nil
    afterKill()
    return
  end
  if Game.IsSelectTargetDie(state.target) then return end
  if state.waiting then
    if hp ~= state.hpAtUse or state.frames - state.usedAt > 600 then state.waiting = false end
    return
  end
  -- A chase that stands still for five seconds found no way to the wolf (a wall between them): the
  -- round goes on with the other one.
  if Game.CurrentChaseTargetID == state.target and not Game.IsMoving() then
    state.still = (state.still or 0) + 1
    if state.still > 300 then
      Long.stuck = Long.stuck + 1
      Long.unreachable = state.target
      Game.SelectTarget(-1)
      startFight()
      return
    end
  else
    state.still = 0
  end
  if Game.CurrentChaseTargetID == state.target or not idle() or Game.IsSkillCooldown(Long.SkillID) or
      not Game.CanUseSkill() then
    return
  end
  state.waiting, state.usedAt, state.hpAtUse = true, state.frames, hp
  Long.uses = Long.uses + 1
  Game.UseSkill(Long.SkillID)
end

function Long.Step()
  if not Game.IsMapReady() then return end
  Long.inMap = true
  local state = Long.state
  if state == nil then startFight(); state = Long.state end
  state.frames = state.frames + 1
  Long.phase = state.name
  -- A moment to compare the heap at: between fights on the first map.
  Long.calm = state.name == "fight" and state.target == nil and mapID() == 1
  if state.name == "fight" then
    if Long.Stop then
      -- The last act: a short walk, whose stop tells the server where the leader stands.
      local at = Game.RoleData and Game.RoleData.Position
      Long.state = {name = "stopping", frames = 0}
      if at then Game.MoveTo(math.max(0, math.floor(at.X) - 30), math.floor(at.Y)) end
      return
    end
    fight(state)
  elseif state.name == "stopping" then
    if state.frames > 2 and not Game.IsMoving() then Long.state = {name = "stopped", frames = 0} end
  elseif state.name == "walk" then
    if state.frames > 2 and not Game.IsMoving() then startFight() end
  elseif state.name == "travel" then
    if mapID() ~= state.from and state.frames > 2 and not Game.IsMoving() then startFight() end
  end
  -- A walk or a journey that takes more than a minute is given up (and counted).
  if state.frames > 3600 and (state.name == "walk" or state.name == "travel") then
    Long.stuck = Long.stuck + 1
    Game.StopAutoPath()
    startFight()
  end
end

-- What a screen asks of the player on the frame after it opened (the screens tell it through the relay).
local function act(name, screen)
  if name == "Login" then
    screen.onLogin(Long.Name, Long.Password, true)
  elseif name == "PlayNow" then
    screen.onPlay()
  elseif name == "SelectRole" then
    screen.onEnter(Long.RoleID)
  elseif name == "MessageBox" then
    if screen.ok then screen.ok() end
  elseif name == "MainUI" then
    Long.inMain = true
  end
end

local opened = {}
function Player.Opened(name, screen) opened[#opened + 1] = {name = name, screen = screen} end

-- Called by the player's host every frame.
function Player.Frame()
  local now = opened
  opened = {}
  for _, entry in ipairs(now) do act(entry.name, entry.screen) end
  if Long.inMain then
    local ok, problem = pcall(Long.Step)
    if not ok then Long.problem = tostring(problem) end
  end
end
