-- The in-game screen: the leader's and the target's frames, buffs, the skill bar with its cooldown, chat
-- lines and the companions, all refreshed every frame from the Game table.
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
  self:TellNearby()
  self:RefreshTarget()
  self:RefreshBuffs()
  self:RefreshSkill()
end

-- Once the map is ready, the chat's top line names the monsters around, each a link that selects it.
function MainUI:TellNearby()
  if self.told then return end
  local enemies = Game.GetNearByEnemies(true, false, 3) or {}
  if enemies[1] == nil then return end
  self.told = true
  local names = {}
  for _, enemy in ipairs(enemies) do
    names[#names + 1] = "<link=m" .. enemy.RoleID .. ">" .. tostring(enemy.Name) .. "</link>"
  end
  self.Nearby.Text = "Gần bạn: " .. table.concat(names, ", ")
  for _, enemy in ipairs(enemies) do
    local id = enemy.RoleID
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

function MainUI:RefreshBuffs()
  local buffs = Game.GetBuffs() or {}
  for i = 1, 3 do
    local slot = self["Buff" .. i]
    local shown = buffs[i] ~= nil
    if slot.Active ~= shown then slot.Active = shown end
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

function MainUI:OnBackToLogin() System.BackToLogin() end
