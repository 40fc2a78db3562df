#pragma once
// The track and marker kinds of skill and story sequences, registered while the sequences module
// runs.
namespace stalwyn {

void RegisterSkillTracks();
void UnregisterSkillTracks();

}  // namespace stalwyn
