#pragma once

namespace stalwyn {

/// The entry component's content type: the first scene sets its references to the persistent
/// nodes and its resolution tier.
void RegisterStartGameType();

}  // namespace stalwyn
