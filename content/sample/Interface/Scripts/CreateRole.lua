-- Role creation over the default man and woman: the sex picks whose faces and hairs the drop-downs offer;
-- the figure follows every choice. Every choice offered here reaches the create command.
function CreateRole:Initialize(man, woman, onCreate, onBack)
  self.man = man; self.woman = woman; self.onCreate = onCreate; self.onBack = onBack
  self:Offer()
  Screens.Opened("CreateRole", self)
end

-- The looks of the chosen sex (1 man, 0 woman).
function CreateRole:Sex() return self.Man.Selected and 1 or 0 end
function CreateRole:Looks() return (self:Sex() == 1 and self.man or self.woman) or {} end

-- Each item's tag is its label, so the chosen item reads as the text it shows.
local function fill(dropdown, ids, label)
  dropdown:Clear()
  for i in ipairs(ids or {}) do
    dropdown:AddItem("", "", "", label .. " " .. i, label .. " " .. i)
  end
  if ids and #ids > 0 then dropdown.SelectedID = 0 end
end

function CreateRole:Offer()
  local looks = self:Looks()
  fill(self.Face, looks.FaceIDs, "Khuôn mặt")
  fill(self.Hair, looks.HairIDs, "Kiểu tóc")
  self:Show()
end
function CreateRole:Chosen(ids, dropdown)
  return (ids or {})[(dropdown.SelectedID or 0) + 1] or 0
end
function CreateRole:Show()
  local looks = self:Looks()
  local cloth = (looks.Clothes and looks.Clothes[1]) or {ClothID = 0, ShoesID = 0, CuffID = 0}
  self.Figure:LoadWithPortableData(0, {
    Sex = self:Sex(), FaceID = self:Chosen(looks.FaceIDs, self.Face), HairID = self:Chosen(looks.HairIDs, self.Hair),
    AvartaID = (looks.AvartaIDs or {})[1] or 0,
    NewbieClothID = cloth.ClothID, NewbieShoesID = cloth.ShoesID, NewbieCuffID = cloth.CuffID})
end

function CreateRole:PickSex(toggle)
  if toggle.Selected then self:Offer() end
end
function CreateRole:PickFace() self:Show() end
function CreateRole:PickHair() self:Show() end

function CreateRole:OnCreate()
  local name = self.RoleName.Text
  if name == "" then
    self.Hint.Text = "Vui lòng nhập tên nhân vật"
    return
  end
  local looks = self:Looks()
  local cloth = (looks.Clothes and looks.Clothes[1]) or {ClothID = 0, ShoesID = 0, CuffID = 0}
  self.Hint.Text = ""
  self.onCreate(name, self:Sex(), self:Chosen(looks.HairIDs, self.Hair), self:Chosen(looks.FaceIDs, self.Face),
                (looks.AvartaIDs or {})[1] or 0, cloth.ClothID, cloth.CuffID, cloth.ShoesID)
end
function CreateRole:OnBack() self.onBack() end
