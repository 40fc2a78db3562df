#pragma once
// A progress bar: min, max and value; its child "bar" is sized to the fraction (from the right
// when reversed) and its child "title" shows the value as the title type says.
#include "platform/ui/widgets/object/GComponent.h"

namespace stalwyn::ui {

class GProgressBar : public GComponent {
public:
    enum class TitleType : uint8_t { Percent = 0, ValueAndMax = 1, Value = 2, Max = 3 };

    TitleType titleType = TitleType::Percent;
    bool reverse = false;

    double min() const { return min_; }
    void setMin(double v) { min_ = v; Update(); }
    double max() const { return max_; }
    void setMax(double v) { max_ = v; Update(); }
    double value() const { return value_; }
    void setValue(double v);
    /// Moves to `value` over `duration` seconds of the toolkit's time.
    void TweenValue(double value, float duration);
    /// The shown fraction, 0 to 1.
    double percent() const;

    void ConstructExtension(const ComponentData& data) override;
    void Setup_AfterAdd(const ObjectData& data) override;
    void Dispose() override;

protected:
    void HandleSizeChanged() override;
    virtual void Update();

    double min_ = 0, max_ = 100, value_ = 50;
    float barMaxWidth_ = 0, barStartX_ = 0, lastWidth_ = 0;
    uint64_t tweenKey_ = 0;
};

}  // namespace stalwyn::ui
