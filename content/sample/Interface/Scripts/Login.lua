-- The login screen: the saved account, log in or register.
function Login:Initialize(username, password, onLogin, onRegister)
  self.username = username; self.password = password
  self.onLogin = onLogin; self.onRegister = onRegister
  Screens.Opened("Login", self)
end
function Login:Update()
  if not self.acted then self.acted = true; Screens.Act("Login", self) end
end
function Login:SDKLoginResponseError(message) Screens.Event("Login", "LoginError", message) end
function Login:SDKLoginResponseSuccess(username, password) Screens.Event("Login", "LoginSuccess", username, password) end
function Login:SDKRegisterResponseError(message) Screens.Event("Login", "RegisterError", message) end
function Login:SDKRegisterResponseSuccess(username, password)
  Screens.Event("Login", "RegisterSuccess", username, password)
end
