#pragma once
// The project's layer and tag configuration that the scene-object components rely on. The engine
// only knows layers by number; these are the numbers this project gives the names.
namespace stalwyn {

struct SceneLayers {
    /// "Default": where plain scene content lives; scene-object triggers only talk to it.
    static constexpr int Default = 0;
    /// "Player": the player's own colliders, which range triggers never report.
    static constexpr int Player = 8;

    /// The tag that marks a node whose collider dodges the first contact.
    static constexpr const char* DodgeTag = "Dodge";
};

}  // namespace stalwyn
