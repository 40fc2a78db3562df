-- Hostile: runs a command.
os.execute("touch story_pwned")
return { [1] = { id = 1, content = "pwned" } }
