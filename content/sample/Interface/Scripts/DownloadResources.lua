-- The download screen: the running total, what is fetched now, item counts and the current item.
function DownloadResources:Initialize() Screens.Opened("DownloadResources", self) end
function DownloadResources:UpdateHint(text)
  self.Hint.Text = tostring(text)
  Screens.Event("DownloadResources", "Hint", text)
end
function DownloadResources:UpdateDownloadInfo(text)
  self.Item.Text = tostring(text)
  Screens.Event("DownloadResources", "Info", text)
end
function DownloadResources:UpdateTotalProgress(done, total)
  self.Total.Text = "Đã tải " .. tostring(done) .. "/" .. tostring(total)
  Screens.Event("DownloadResources", "Total", done, total)
end
function DownloadResources:UpdateCurrentProgress(percent, speed)
  self.Current.Value = math.floor(tonumber(percent) or 0)
  self.Speed.Text = tostring(speed or "")
  Screens.Event("DownloadResources", "Current", percent, speed)
end
