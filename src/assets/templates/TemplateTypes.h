#pragma once
// Registers the template and pre-loader components with the type registry, so templates and
// scenes can carry them. Only the names are content fields: the loads they hold exist at run time
// only, and a stored id would release someone else's load. Idempotent.
namespace stalwyn {

void RegisterTemplateTypes();

}  // namespace stalwyn
