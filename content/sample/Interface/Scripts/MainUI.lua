-- The in-game screen: the leader's and the target's frames, buffs, the skill bar with its cooldown and chat
-- lines, refreshed every frame from the Game table, and the monsters around and the companions, every few
-- frames. The mini-map is its own screen ("Minimap"), which the client refreshes when a map has loaded.
-- The skill on the bar's first slot.
MainUI.SkillID = 1001

function MainUI:Initialize()
  local skill = Game.GetSkillName(self.SkillID)
  if skill ~= nil and skill ~= "" then self.Skill1.Text = skill end
  self:Say("[Hệ thống] Chào mừng đến với thế giới!")
  Screens.Opened("MainUI", self)
end

-- A chat line at the bottom; earlier lines move up. A name in brackets is a link that selects it.
function MainUI:Say(line)
  self.ChatLine1.Text = self.ChatLine2.Text
  self.ChatLine2.Text = self.ChatLine3.Text
  self.ChatLine3.Text = line
end

function MainUI:OnLoadMapCompleted()
  self.MapName.Text = tostring(Game.GetMapName())
  self:Say("[Hệ thống] Bạn đã đến " .. self.MapName.Text)
  -- The companions the Game table offers: the current pet.
  local ok, pet = pcall(function() return Game.CurrentPet end)
  if ok and pet ~= nil and pet.RoleID > 0 then
    self:Say("[Thú cưng] " .. tostring(pet.Name) .. " theo bạn")
  end
end

function MainUI:Update()
  if not Game.IsMapReady() then return end
  local leader = Game.RoleData
  if leader ~= nil then
    self.LeaderName.Text = tostring(leader.Name) .. " - Cấp " .. tostring(leader.Level)
    self.HP.Value = leader.HPPercent
    self.MP.Value = leader.MPPercent
  end
  -- The world around changes slower than the frames come: the monsters around and the companions are
  -- looked at every few frames.
  self.frame = (self.frame or 0) + 1
  if self.frame % 6 == 1 then
    self:TellNearby()
    self:RefreshCompanions()
  end
  self:RefreshTarget()
  self:RefreshBuffs()
  self:RefreshSkill()
end

