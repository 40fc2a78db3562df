#pragma once
// A region's show/hide controller: it learns of every enabling of the region's drivers and runs
// once per frame after them. The objects it shows, hides and dims by day, night and weather come
// with the show/hide rules; until then it keeps the region it belongs to and does nothing else.
namespace stalwyn::environment {

class BaseEnvironment;
class EnvironmentRegion;

class ShowHideController {
public:
    void Init(EnvironmentRegion* region) { m_Region = region; }
    void OnEnvironmnetChg(BaseEnvironment* /*driver*/) {}
    void OnUpdate() {}
    EnvironmentRegion* region() const { return m_Region; }

private:
    EnvironmentRegion* m_Region = nullptr;
};

}  // namespace stalwyn::environment
