-- The download screen: the running total, what is fetched now, item counts and the current item.
function DownloadResources:Initialize() Screens.Opened("DownloadResources", self) end
function DownloadResources:UpdateHint(text) Screens.Event("DownloadResources", "Hint", text) end
function DownloadResources:UpdateDownloadInfo(text) Screens.Event("DownloadResources", "Info", text) end
function DownloadResources:UpdateTotalProgress(done, total) Screens.Event("DownloadResources", "Total", done, total) end
function DownloadResources:UpdateCurrentProgress(percent, speed)
  Screens.Event("DownloadResources", "Current", percent, speed)
end
