-- Entry module of the client's scripts: the host reads these globals once, right after this
-- module has run, and raises them from the frame loop and the input forwarders.
local clock = require "game.clock"

hostcalls = {}

local function record(text)
    hostcalls[#hostcalls + 1] = text
end

local running = false

-- A data file of the layered content (resource "main"), read through its overlay: what an
-- update brings replaces it.
local welcome = NurvoFS and NurvoFS.OpenIStreamFromMain("config/welcome.txt")
if welcome then
    print("luamain: " .. welcome:Read(welcome.Length):gsub("%s+$", ""))
    welcome:Close()
end

-- The configured fonts, then the atlas map of the UI loader (where the UI layer is there).
if WidgetManager then WidgetManager.initFont() end

function update(deltaTime)
    clock.advance(deltaTime)
    record("update")
    if not running then
        running = true
        print("luamain: the game runs")
    end
end

function onlateupdate()
    -- The delayed release of UI packages nobody references any more.
    WidgetManager.OnLateUpdate()
    record("onlateupdate")
end

function ondestroy()
    record("ondestroy")
end

function onkeydown(keyCode)
    record("onkeydown " .. keyCode)
end

function onkeyup(keyCode)
    record("onkeyup " .. keyCode)
end

function onMouseScroll(delta)
    record(string.format("onMouseScroll %g %g", delta.x, delta.y))
end

function onApplicationPause(paused)
    record("onApplicationPause " .. tostring(paused))
end

function OnGyro(rate)
    record(string.format("OnGyro %g %g %g", rate.x, rate.y, rate.z))
end

function elapsed()
    return clock.elapsed()
end
