-- A headless player: plays the client through its widgets and the world, the way a person's fingers would.
-- It finds a widget by name on the open screen and taps the middle of its rectangle (a press, then a
-- release, through the engine's input and the canvas's event system), types into inputs, drags the
-- joystick, picks list rows and drop-down items by the text they show, and in the map swipes and pinches
-- over the world and taps what it sees there. It never calls a screen's callbacks itself.
--
-- The road: register (or use the saved account) and log in, open the server list from the last server and
-- tap the first server's row, create a role (name, sex toggles, hair and face drop-downs) when there is
-- none, choose the role and enter; in the map it walks with the joystick, swipes to turn the camera and
-- pinches to bring it nearer and back, taps the NPC, fights both wolves to their removal, blinks with a
-- double tap and walks on at its own speed, takes the portal to the next map and the one there back, goes
-- back to login, and there quits. Message boxes are answered as they come; a lost game
-- connection is taken up again, and the step it broke is played again from a fresh look at the world.
--
-- The host gives it Player.Say (what it says is printed), two fingers (Press, MoveTo, Release: the first
-- finger unless the last argument is 1) and Type, and eyes: CentreOf a widget, WidgetAt a point and NodeAt
-- (the path of what the canvas shows there), Locate a text shown under a widget, LocateOnScreen one shown
-- anywhere, LocateLink a link, ScreenPointOf a world object ({x, y, 1} where a tap reaches it; {x, y, 0,
-- why = "covered" or "no hit volume"}; {} when it is not on the screen), ObjectAt a point (the id of the
-- object a tap there reaches), GroundAt a point (the map point of the ground a tap there reaches) and
-- ScreenSize. It calls
-- Player.Frame every frame. The screens tell it what they show through the Screens relay (Opened, Event).
-- Every step checks what it claims through those eyes; a step that cannot be done (a widget missing,
-- hidden, not interactable or covered, a world that does not answer as it should) stops the road with a
-- line that names it. It holds no screen that has closed: what it keeps of them is weak.
Player = Player or {}
Player.Name = Player.Name or "nguoichoi"
Player.Password = Player.Password or "matkhau123"
-- How long (frames) the player waits for something to show or a hit to land before it gives up, and how
-- long it gives the whole fight.
Player.Patience = Player.Patience or 600
Player.FightFrames = Player.FightFrames or 3600
-- Set, the player stops once the in-game screen is open, before it walks or fights.
Player.StopInGame = Player.StopInGame or false
-- Set to a count, the player goes from the role screen back to the last server and to the role screen
-- again that many times (saying the script heap after each trip) before it enters.
Player.Trips = Player.Trips or 0
-- How long it waits for a screen or an answer of the services; the frames run far faster than loopback
-- answers come.
Player.ScreenPatience = Player.ScreenPatience or 100000

local function say(text)
  if Player.Say then Player.Say(text) end
end

-- Stops the road with a line naming what could not be done.
local function fail(text) error("cannot go on: " .. text, 0) end

local frame = 0

-- What the screens showed: the last instance of each screen, the frame each opened, the ones whose outline
-- is still to print, the events heard and the message boxes to answer. Screens are held weakly, so one
-- that closed goes with its screen.
local seen = setmetatable({}, {__mode = "v"})
local opened = setmetatable({}, {__mode = "k"})
local shownBoxes = setmetatable({}, {__mode = "k"})
local outlines = {}
local events = {}
local boxes = {}
-- The events kept for a later wait; older ones are dropped.
local KeptEvents = 64

-- A lost game connection: counted as its box shows, so the step it broke starts again from a fresh look at
-- the world once the connection is back.
local losses = 0
local function tellsOfALostConnection(box)
  local text = tostring(box.message or "")
  return text:find("Kết nối tới máy chủ", 1, true) ~= nil
end

-- The map-loading screens seen, and the map the last one named (one may close before it is looked at).
local loadings, loadingName = 0, nil

