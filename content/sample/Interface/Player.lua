-- A headless player: plays the client through its widgets, the way a person's fingers would. It finds a
-- widget by name on the open screen and taps the middle of its rectangle (a press, then a release, through
-- the engine's input and the canvas's event system), types into inputs, drags the joystick and picks
-- list rows and drop-down items by the text they show. It never calls a screen's callbacks itself.
--
-- The road: register (or use the saved account) and log in, open the server list from the last server and
-- tap the first server's row, create a role (name, sex toggles, hair and face drop-downs) when there is
-- none, choose the role and enter; in the map it walks a little with the joystick, taps the nearest
-- monster on the screen (or, when the game camera does not show it, its link in the chat), presses the
-- skill button until the monster dies and its body is gone, goes back to login, and
-- there quits. Message boxes are answered as they come.
--
-- The host gives it Player.Say (what it says is printed), fingers (Press, MoveTo, Release, Type) and eyes:
-- CentreOf a widget, WidgetAt a point and NodeAt (the path of what the canvas shows there), Locate a text
-- shown under a widget, LocateOnScreen one shown anywhere, LocateLink a link, ScreenPointOf a world object
-- and ScreenSize. It calls Player.Frame every frame. The screens tell it what they show through the Screens relay (Opened,
-- Event). A step that cannot be done (a widget missing, hidden, not interactable or covered) stops the road
-- with a line that names it.
Player = Player or {}
Player.Name = Player.Name or "nguoichoi"
Player.Password = Player.Password or "matkhau123"
-- How long (frames) the player waits for something to show or a hit to land before it gives up, and how
-- long it gives the whole fight.
Player.Patience = Player.Patience or 600
Player.FightFrames = Player.FightFrames or 3600
-- Set, the player stops once the in-game screen is open, before it walks or fights.
Player.StopInGame = Player.StopInGame or false
-- How long it waits for a screen or an answer of the services; the frames run far faster than loopback
-- answers come.
Player.ScreenPatience = Player.ScreenPatience or 100000

local function say(text)
  if Player.Say then Player.Say(text) end
end

-- Stops the road with a line naming what could not be done.
local function fail(text) error("cannot go on: " .. text, 0) end

local frame = 0

-- What the screens showed: the last instance of each screen, the ones whose outline is still to print, the
-- events heard and the message boxes to answer.
local seen = {}
local opened = {}
local outlines = {}
local events = {}
local boxes = {}

