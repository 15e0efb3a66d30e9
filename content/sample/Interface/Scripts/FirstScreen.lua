-- The first screen: shown while the version and the update list are checked. The device facts end with
-- the client's version ("id|model|name|system|token|version").
function FirstScreen:Initialize()
  local info = tostring(System.GetDeviceInfo() or "")
  local version = info:match("|([^|]*)$")
  self.Version.Text = "Phiên bản " .. ((version ~= nil and version ~= "") and version or "?")
  Screens.Opened("FirstScreen", self)
end
