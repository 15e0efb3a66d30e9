-- The map-loading screen.
function LoadingMap:Initialize(mapID) self.mapID = mapID; Screens.Opened("LoadingMap", self) end
