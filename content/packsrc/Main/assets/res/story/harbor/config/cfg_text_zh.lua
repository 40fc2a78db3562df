-- The story's texts by key.
return {
    captain = "Captain",
    mate = "Mate",
    greeting = "The tide turns at dawn.",
    answer = "Then we sail at dawn.",
}
