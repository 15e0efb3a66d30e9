-- A message box: title, text, OK and Cancel (nil: no button).
function MessageBox:Initialize(title, message, ok, cancel)
  self.title = title; self.message = message; self.ok = ok; self.cancel = cancel
  Screens.Opened("MessageBox", self)
end
function MessageBox:Update()
  if not self.acted then self.acted = true; Screens.Act("MessageBox", self) end
end
