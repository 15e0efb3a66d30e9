-- A message box: title, text, OK and Cancel (nil: no such button). A button runs its action and closes the box.
function MessageBox:Initialize(title, message, ok, cancel)
  self.title = title; self.message = message; self.ok = ok; self.cancel = cancel
  self.Title.Text = tostring(title or "")
  self.Message.Text = tostring(message or "")
  self.OkButton.Active = ok ~= nil
  self.CancelButton.Active = cancel ~= nil
  Screens.Opened("MessageBox", self)
end
function MessageBox:Update()
  if not self.acted then self.acted = true; Screens.Act("MessageBox", self) end
end
function MessageBox:OnOk()
  local ok = self.ok
  self:Destroy()
  if ok then ok() end
end
function MessageBox:OnCancel()
  local cancel = self.cancel
  self:Destroy()
  if cancel then cancel() end
end
