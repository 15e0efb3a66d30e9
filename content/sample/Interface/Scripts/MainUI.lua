-- The in-game screen.
function MainUI:Initialize() Screens.Opened("MainUI", self) end
