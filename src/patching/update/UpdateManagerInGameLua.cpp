// Script binding of the in-game update surface: UpdateManagerInGame's queries, retries and posts,
// its nine event objects (UpdateManagerInGameEvent: Subscribe with a function or a table and a function,
// Unsubscribe, IsEmpty, Clear, FireEvent) and the values of UpdateManagerGameStep. Update and
// Release belong to the host, which ticks the in-game flows and releases them at shutdown.
#include "patching/update/RegisterUpdateLua.h"
#include "patching/update/UpdateModule.h"
#include "patching/update/UpdateManagerInGame.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"
#include "platform/lua/LuaState.h"

namespace stalwyn {

namespace {

using Event = UpdateManagerInGameEvent;

// The userdata shares the state that holds the event.
template <Event& (*E)()>
std::shared_ptr<Event> EventOf() {
    return UpdateManagerInGame::Share(E);
}

int Subscribe(Event* event, lua::LuaCallback callback) {
    return event->Subscribe(std::move(callback));
}
void Unsubscribe(Event* event, int handle) { event->Unsubscribe(handle); }
bool IsEmpty(Event* event) { return event->IsEmpty(); }
void Clear(Event* event) { event->Clear(); }
void FireEvent(Event* event, std::string resName) { event->FireEvent(resName); }

void GetDownloadPatchesProgress(const std::string& resName, int64_t& completed, int64_t& total) {
    UpdateManagerInGame::GetDownloadPatchesProgress(resName, completed, total);
}
void GetMergeProgress(const std::string& resName, int64_t& files, int64_t& total) {
    UpdateManagerInGame::GetMergeProgress(resName, files, total);
}

using G = UpdateManagerInGame;

}  // namespace

void InstallUpdateLua(lua_State* L) {
    lua::LuaSharedClass<Event>(L, "UpdateManagerInGameEvent")
        .Method<&Subscribe>("Subscribe")
        .Method<&Unsubscribe>("Unsubscribe")
        .Method<&IsEmpty>("IsEmpty")
        .Method<&Clear>("Clear")
        .Method<&FireEvent>("FireEvent");
    lua::LuaClass<UpdateManagerInGame>(L, "UpdateManagerInGame")
        .Function<&GetDownloadPatchesProgress>("GetDownloadPatchesProgress")
        .Function<&GetMergeProgress>("GetMergeProgress")
        .Function<&G::NextStep>("NextStep")
        .Function<&G::CreateUpdateInGame>("CreateUpdateInGame")
        .Function<&G::PostEventDownloadPatches>("PostEventDownloadPatches")
        .Function<&G::PostEventDownloadPatchesFail>("PostEventDownloadPatchesFail")
        .Function<&G::PostEventCheckDownloadPatches>("PostEventCheckDownloadPatches")
        .Function<&G::PostEventCheckDownloadPatchesFail>("PostEventCheckDownloadPatchesFail")
        .Function<&G::PostEventMergeBegin>("PostEventMergeBegin")
        .Function<&G::PostEventMergeing>("PostEventMergeing")
        .Function<&G::PostEventMergeCreateFail>("PostEventMergeCreateFail")
        .Function<&G::PostEventMergeFail>("PostEventMergeFail")
        .Function<&G::PostEventClean>("PostEventClean")
        .Property<&EventOf<&G::EventDownloadPatches>>("EventDownloadPatches")
        .Property<&EventOf<&G::EventDownloadPatchesFail>>("EventDownloadPatchesFail")
        .Property<&EventOf<&G::EventCheckDownloadPatches>>("EventCheckDownloadPatches")
        .Property<&EventOf<&G::EventCheckDownloadPatchesFail>>("EventCheckDownloadPatchesFail")
        .Property<&EventOf<&G::EventMergeBegin>>("EventMergeBegin")
        .Property<&EventOf<&G::EventMergeIng>>("EventMergeIng")
        .Property<&EventOf<&G::EventMergeCreateFail>>("EventMergeCreateFail")
        .Property<&EventOf<&G::EventMergeFail>>("EventMergeFail")
        .Property<&EventOf<&G::EventClean>>("EventClean");
    using S = UpdateManagerGameStep;
    lua::LuaEnum<S>(L, "UpdateManagerGameStep",
                    {{"None", S::None},
                     {"DownloadPatches", S::DownloadPatches},
                     {"DownloadPatchesFail", S::DownloadPatchesFail},
                     {"CheckDownloadPatches", S::CheckDownloadPatches},
                     {"CheckDownloadPatchesError", S::CheckDownloadPatchesError},
                     {"MergeBegin", S::MergeBegin},
                     {"Merge", S::Merge},
                     {"MergeCreateFail", S::MergeCreateFail},
                     {"MergeFail", S::MergeFail},
                     {"Clean", S::Clean}});
    InstallNurvoFSLua(L);
}

void RegisterUpdateLua() { RegisterModuleSurface(UpdateModule()); }

}  // namespace stalwyn
