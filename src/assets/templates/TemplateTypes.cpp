/*
 * Describes the template and pre-loader components to the type registry in a single guarded pass.
 * The engine and timeline types are registered first, then the components with their base class
 * and, for the two loaders, their name fields.
 */
#include "assets/templates/TemplateTypes.h"

#include <mutex>

#include "assets/templates/ImageResPreLoader.h"
#include "assets/templates/ParticleAutoDestruction.h"
#include "assets/templates/ParticleTemplateLoader.h"
#include "assets/templates/PreLoadHelper.h"
#include "assets/templates/TemplateLoader.h"
#include "assets/templates/UIResPreLoader.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EngineTypes.h"
#include "platform/timeline/TimelineLibrary.h"

namespace stalwyn {

void RegisterTemplateTypes() {
    static std::once_flag once;
    // Later calls return without registering again. If the lambda throws, the flag stays unset and
    // the next call runs the whole pass from the start.
    std::call_once(once, [] {
        reflect::RegisterEngineTypes();
        engine::RegisterTimelineTypes();
        // loadHandler and assetHandle are left out, so a loader built from stored content starts
        // with loadHandler at -1 and no handler.
        reflect::Class<TemplateLoader>("TemplateLoader")
            .Base<engine::Component>()
            .Field("assetPackName", &TemplateLoader::assetPackName)
            .Field("assetName", &TemplateLoader::assetName)
            .Field("assetPath", &TemplateLoader::assetPath);
        reflect::Class<ParticleTemplateLoader>("ParticleTemplateLoader")
            .Base<engine::Component>()
            .Field("assetPackName", &ParticleTemplateLoader::assetPackName)
            .Field("assetName", &ParticleTemplateLoader::assetName);
        reflect::Class<UIResPreLoader>("UIResPreLoader").Base<engine::Component>();
        reflect::Class<ImageResPreLoader>("ImageResPreLoader").Base<engine::Component>();
        RegisterParticleAutoDestructionType();
        // Reached by the scripts through the registry alone.
        reflect::Class<PreLoadHelper>("PreLoadHelper")
            .Base<engine::Component>()
            .StaticMethod("WriteLine", &PreLoadHelper::WriteLine);
    });
}

}  // namespace stalwyn