-- The chat's top line names the monsters around, each a link that selects it; it follows them as they
-- come and go.
function MainUI:TellNearby()
  local enemies = Game.GetNearByEnemies(true, false, 3) or {}
  local names, ids = {}, {}
  for _, enemy in ipairs(enemies) do
    names[#names + 1] = "<link=m" .. enemy.RoleID .. ">" .. tostring(enemy.Name) .. "</link>"
    ids[#ids + 1] = enemy.RoleID
  end
  local line = #names > 0 and ("Gần bạn: " .. table.concat(names, ", ")) or ""
  if line == self.nearbyLine then return end
  self.nearbyLine = line
  self.Nearby.Text = line
  for _, id in ipairs(ids) do
    self.Nearby:SetClickEvent("m" .. id, function() Game.SelectTarget(id) end)
  end
end

function MainUI:RefreshTarget()
  local target = Game.SelectedTarget
  local id = target and target.RoleID or -1
  local shown = id ~= nil and id > 0
  if self.TargetFrame.Active ~= shown then self.TargetFrame.Active = shown end
  if shown then
    self.TargetName.Text = tostring(target.Name) .. " - Cấp " .. tostring(target.Level)
    self.TargetHP.Value = target.HPPercent
    if id ~= self.targetID then
      self.targetID = id
      self:Say("[Hệ thống] Mục tiêu: " .. tostring(target.Name))
    end
  else
    self.targetID = nil
  end
end

-- A buff's time left: endless buffs show none, others count down from the length they had when they
-- were (last) given.
local function timeText(ms)
  if ms < 0 then return "" end
  local seconds = math.ceil(ms / 1000)
  if seconds >= 60 then return tostring(math.ceil(seconds / 60)) .. "p" end
  return tostring(seconds) .. "s"
end

-- The server gave (or gave again) a buff: its time starts anew.
function MainUI:BuffGiven(buffID)
  if self.buffTimes then self.buffTimes[buffID] = nil end
end

-- The first three buffs: the icon (the item's, else the skill's of the same id), the stack and the time left.
function MainUI:RefreshBuffs()
  local buffs = Game.GetBuffs() or {}
  self.buffTimes = self.buffTimes or {}
  self.buffIcons = self.buffIcons or {}
  local now = (self.buffClock or 0) + System.DeltaTime * 1000
  self.buffClock = now
  local held = {}
  for i = 1, 3 do
    local slot = self["Buff" .. i]
    local buff = buffs[i]
    local shown = buff ~= nil
    if slot.Active ~= shown then slot.Active = shown end
    if shown then
      local id = buff.BuffID
      held[id] = true
      local timing = self.buffTimes[id]
      if timing == nil then
        timing = {from = now, length = buff.DurationTick}
        self.buffTimes[id] = timing
      end
      if self.buffIcons[i] ~= id then
        local item = Game.GetItemTemplateData(id)
        local icon = (item and item.Icon) or Game.GetSkillIcon(id)
        slot.Sprite = icon
        slot:Load()
        self.buffIcons[i] = id
      end
      self["Buff" .. i .. "Stack"].Text = tostring(buff.Stack)
      local left = timing.length < 0 and -1 or math.max(0, timing.length - (now - timing.from))
      self["Buff" .. i .. "Time"].Text = timeText(left)
    else
      self.buffIcons[i] = nil
    end
  end
  for id in pairs(self.buffTimes) do
    if not held[id] then self.buffTimes[id] = nil end
  end
end

-- The cooldown's dark sector shrinks as the skill comes back; the button takes taps only when the skill
-- may be used.
function MainUI:RefreshSkill()
  local cooling = Game.IsSkillCooldown(self.SkillID)
  local left = 0
  if cooling then
    local times = Game.GetSkillCooldown(self.SkillID)
    local elapsed, total = times[1] or 0, times[2] or 0
    if total > 0 then left = math.max(0, math.min(1, 1 - elapsed / total)) end
  end
  self.Skill1Cooldown.FillValue = left
  local ready = not cooling and Game.CanUseSkill() and not Game.IsRoleBusy()
  if self.Skill1.Interactable ~= ready then self.Skill1.Interactable = ready end
end

function MainUI:OnSkill()
  if Game.IsSkillCooldown(self.SkillID) or not Game.CanUseSkill() then return end
  Game.UseSkill(self.SkillID)
end

-- The companions the role has: the pet that is out, the mount of the chosen mount slot and the first wing
-- it wears; a previewer without one is hidden (the soul's as well: the Game table names no soul).
function MainUI:ShowCompanion(name, resID)
  local previewer = self[name]
  local shown = resID ~= nil and resID > 0
  if previewer.Active ~= shown then previewer.Active = shown end
  self.companions = self.companions or {}
  if shown and self.companions[name] ~= resID then previewer:Load(resID) end
  self.companions[name] = shown and resID or nil
end
function MainUI:RefreshCompanions()
  local petID = Game.CurrentPet.RoleID
  local pet = petID > 0 and Game.GetPetInfo(petID) or nil
  self:ShowCompanion("Pet", pet and pet.ResID)
  local mount = Game.GetItemAtSite(2, Game.CurrentMountSlot)
  local visual = nil
  if mount ~= nil and Game.GetItemTemplateData(mount.ItemID) ~= nil then visual = Game.GetEquipVisualID(mount.ItemID) end
  self:ShowCompanion("Mount", visual)
  self:ShowCompanion("Wings", (Game.CurrentActiveWings or {})[1])
end

function MainUI:OnBackToLogin() System.BackToLogin() end
function MainUI:OnHairColor()
  if GUI.FindUI("HairColor") == nil then GUI.CallUI("HairColor") end
end