function Player.Opened(name, screen)
  seen[name] = screen
  opened[screen] = frame
  if name == "LoadingMap" then loadings, loadingName = loadings + 1, tostring(screen.mapName) end
  if name == "WaitingBox" then
    say("waits: " .. tostring(screen.message))
    return
  end
  outlines[#outlines + 1] = {name = name, screen = screen, at = frame}
  if name == "MessageBox" then
    boxes[#boxes + 1] = screen
    shownBoxes[screen] = true
    if tellsOfALostConnection(screen) then losses = losses + 1 end
  end
end

function Player.Event(name, event, ...)
  events[#events + 1] = {name = name, event = event, args = {...}}
  if #events > KeptEvents then table.remove(events, 1) end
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

-- Waiting, a frame at a time. Inside a step of the game a lost connection ends the wait: the step is
-- played again once the world is back (see inTheWorld).
local Lost = setmetatable({}, {__tostring = function() return "the game connection was lost" end})
local guarded, lossesAtStart = nil, 0

local function wait(frames)
  for _ = 1, frames or 1 do
    coroutine.yield()
    if guarded == coroutine.running() and losses ~= lossesAtStart then error(Lost, 0) end
  end
end

local function waitUntil(what, ready, patience)
  local start = frame
  while not ready() do
    if frame - start > (patience or Player.Patience) then fail("gave up waiting for " .. what) end
    wait(1)
  end
end

-- The next instance of one of the screens, once it has been shown a few frames (laid out, rows bound).
local used = setmetatable({}, {__mode = "k"})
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

-- The next of the events (the ones before it are dropped).
local function waitEvent(name, ...)
  local wanted = {}
  for _, event in ipairs({...}) do wanted[event] = true end
  local found
  waitUntil(name .. " " .. table.concat({...}, " or "), function()
    for i = 1, #events do
      if events[i].name == name and wanted[events[i].event] then
        found = events[i]
        for _ = 1, i do table.remove(events, 1) end
        return true
      end
    end
    return false
  end, Player.ScreenPatience)
  return found
end

local function waitingBoxShown()
  local box = seen.WaitingBox
  return live(box) and shown(box.Root)
end

-- A message box on the screen; the player answers it before it touches anything else.
local function messageBoxShown()
  for box in pairs(shownBoxes) do
    if live(box) and shown(box.Root) then return true end
  end
  return false
end

-- The fingers. A tap waits for the message boxes to be answered first (the box's own buttons excepted).

local function liftFingers()
  Player.Release(0)
  Player.Release(1)
end

local function tapAt(x, y, onBox)
  if not onBox then
    waitUntil("the message box to be answered", function() return not messageBoxShown() end, Player.ScreenPatience)
  end
  Player.Press(x, y)
  wait(1)
  Player.Release()
  wait(2)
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
  tapAt(x, y, screenName == "MessageBox")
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

-- From the role screen back to the last server and to the role screen again, Player.Trips times.
local function tripsToTheRoles()
  local roles
  for trip = 1, Player.Trips do
    press(seen.SelectRole, "SelectRole", "BackButton")
    local screen, name = waitScreen("PlayNow", "SelectServer")
    if name == "PlayNow" then
      press(screen, "PlayNow", "PlayButton")
    else
      pickRow(screen, "SelectServer", "Servers", tostring(screen.servers[1].Name))
    end
    screen = nil
    roles = waitScreen("SelectRole")
    say(string.format("trip %d to the roles: script heap %.0f KB", trip, collectgarbage("count")))
  end
  return roles
end

local function enter()
  local roles = waitScreen("SelectRole")
  if roles.roles == nil or roles.roles[1] == nil then
    say("has no role yet and creates one")
    press(roles, "SelectRole", "CreateButton")
    createRole(waitScreen("CreateRole"))
    roles = waitScreen("SelectRole")
  end
  if Player.Trips > 0 then roles = tripsToTheRoles() end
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

local function pixel(at) return string.format("(%d, %d)", math.floor(at[1]), math.floor(at[2])) end

-- The leader's id and its place on the map.
local function leaderID() return Game.RoleData.RoleID end
local function leaderPlace()
  local at = Game.RoleData.Position
  return {x = at.X, y = at.Y}
end
local function apart(a, b) return math.sqrt((a.x - b.x) ^ 2 + (a.y - b.y) ^ 2) end
local function apartOnScreen(a, b) return math.sqrt((a[1] - b[1]) ^ 2 + (a[2] - b[2]) ^ 2) end

-- The objects around, by id.
local function around()
  local ids, objects = {}, Game.GetNearbyObjects() or {}
  for id in pairs(objects) do ids[#ids + 1] = id end
  table.sort(ids)
  local list = {}
  for _, id in ipairs(ids) do list[#list + 1] = objects[id] end
  return list
end

local function lookAround()
  for _, object in ipairs(around()) do
    say("sees " .. tostring(object.Type) .. " " .. tostring(object.Name) .. " (" .. object.RoleID .. ")" .. place(object))
  end
end

local function firstOfType(kind)
  for _, object in ipairs(around()) do
    if object.Type == kind then return object end
  end
  return nil
end

-- An object other than the leader that the game camera shows (for what moves on the screen), and where.
local function aMarkOnTheScreen()
  for _, object in ipairs(around()) do
    local at = Player.ScreenPointOf(object.RoleID)
    if at[1] ~= nil and object.RoleID ~= leaderID() then return object, at end
  end
  fail("the game camera shows nothing around the leader")
end

-- Where the leader shows, where a tap reaches it (a press there selects nothing and walks nowhere).
local function leaderOnTheScreen()
  local at = Player.ScreenPointOf(leaderID())
  if at[1] == nil then fail("the game camera does not show the leader") end
  if at[3] ~= 1 then fail("a tap cannot reach the leader at " .. pixel(at) .. ": " .. tostring(at.why)) end
  return at
end

-- Fails unless nothing of the interface takes a finger at the point (it reaches the world).
local function mustBeWorld(x, y, what)
  local over = Player.NodeAt(x, y)
  if over ~= "" then fail(what .. " at " .. pixel({x, y}) .. " on the screen is covered by " .. over) end
end

local function walkWithTheJoyStick(main)
  local from = leaderPlace()
  drag(main, "MainUI", "Stick", 0, 70, 10, 20)
  wait(30)
  local to = leaderPlace()
  if apart(from, to) < 10 then
    fail(string.format("the joystick did not walk the leader: it stays at (%d, %d)", from.x, from.y))
  end
  leaderOnTheScreen()
  say(string.format("walks with the joystick from (%d, %d) to (%d, %d)", from.x, from.y, to.x, to.y))
end

-- A finger from the leader across the world turns the camera: the yaw moves the way of the swipe, and what
-- stands around moves on the screen.
local function swipe()
  local start = leaderOnTheScreen()
  local mark, before = aMarkOnTheScreen()
  local yaw = Game.CameraRotation.Y
  local dx = 240
  Player.Press(start[1], start[2])
  wait(1)
  for i = 1, 12 do
    Player.MoveTo(start[1] + dx * i / 12, start[2])
    wait(1)
  end
  Player.Release()
  wait(3)
  local turned = (Game.CameraRotation.Y - yaw + 540) % 360 - 180
  if turned <= 0 then fail(string.format("a swipe of %d px to the right did not turn the camera (yaw %.1f -> %.1f)",
                                         dx, yaw, Game.CameraRotation.Y)) end
  local after = Player.ScreenPointOf(mark.RoleID)
  if after[1] ~= nil and apartOnScreen(before, after) < 5 then
    fail(tostring(mark.Name) .. " stays at " .. pixel(before) .. " on the screen after the camera turned")
  end
  say(string.format("swipes %d px to the right: the camera turns %.0f degrees, %s moves on the screen from %s to %s",
                    dx, turned, tostring(mark.Name), pixel(before), after[1] and pixel(after) or "out of view"))
end

-- Two fingers on the world around the leader, moved apart (the camera comes nearer) or together (back).
local function pinch(from, to)
  local centre = leaderOnTheScreen()
  for _, side in ipairs({-1, 1}) do mustBeWorld(centre[1] + side * math.max(from, to), centre[2], "a pinch's finger") end
  Player.Press(centre[1] - from, centre[2], 0)
  Player.Press(centre[1] + from, centre[2], 1)
  wait(2)
  for i = 1, 10 do
    local spread = from + (to - from) * i / 10
    Player.MoveTo(centre[1] - spread, centre[2], 0)
    Player.MoveTo(centre[1] + spread, centre[2], 1)
    wait(1)
  end
  liftFingers()
  wait(3)
end

local function pinchTheCamera()
  wait(10) -- a pinch is read once the joystick has rested a moment
  local mark = aMarkOnTheScreen()
  local function spread()
    local at, me = Player.ScreenPointOf(mark.RoleID), Player.ScreenPointOf(leaderID())
    if at[1] == nil or me[1] == nil then fail("the pinch took " .. tostring(mark.Name) .. " or the leader out of view") end
    return apartOnScreen(at, me)
  end
  local before = spread()
  pinch(60, 200)
  local nearer = spread()
  if nearer <= before + 1 then
    fail(string.format("two fingers moved apart did not bring the camera nearer: %s stays %.0f px from the leader",
                       tostring(mark.Name), nearer))
  end
  pinch(200, 60)
  local back = spread()
  if back >= nearer - 1 then
    fail(string.format("two fingers moved together did not take the camera back: %s stays %.0f px from the leader",
                       tostring(mark.Name), back))
  end
  say(string.format("pinches: %s comes from %.0f to %.0f px from the leader on the screen and goes back to %.0f px",
                    tostring(mark.Name), before, nearer, back))
end

-- Taps the object where a tap reaches it on the screen; someone before it is waited out (others walk across
-- the view) or walked around. Gives where it tapped once `done()` holds. A body that shows before its hit
-- volume has loaded (just after the map came back) is given a moment to load it.
local function tapTheObject(main, id, name, done, failing)
  local at, since = Player.ScreenPointOf(id), frame
  while at.why == "no hit volume" and frame - since < Player.Patience do
    wait(1)
    at = Player.ScreenPointOf(id)
  end
  for try = 1, 5 do
    if at[1] == nil then fail(name .. " (" .. id .. ") is not on the screen") end
    if at.why == "no hit volume" then
      fail(name .. " (" .. id .. ") shows at " .. pixel(at) .. " on the screen, but a tap cannot reach it: it has no hit volume")
    end
    if at[3] == 1 then
      mustBeWorld(at[1], at[2], name)
      tapAt(at[1], at[2])
      -- A second tap at the same place within half a second would be a double tap (a blink): the next try
      -- waits longer than that.
      local waited = 0
      while not done() and waited < 40 do
        wait(1)
        waited = waited + 1
      end
      if done() then return at end
    else
      say(name .. " is hidden behind someone on the screen; walks to the side")
      drag(main, "MainUI", "Stick", 70, 0, 10, 20)
      wait(30)
    end
    if try == 5 then fail("gave up tapping " .. name .. " at " .. pixel(at) .. " on the screen: " .. tostring(failing and failing() or "")) end
    at = Player.ScreenPointOf(id)
  end
end

local function tapTheNpc(main)
  local npc = firstOfType("NPC")
  if npc == nil then fail("there is no NPC around the leader") end
  local name = tostring(npc.Name)
  -- The NPC is the selected target and the target frame names it (the minimap may call it otherwise).
  local function framed()
    local target = Game.SelectedTarget
    return target ~= nil and target.RoleID == npc.RoleID and shown(main.TargetFrame) and
           tostring(main.TargetName.Text):find(tostring(target.Name), 1, true) == 1
  end
  local at = tapTheObject(main, npc.RoleID, name, framed, function()
    local target = Game.SelectedTarget
    return "the target frame " .. (shown(main.TargetFrame) and "shows '" .. tostring(main.TargetName.Text) .. "'" or "is hidden") ..
           ", the selected target is " .. (target and tostring(target.Name) .. " (" .. tostring(target.RoleID) .. ")" or "none")
  end)
  say(string.format("taps the NPC %s (%d) on the screen at %s: the target frame shows '%s'", name, npc.RoleID,
                    pixel(at), tostring(main.TargetName.Text)))
end

-- Taps the monster on the screen (or, when the game camera does not show it, its link in the chat) and
-- presses the skill button until it dies and its body is gone.
local function fight(main, enemy)
  local id, name = enemy.RoleID, tostring(enemy.Name)
  local selected = function()
    local target = Game.SelectedTarget
    return target ~= nil and target.RoleID == id
  end
  local how
  if Player.ScreenPointOf(id)[1] ~= nil then
    local at = tapTheObject(main, id, name, selected)
    how = "on the screen at " .. pixel(at)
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
  say(string.format("taps the monster %s (%d)%s %s, HP %s", name, id, place(enemy), how, tostring(hp)))
  local uses, start, dead = 0, frame, false
  local usedAt, hpAtUse
  while true do
    local now = Game.GetCurrentHP(id)
    if now == -1 then
      if not dead then fail(name .. " went from the world before it died") end
      if Player.ScreenPointOf(id)[1] ~= nil then fail(name .. " is gone from the world but still shows on the screen") end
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
      local ready = shown(main.Skill1) and main.Skill1.Interactable and not Game.IsMoving() and
                    Game.CurrentChaseTargetID ~= id and Game.IsLastActionOver()
      if not waiting and ready then
        uses = uses + 1
        usedAt, hpAtUse = frame, now
        say("presses " .. tostring(main.Skill1.Text) .. " on " .. name)
        press(main, "MainUI", "Skill1")
      end
    end
    wait(1)
  end
end

-- The nearest monster not fought yet (any monster when `fought` is nil), once one shows.
local function nextEnemy(fought, what)
  local found
  waitUntil(what or "a monster to show", function()
    for _, enemy in ipairs(Game.GetNearByEnemies(true, false, 8) or {}) do
      if not (fought and fought[enemy.RoleID]) then
        found = enemy
        return true
      end
    end
    return false
  end, Player.ScreenPatience)
  return found
end

-- The leader's walking speed with the joystick pushed by (dx, dy): units a second over `frames` frames (60 unless
-- given), measured once the walk has set off. `back`: pushed the other way as long after, so that the leader
-- ends about where it was (a short probe).
local function walkingSpeed(main, dx, dy, frames, back)
  frames = frames or 60
  local stick = find(main, "MainUI", "Stick")
  local centre = Player.CentreOf(stick)
  Player.Press(centre[1], centre[2])
  wait(1)
  Player.MoveTo(centre[1] + dx, centre[2] + dy)
  wait(back and 6 or 20)
  local start = leaderPlace()
  wait(frames)
  local speed = apart(start, leaderPlace()) * 60 / frames
  if back then
    Player.MoveTo(centre[1] - dx, centre[2] - dy)
    wait(frames + 6)
  end
  Player.Release()
  wait(10)
  return speed
end

-- Whether the leader can walk from `from` to `to` on the map's grid and from there 64 units each way along
-- the axes: `to` stands in the open, not in a corridor a joystick could not walk in.
local function openAround(from, to)
  local function path(a, b) return Game.HasPath(Math.Vector2(a.x, a.y), Math.Vector2(b.x, b.y)) end
  if not path(from, to) then return false end
  for _, d in ipairs({{64, 0}, {-64, 0}, {0, 64}, {0, -64}}) do
    if not path(to, {x = to.x + d[1], y = to.y + d[2]}) then return false end
  end
  return true
end

-- The map point of the ground at the screen point when it is bare there (nothing of the interface over it and
-- no object a tap there would reach), else nil.
local function bareGroundAt(x, y)
  local under = Player.GroundAt(x, y)
  if under[1] == nil or Player.NodeAt(x, y) ~= "" or Player.ObjectAt(x, y) ~= nil then return nil end
  return {x = under[1], y = under[2]}
end

-- Bare ground near the leader on the screen, between `near` and `far` units from the leader. Gives the screen
-- point and the map point. `toward`, given: of the points in the open that the leader can walk to, the one
-- nearest that map point (a blink lands where the leader can walk on).
local function bareGround(near, far, toward)
  local me = leaderOnTheScreen()
  local from = leaderPlace()
  local best
  for _, offset in ipairs({{-150, 0}, {150, 0}, {0, -110}, {0, -150}, {0, 110}, {-110, -110}, {110, -110}, {0, -200},
                           {-220, 0}, {220, 0}}) do
    local px, py = me[1] + offset[1], me[2] + offset[2]
    local ground = bareGroundAt(px, py)
    if ground ~= nil then
      local away = apart(from, ground)
      if away >= near and away <= far then
        if not toward then return px, py, ground end
        if openAround(from, ground) and (best == nil or apart(ground, toward) < apart(best[3], toward)) then
          best = {px, py, ground}
        end
      end
    end
  end
  if best then return best[1], best[2], best[3] end
  fail(string.format("there is no bare ground %d to %d units from the leader on the screen", near, far))
end

-- The fastest walk of the joystick's four ways (a wall or the map's edge slows the others), and its way.
local Ways = {{0, -70}, {0, 70}, {-70, 0}, {70, 0}}
local function freeWalkingSpeed(main, first)
  local best, way = -1, nil
  for i = 0, #Ways - 1 do
    local at = (first + i - 1) % #Ways + 1
    local speed = walkingSpeed(main, Ways[at][1], Ways[at][2])
    if speed > best then best, way = speed, at end
  end
  return best, way
end

-- Thuấn Bộ, the blink of a role of no sect.
local BlinkSkill = 1008

-- A double tap on the ground before the leader: the blink takes it there at once; walking on with the
-- joystick, it goes at its own speed again (the speed it walked at before, within 5 %).
local function blink(main)
  local own, way = freeWalkingSpeed(main, 1)
  -- The blink is the server's answer: it starts the skill's cooldown and carries the leader to the point. The
  -- first tap's walk goes there too, slower, and a slow answer can come after that walk has ended, so the
  -- player waits for the answer, then for its cooldown to run out and the leader to stand. The game takes the
  -- double tap once the leader is free and the skill is ready.
  waitUntil("the leader to be free to blink", function()
    return not Game.IsRoleBusy() and not Game.IsSkillCooldown(BlinkSkill) and not Game.IsMoving()
  end, Player.ScreenPatience)
  local from = leaderPlace()
  -- Toward the open middle of the yard.
  local x, y, ground = bareGround(80, 240, {x = 700, y = 350})
  tapAt(x, y)
  tapAt(x, y)
  waitUntil("the blink's answer", function() return Game.IsSkillCooldown(BlinkSkill) end, Player.ScreenPatience)
  local last, still = leaderPlace(), 0
  waitUntil("the leader to stand after the blink", function()
    local now = leaderPlace()
    still = apart(now, last) < 0.01 and still + 1 or 0
    last = now
    return still >= 10 and not Game.IsSkillCooldown(BlinkSkill)
  end)
  if apart(last, ground) > 32 then
    fail(string.format("a double tap at %s (the ground at (%d, %d)) did not blink the leader there: it went %.0f " ..
                       "units to (%d, %d)", pixel({x, y}), ground.x, ground.y, apart(from, last), last.x, last.y))
  end
  say(string.format("double-taps the ground at %s: blinks from (%d, %d) to (%d, %d)", pixel({x, y}), from.x, from.y,
                    last.x, last.y))
  -- The server gives the leader its speed back when the leap is over, by its own clock, and its word can come
  -- late: short walks there and back until the leader is near its own speed, then the walk that measures it.
  local tries = 0
  repeat
    wait(30)
    tries = tries + 1
    if tries * 80 > Player.ScreenPatience then fail("gave up waiting for the leader's own speed after the blink") end
  until math.abs(walkingSpeed(main, Ways[way][1], Ways[way][2], 12, true) - own) <= own * 0.25
  local speed = freeWalkingSpeed(main, way)
  if math.abs(speed - own) > own * 0.05 then
    fail(string.format("after the blink the leader walks %.0f units a second, not its own %.0f", speed, own))
  end
  say(string.format("walks on at %.0f units a second over 60 frames, its own speed (%.0f before the blink)", speed, own))
end

-- Walks onto the portal to the map (a tap on the ground where it shows; off it first when the leader landed
-- on it) and waits for that map: the loading screen, then the map's name on the in-game screen, the chat's
-- line of arrival and what stands around there.
local function takeThePortal(main, to)
  local portal
  waitUntil("a portal to " .. to .. " around the leader", function()
    for _, object in ipairs(around()) do
      if object.Type == "Portal" and object.Name == to then portal = object end
    end
    return portal ~= nil
  end, Player.ScreenPatience)
  local from = Game.GetMapName()
  local standing = portal.Position
  if apart(leaderPlace(), {x = standing.X, y = standing.Y}) < 64 then
    local x, y, ground = bareGround(100, 300)
    say(string.format("stands on the portal to %s; steps off it to (%d, %d)", to, ground.x, ground.y))
    tapAt(x, y)
    waitUntil("the leader to step off the portal", function() return not Game.IsMoving() and
      apart(leaderPlace(), {x = standing.X, y = standing.Y}) >= 64 end)
    wait(10)
  end
  -- A bare spot of its ground, as a person taps beside whoever walks across it: the portal's own point or
  -- one a few pixels off it that still lands on it.
  local at
  waitUntil("a bare spot of the portal to " .. to .. " on the screen", function()
    local centre = Player.ScreenPointOf(portal.RoleID)
    if centre[1] == nil then return false end
    for _, d in ipairs({{0, 0}, {8, 0}, {-8, 0}, {0, 8}, {0, -8}, {16, 0}, {-16, 0}, {0, 16}, {0, -16}}) do
      local x, y = centre[1] + d[1], centre[2] + d[2]
      local ground = bareGroundAt(x, y)
      if ground ~= nil and apart(ground, {x = standing.X, y = standing.Y}) < 32 then
        at = {x, y}
        return true
      end
    end
    return false
  end)
  say(string.format("walks onto the portal to %s (%d)%s from %s", to, portal.RoleID, place(portal), from))
  local before = loadings
  tapAt(at[1], at[2])
  waitUntil("the loading screen of " .. to, function() return loadings > before end, Player.ScreenPatience)
  if loadingName ~= to then fail("the loading screen names " .. tostring(loadingName) .. ", not " .. to) end
  say("sees the loading screen of " .. to)
  waitUntil("the map " .. to .. " to be ready", function()
    return Game.IsMapReady() and Game.GetMapName() == to
  end, Player.ScreenPatience)
  main = seen.MainUI
  waitUntil("the map's name " .. to .. " on the in-game screen", function()
    return live(main) and main.MapName.Text == to and Player.LocateOnScreen(to)[1] ~= nil
  end)
  local line = "[Hệ thống] Bạn đã đến " .. to
  waitUntil("the chat's line '" .. line .. "'", function() return Player.LocateOnScreen(line)[1] ~= nil end)
  say("arrives in " .. to .. ": the in-game screen names it and the chat says '" .. line .. "'")
  -- What stands around comes with the server's answer to the client's entry into the map, which may come late.
  waitUntil("the world around in " .. to .. " to show", function() return around()[1] ~= nil end, Player.ScreenPatience)
  return main
end

-- Waits until the map is back after a lost connection, with what stands around it (the server tells of it
-- after the map is ready, and may be late), and gives the in-game screen of then.
local function backInTheWorld()
  waitUntil("the map to be back after the lost connection", function()
    return not messageBoxShown() and not waitingBoxShown() and Game.IsMapReady() and Game.RoleData ~= nil and
           live(seen.MainUI) and shown(seen.MainUI.Root)
  end, Player.ScreenPatience)
  waitUntil("the world around to show again", function() return around()[1] ~= nil end, Player.ScreenPatience)
  wait(10)
  return seen.MainUI
end

-- Plays one step of the game; a lost connection ends it where it stands, and once the map is back the step
-- is played again from the start, with nothing it held before (ids, places, screens).
local function inTheWorld(name, main, step, ...)
  while true do
    guarded, lossesAtStart = coroutine.running(), losses
    local results = table.pack(pcall(step, main, ...))
    guarded = nil
    if results[1] then return main, table.unpack(results, 2, results.n) end
    if results[2] ~= Lost then error(results[2], 0) end
    liftFingers()
    say("lost the game connection while it " .. name .. "; waits for the map and looks again")
    main = backInTheWorld()
    lookAround()
  end
end

local function playTheWorld(main)
  waitUntil("the map to be ready", function() return Game.IsMapReady() end, Player.ScreenPatience)
  nextEnemy()
  main = inTheWorld("walked with the joystick", main, walkWithTheJoyStick)
  lookAround()
  main = inTheWorld("swiped", main, swipe)
  main = inTheWorld("pinched", main, pinchTheCamera)
  main = inTheWorld("tapped the NPC", main, tapTheNpc)
  -- Both wolves, each fought to its removal (a wolf comes back later under its id: it is not fought again).
  local fought = {}
  for _ = 1, 2 do
    local id
    main, id = inTheWorld("fought", main, function(screen)
      local enemy = nextEnemy(fought)
      fight(screen, enemy)
      return enemy.RoleID
    end)
    fought[id] = true
  end
  main = inTheWorld("blinked", main, blink)
  local home = Game.GetMapName()
  main = inTheWorld("took the portal", main, function(screen)
    local there = takeThePortal(screen, "Rừng Trúc")
    nextEnemy(nil, "the monsters of the map to show")
    return there
  end)
  lookAround()
  main = inTheWorld("took the portal back", main, function(screen) return takeThePortal(screen, home) end)
  return main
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
  main = playTheWorld(main)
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
  -- A finger that the road had down when the box came is lifted first.
  liftFingers()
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
