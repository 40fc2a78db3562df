#pragma once
// Log texts of requests and replies with their secrets left out: the values of fields whose name
// says they are a secret (tokens, passwords, keys, secrets, the "Authorization" header) become
// "***"; everything else stays as it was.
#include <string>
#include <string_view>

namespace stalwyn::NetWork {

/// Whether a field or header of this name holds a secret; case, '_' and '-' do not count.
bool IsSecretName(std::string_view name);

/// A JSON text (objects and arrays at any depth up to a bound) or a form or query text
/// ("a=1&token=x") with the secret values masked. A text that is neither, or holds no secret,
/// comes back unchanged.
std::string MaskSecrets(std::string_view text);

}  // namespace stalwyn::NetWork
