-- The map-loading screen: the bar moves on each frame until the map is ready and the screen closes.
local Tips = {
  "Mẹo: chạm vào quái vật để chọn làm mục tiêu.",
  "Mẹo: kéo cần điều khiển để di chuyển nhân vật.",
  "Mẹo: kỹ năng cần thời gian hồi trước khi dùng lại.",
}

function LoadingMap:Initialize(mapName)
  self.mapName = mapName
  self.MapName.Text = tostring(mapName or "")
  self.Tip.Text = Tips[(os.time() % #Tips) + 1]
  Screens.Opened("LoadingMap", self)
end
function LoadingMap:Update()
  if self.Progress.Value < 95 then self.Progress.Value = self.Progress.Value + 5 end
end
