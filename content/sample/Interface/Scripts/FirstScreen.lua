-- The first screen: shown while the version and the update list are checked.
function FirstScreen:Initialize() Screens.Opened("FirstScreen", self) end
