-- The first screen: shown while the version and the update list are checked.
function FirstScreen:Initialize()
  local ok, info = pcall(System.GetDeviceInfo)
  local version = ok and info and info.Version or nil
  self.Version.Text = "Phiên bản " .. tostring(version or "?")
  Screens.Opened("FirstScreen", self)
end
