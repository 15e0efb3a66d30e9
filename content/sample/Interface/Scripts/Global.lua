-- The global script of the sample Interface: the script switches the client copies, the configuration
-- hook and the small relay through which every screen tells a headless player what it shows.
G_AllowWriteLogAndSendToLogService = false
G_AllowWriteLogToLocalFile = false
G_UseAsyncLoad = false
G_SubmitMode = false
G_ServerType = 0

-- Screens.Opened(name, screen): a screen was opened; Screens.Event(name, event, ...): it heard a result;
-- Screens.Act(name, screen): its first frame, where a player acts. Player (a headless player script) may
-- define Opened, Event and Act; without one the screens just wait.
Screens = {}
function Screens.Opened(name, screen)
  if Player and Player.Opened then Player.Opened(name, screen) end
end
function Screens.Event(name, event, ...)
  if Player and Player.Event then Player.Event(name, event, ...) end
end
function Screens.Act(name, screen)
  if Player and Player.Act then Player.Act(name, screen) end
end

-- The configuration load's script step: the shared data of the Config bundle.
function LoadData(bundle)
  G_ConfigLoaded = bundle ~= nil
end

-- The game's events to the scripts (codes of the client's event list): a buff given, or given again (15),
-- starts its time anew on the in-game screen.
function ReceiveEvent(code, data)
  if code == 15 and type(data) == "table" then
    local main = GUI.FindUI("MainUI")
    if main ~= nil then main:BuffGiven(data.BuffID) end
  end
end
