-- The login screen: the saved account filled in; log in, register, or quit the game.
function Login:Initialize(username, password, onLogin, onRegister)
  self.username = username; self.password = password
  self.onLogin = onLogin; self.onRegister = onRegister
  if username ~= nil then self.Account.Text = username end
  if password ~= nil then self.Password.Text = password end
  self.Help:SetClickEvent("help", function() self.Hint.Text = "Hỗ trợ: hotro@brannock.vn" end)
  Screens.Opened("Login", self)
end

-- The account and password typed, or nil (and a hint) when one is empty.
function Login:Typed()
  local account, password = self.Account.Text, self.Password.Text
  if account == "" or password == "" then
    self.Hint.Text = "Vui lòng nhập tài khoản và mật khẩu"
    return nil
  end
  self.Hint.Text = ""
  return account, password
end
function Login:OnLogin()
  local account, password = self:Typed()
  if account then self.onLogin(account, password, self.Remember.Selected) end
end
function Login:OnRegister()
  local account, password = self:Typed()
  if account then self.onRegister(account, password) end
end
function Login:OnQuit() System.QuitGame() end

function Login:SDKLoginResponseError(message)
  self.Hint.Text = tostring(message)
  Screens.Event("Login", "LoginError", message)
end
function Login:SDKLoginResponseSuccess(username, password)
  self.Hint.Text = "Đăng nhập thành công"
  Screens.Event("Login", "LoginSuccess", username, password)
end
function Login:SDKRegisterResponseError(message)
  self.Hint.Text = tostring(message)
  Screens.Event("Login", "RegisterError", message)
end
function Login:SDKRegisterResponseSuccess(username, password)
  self.Hint.Text = "Đăng ký thành công, mời đăng nhập"
  Screens.Event("Login", "RegisterSuccess", username, password)
end
