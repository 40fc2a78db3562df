-- Time the scripts have been updated for, in seconds.
local clock = {}
local total = 0

function clock.advance(deltaTime)
    total = total + deltaTime
end

function clock.elapsed()
    return total
end

return clock