function Player.Opened(name, screen)
  seen[name] = screen
  opened[screen] = frame
  if name == "WaitingBox" then
    say("waits: " .. tostring(screen.message))
    return
  end
  outlines[#outlines + 1] = {name = name, screen = screen, at = frame}
  if name == "MessageBox" then boxes[#boxes + 1] = screen end
end

function Player.Event(name, event, ...)
  events[#events + 1] = {name = name, event = event, args = {...}}
  if name == "LoadConfig" or name == "DownloadResources" or name == "NotificationBox" then
    return -- the client shows the progress itself
  end
  local parts = {}
  for i = 1, select("#", ...) do parts[#parts + 1] = tostring(select(i, ...)) end
  if event == "LoginSuccess" or event == "RegisterSuccess" then
    parts = {parts[1]} -- the password is not shown
  end
  say(name .. " " .. event .. " " .. table.concat(parts, " "))
end

-- Widgets, read through the scripts' widget API.

local function live(screen) return screen ~= nil and screen.Root ~= nil end

local function shown(widget)
  local at = widget
  while at ~= nil do
    if not at.Active then return false end
    at = at.Parent
  end
  return true
end

-- The widget's kind: its class without the "UI".
local function kindOf(widget)
  local text = widget:ToString()
  local class = text:match(": (%w+)$") or widget.TypeString
  return (class:gsub("^UI", ""))
end

local function quoted(text) return "'" .. tostring(text) .. "'" end

-- The text a drop-down shows: its chosen item's (the sample screens tag each item with its label).
local function captionOf(dropdown) return tostring(dropdown.SelectedItem or "") end

-- What a widget shows, in a few words.
local function valueOf(widget, kind)
  if kind == "Input" then
    if widget.InputType == "Password" then return quoted(string.rep("*", #widget.Text)) end
    return quoted(widget.Text)
  elseif kind == "Toggle" then
    return quoted(widget.Text) .. (widget.Selected and " on" or " off")
  elseif kind == "Slider" then
    return tostring(widget.Value)
  elseif kind == "Dropdown" then
    return quoted(captionOf(widget))
  elseif kind == "ColorPicker" then
    return widget.Color
  elseif kind == "Text" or kind == "Button" then
    return quoted(widget.Text)
  end
  return nil
end

-- One line: every shown widget the layout named, in tree order.
local function outline(name, screen)
  if not live(screen) then return end
  local parts = {}
  for _, widget in ipairs(screen.Root.Siblings) do
    local kind = kindOf(widget)
    -- Unnamed widgets and the parts of toggles (their background and label) are left out.
    -- The rows of lists are unnamed toggles, shown by their label.
    local name = widget.Name
    local unnamed = name:match("^%a+_%-?%d+$")
    local part = name:match("Back$") or name:match("Label$")
    if shown(widget) and unnamed and kind == "Toggle" then
      parts[#parts + 1] = "row " .. valueOf(widget, kind)
    elseif shown(widget) and not unnamed and not part then
      local value = valueOf(widget, kind)
      parts[#parts + 1] = kind .. " " .. widget.Name .. (value and (" " .. value) or "")
    end
  end
  say("sees " .. name .. (#parts > 0 and (": " .. table.concat(parts, " | ")) or ""))
end

-- Waiting, a frame at a time.

local function wait(frames)
  for _ = 1, frames or 1 do coroutine.yield() end
end

local function waitUntil(what, ready, patience)
  local start = frame
  while not ready() do
    if frame - start > (patience or Player.Patience) then fail("gave up waiting for " .. what) end
    coroutine.yield()
  end
end

-- The next instance of one of the screens, once it has been shown a few frames (laid out, rows bound).
local used = {}
local function waitScreen(...)
  local names = {...}
  local found, foundName
  waitUntil("the screen " .. table.concat(names, " or "), function()
    for _, name in ipairs(names) do
      local screen = seen[name]
      if live(screen) and not used[screen] and shown(screen.Root) and frame - opened[screen] >= 5 then
        found, foundName = screen, name
        return true
      end
    end
    return false
  end, Player.ScreenPatience)
  used[found] = true
  return found, foundName
end

-- The next of the events (after the last one taken).
local taken = 0
local function waitEvent(name, ...)
  local wanted = {}
  for _, event in ipairs({...}) do wanted[event] = true end
  local found
  waitUntil(name .. " " .. table.concat({...}, " or "), function()
    for i = taken + 1, #events do
      if events[i].name == name and wanted[events[i].event] then
        taken = i
        found = events[i]
        return true
      end
    end
    return false
  end, Player.ScreenPatience)
  return found
end

-- The fingers.

local function tapAt(x, y)
  Player.Press(x, y)
  wait(1)
  Player.Release()
  wait(2)
end

local function waitingBoxShown()
  local box = seen.WaitingBox
  return live(box) and shown(box.Root)
end

-- The widget of that name on the screen, there, shown and interactable (after any waiting box closed).
local function find(screen, screenName, name)
  waitUntil("the waiting box to close", function() return not waitingBoxShown() end, Player.ScreenPatience)
  if not live(screen) then fail("the screen " .. screenName .. " is closed (wanted its " .. name .. ")") end
  local widget = rawget(screen, name)
  if widget == nil or type(widget) ~= "userdata" then fail("no widget '" .. name .. "' on " .. screenName) end
  local what = kindOf(widget) .. " '" .. name .. "' on " .. screenName
  if not shown(widget) then fail(what .. " is hidden") end
  local ok, interactable = pcall(function() return widget.Interactable end)
  if ok and interactable == false then fail(what .. " is not interactable") end
  return widget, what
end

-- Fails unless a tap at the point reaches the widget (or a part of it) rather than what covers it.
local function mustReach(widget, what, x, y)
  local hit = Player.WidgetAt(x, y)
  local under = hit
  while under ~= nil and under ~= widget do under = under.Parent end
  -- A list's rows sit under its own nodes (not child widgets): the path of what is hit tells.
  local path = Player.NodeAt(x, y)
  if under == nil and not (path .. "/"):find("/" .. widget.Name .. "/", 1, true) then
    local cover = hit and (kindOf(hit) .. " '" .. hit.Name .. "'") or "nothing that takes a tap"
    fail(what .. " is covered at (" .. math.floor(x) .. ", " .. math.floor(y) .. ") by " .. cover)
  end
end

-- The widget, ready for a finger at the middle of its rectangle; gives it and that point.
local function reach(screen, screenName, name)
  local widget, what = find(screen, screenName, name)
  local at = Player.CentreOf(widget)
  if at[1] == nil then fail(what .. " has no rectangle") end
  mustReach(widget, what, at[1], at[2])
  return widget, at[1], at[2]
end

local function press(screen, screenName, name)
  local _, x, y = reach(screen, screenName, name)
  tapAt(x, y)
end

-- Taps the input, clears what it holds and types the text.
local function typeInto(screen, screenName, name, text)
  local input, x, y = reach(screen, screenName, name)
  tapAt(x, y)
  local old = input.Text
  if old ~= "" then
    Player.Type(string.rep("\b", utf8 and utf8.len(old) or #old))
    wait(1)
  end
  Player.Type(text)
  wait(2)
  if input.Text ~= text then
    fail("typing " .. quoted(text) .. " into Input '" .. name .. "' on " .. screenName .. " gave " .. quoted(input.Text))
  end
end

-- Taps the row of the list that shows the text.
local function pickRow(screen, screenName, listName, text)
  local list, what = find(screen, screenName, listName)
  local at = Player.Locate(list, text)
  if at[1] == nil then fail("no row showing " .. quoted(text) .. " in the list '" .. listName .. "' on " .. screenName) end
  mustReach(list, "the row " .. quoted(text) .. " of " .. what, at[1], at[2])
  tapAt(at[1], at[2])
end

-- Opens the drop-down and taps its item that shows the text.
local function pickItem(screen, screenName, name, text)
  local dropdown, x, y = reach(screen, screenName, name)
  if captionOf(dropdown) == text then return end
  tapAt(x, y)
  wait(2)
  local at = Player.LocateOnScreen(text)
  if at[1] == nil then
    fail("no item " .. quoted(text) .. " in the open drop-down '" .. name .. "' on " .. screenName)
  end
  tapAt(at[1], at[2])
  if captionOf(dropdown) ~= text then
    fail("tapping " .. quoted(text) .. " in the drop-down '" .. name .. "' on " .. screenName .. " chose " ..
         quoted(captionOf(dropdown)))
  end
end

-- Presses the middle of the widget, moves by (dx, dy) over the frames, holds, then lifts.
local function drag(screen, screenName, name, dx, dy, frames, hold)
  local _, x, y = reach(screen, screenName, name)
  Player.Press(x, y)
  wait(1)
  for i = 1, frames do
    Player.MoveTo(x + dx * i / frames, y + dy * i / frames)
    wait(1)
  end
  wait(hold or 0)
  Player.Release()
  wait(2)
end

-- The pre-game screens.

local function logIn()
  local login = waitScreen("Login")
  local account, password = rawget(login, "Account"), rawget(login, "Password")
  if account and password and account.Text ~= "" and password.Text ~= "" then
    say("logs in with the saved account " .. account.Text)
    press(login, "Login", "LoginButton")
  else
    say("registers " .. Player.Name)
    typeInto(login, "Login", "Account", Player.Name)
    typeInto(login, "Login", "Password", Player.Password)
    press(login, "Login", "RegisterButton")
    waitEvent("Login", "RegisterSuccess", "RegisterError")
    say("logs in as " .. Player.Name)
    press(login, "Login", "LoginButton")
  end
  local result = waitEvent("Login", "LoginSuccess", "LoginError")
  if result.event == "LoginError" then fail("the log-in was refused: " .. tostring(result.args[1])) end
end

local function chooseServer()
  local screen, name = waitScreen("PlayNow", "SelectServer")
  if name == "PlayNow" then
    say("sees the last server " .. tostring(screen.ServerName.Text) .. " and opens the server list")
    press(screen, "PlayNow", "ServerListButton")
    screen = waitScreen("SelectServer")
  end
  local first = screen.servers and screen.servers[1]
  if first == nil then fail("the server list is empty") end
  say("chooses server " .. tostring(first.Name))
  pickRow(screen, "SelectServer", "Servers", tostring(first.Name))
end

local function createRole(create)
  say("creates the role " .. Player.Name)
  typeInto(create, "CreateRole", "RoleName", Player.Name)
  press(create, "CreateRole", "Woman")
  press(create, "CreateRole", "Man")
  if not create.Man.Selected or create.Woman.Selected then fail("the sex toggles on CreateRole did not move to Nam") end
  pickItem(create, "CreateRole", "Hair", "Kiểu tóc 2")
  pickItem(create, "CreateRole", "Face", "Khuôn mặt 1")
  say("chooses Nam, " .. captionOf(create.Hair) .. ", " .. captionOf(create.Face))
  press(create, "CreateRole", "CreateButton")
end

local function enter()
  local roles = waitScreen("SelectRole")
  if roles.roles == nil or roles.roles[1] == nil then
    say("has no role yet and creates one")
    press(roles, "SelectRole", "CreateButton")
    createRole(waitScreen("CreateRole"))
    roles = waitScreen("SelectRole")
  end
  local first = roles.roles[1]
  pickRow(roles, "SelectRole", "Roles", tostring(first.RoleName))
  say("enters with " .. tostring(first.RoleName))
  press(roles, "SelectRole", "EnterButton")
end

-- The map.

local function place(object)
  local at = object.Position
  if at == nil then return "" end
  return string.format(" at (%d, %d)", math.floor(at.X + 0.5), math.floor(at.Y + 0.5))
end

local function lookAround()
  local ids = {}
  local objects = Game.GetNearbyObjects() or {}
  for id in pairs(objects) do ids[#ids + 1] = id end
  table.sort(ids)
  for _, id in ipairs(ids) do
    local object = objects[id]
    say("sees " .. tostring(object.Type) .. " " .. tostring(object.Name) .. " (" .. id .. ")" .. place(object))
  end
end

local function walkWithTheJoyStick(main)
  local leader = Game.RoleData
  local from = leader and leader.Position
  drag(main, "MainUI", "Stick", 0, 70, 10, 20)
  wait(30)
  local to = Game.RoleData and Game.RoleData.Position
  if from and to then
    say(string.format("walks with the joystick from (%d, %d) to (%d, %d)", from.X, from.Y, to.X, to.Y))
  end
end

local function fight(main)
  waitUntil("the map to be ready", function() return Game.IsMapReady() end, Player.ScreenPatience)
  waitUntil("a monster to show", function()
    local enemies = Game.GetNearByEnemies(true, false, 1)
    return enemies ~= nil and enemies[1] ~= nil
  end, Player.ScreenPatience)
  walkWithTheJoyStick(main)
  lookAround()
  local nearest = Game.GetNearByEnemies(true, false, 1)[1]
  local id, name = nearest.RoleID, tostring(nearest.Name)
  local selected = function()
    local target = Game.SelectedTarget
    return target ~= nil and target.RoleID == id
  end
  local at = Player.ScreenPointOf(id)
  -- Someone standing before it on the screen: a few steps to the side with the joystick, and a look again.
  for _ = 1, 3 do
    if at[1] == nil or at[3] ~= 0 then break end
    say(name .. " is hidden behind someone on the screen; walks to the side")
    drag(main, "MainUI", "Stick", 70, 0, 10, 20)
    wait(30)
    at = Player.ScreenPointOf(id)
  end
  local how
  if at[1] ~= nil then
    -- Others walk across the view: a tap that caught someone else is tried again where the monster shows now.
    for try = 1, 5 do
      local over = Player.NodeAt(at[1], at[2])
      if over ~= "" then
        fail(name .. " at (" .. math.floor(at[1]) .. ", " .. math.floor(at[2]) .. ") on the screen is covered by " .. over)
      end
      tapAt(at[1], at[2])
      local waited = 0
      while not selected() and waited < 20 do
        wait(1)
        waited = waited + 1
      end
      if selected() then break end
      if try == 5 then
        fail("gave up waiting for the tap on " .. name .. " at (" .. math.floor(at[1]) .. ", " .. math.floor(at[2]) ..
             ") on the screen to select it")
      end
      at = Player.ScreenPointOf(id)
      if at[1] == nil then fail(name .. " went out of the game camera's view") end
    end
    how = string.format("on the screen at (%d, %d)", math.floor(at[1]), math.floor(at[2]))
  else
    -- Not in the game camera's view: the chat's line of the monsters around links to it.
    local known, eye = pcall(function() return Game.CameraPosition end)
    local from = known and eye and
                 string.format(" from (%d, %d, %d)", math.floor(eye.X), math.floor(eye.Y), math.floor(eye.Z)) or ""
    say("cannot see " .. name .. " (" .. id .. ") on the screen: the game camera" .. from .. " does not show it")
    local link = Player.LocateLink(main.Nearby, "m" .. id)
    if link[1] == nil then fail("no link to " .. name .. " in the chat on MainUI") end
    tapAt(link[1], link[2])
    waitUntil("the tap on the chat's link to " .. name .. " to select it", selected, 60)
    how = "by its link in the chat"
  end
  local hp = Game.GetCurrentHP(id)
  say(string.format("taps the nearest monster %s (%d)%s %s, HP %s", name, id, place(nearest), how, tostring(hp)))
  local uses, start, dead = 0, frame, false
  local usedAt, hpAtUse
  while true do
    local now = Game.GetCurrentHP(id)
    if now == -1 then
      say(name .. " is removed from the world")
      say("won the fight in " .. uses .. " skill uses")
      return
    end
    if now ~= hp then
      say(name .. " HP " .. tostring(hp) .. " -> " .. tostring(now))
      hp = now
    end
    if Game.IsSelectTargetDie(id) then
      if not dead then
        dead = true
        say(name .. " dies")
      end
    elseif frame - start > Player.FightFrames then
      fail("the fight with " .. name .. " went on too long: it still has HP " .. tostring(now))
    else
      -- A press waits for its hit (the HP moving) before the next; an unanswered one is pressed again.
      local waiting = usedAt ~= nil and now == hpAtUse and frame - usedAt <= Player.Patience
      local ready = shown(main.Skill1) and main.Skill1.Interactable and not Game.IsMoving() and Game.CurrentChaseTargetID ~= id and
                    Game.IsLastActionOver()
      if not waiting and ready then
        uses = uses + 1
        usedAt, hpAtUse = frame, now
        say("presses " .. tostring(main.Skill1.Text) .. " on " .. name)
        press(main, "MainUI", "Skill1")
      end
    end
    coroutine.yield()
  end
end

local function play()
  logIn()
  chooseServer()
  enter()
  local main = waitScreen("MainUI")
  if Player.StopInGame then
    -- Leaves the game to whoever drives it from here (the tests and benchmarks that need the map).
    say("stands in the game")
    Player.stopped = true
    return
  end
  fight(main)
  say("goes back to login")
  press(main, "MainUI", "BackButton")
  local login = waitScreen("Login")
  say("is back on the login screen and quits")
  press(login, "Login", "QuitButton")
end

-- A message box is answered before the road goes on: OK when it has one, else Cancel.
local function answer(box)
  if not live(box) then return end
  say("sees box '" .. tostring(box.Title.Text) .. "': " .. tostring(box.Message.Text))
  wait(3)
  if live(box) and shown(box.OkButton) then
    press(box, "MessageBox", "OkButton")
  elseif live(box) and shown(box.CancelButton) then
    press(box, "MessageBox", "CancelButton")
  end
end

local road, reply
local function step(task)
  local ok, problem = coroutine.resume(task)
  if not ok then
    Player.stopped = true
    error(problem, 0)
  end
  return coroutine.status(task) ~= "dead"
end

function Player.Frame()
  frame = frame + 1
  if Player.stopped then return end
  -- The outline of each screen a few frames after it opened, once laid out.
  local later = {}
  for _, entry in ipairs(outlines) do
    if frame - entry.at < 4 then
      later[#later + 1] = entry
    elseif entry.name ~= "MessageBox" then
      outline(entry.name, entry.screen)
    end
  end
  outlines = later
  if reply == nil and boxes[1] ~= nil then
    local box = table.remove(boxes, 1)
    reply = coroutine.create(function() answer(box) end)
  end
  if reply ~= nil then
    if not step(reply) then reply = nil end
    return
  end
  road = road or coroutine.create(play)
  if not step(road) then Player.stopped = true end
end
