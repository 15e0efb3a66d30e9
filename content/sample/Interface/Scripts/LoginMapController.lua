-- The login scenery's controller screen, opened with the login map.
function LoginMapController:Initialize() Screens.Opened("LoginMapController", self) end
