-- The mini-map: the client calls Refresh once a map has loaded, and the picture takes that map's image.
function Minimap:Initialize() self:Refresh() end
function Minimap:Refresh()
  self.Picture.Sprite = "Minimap"
  self.Picture:Load()
end
