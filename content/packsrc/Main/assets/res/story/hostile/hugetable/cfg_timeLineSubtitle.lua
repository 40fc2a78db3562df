-- Hostile: grows without end.
local t = {}
for i = 1, 1e12 do t[i] = { id = i, content = string.rep("x", 64) .. i } end
return t
