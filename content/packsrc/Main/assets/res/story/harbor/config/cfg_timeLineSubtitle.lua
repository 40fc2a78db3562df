-- The story's subtitles by id; texts through the text table.
return {
    [12] = { id = 12, speaker = __("captain"), content = __("greeting") },
    [13] = { id = 13, speaker = __("mate"), content = __("answer") },
}
