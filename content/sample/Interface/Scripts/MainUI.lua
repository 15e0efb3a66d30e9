-- The in-game screen.
function MainUI:Initialize() Screens.Opened("MainUI", self) end
function MainUI:Update() Screens.Act("MainUI", self) end
