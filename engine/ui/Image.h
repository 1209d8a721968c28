#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/NamedEnum.h"

namespace engine {

template <>
struct EnumNames<FillMethod> {
    static constexpr std::array<std::string_view, 5> names{"Horizontal", "Vertical", "Radial90",
                                                           "Radial180", "Radial360"};
};
template <>
struct FieldTraits<FillMethod> : NamedEnumTraits<FillMethod> {};

// A picture (or a plain colour rectangle when no picture is set) drawn over the node's
// rectangle. fillAmount below 1 draws only part of it, as fillMethod says.
class Image : public Graphic {
    ENGINE_COMPONENT(Image)
  public:
    // Content path without extension ("Evidence/E_ch1_5_A"); empty draws the plain colour.
    const std::string& picture() const { return picture_; }
    void setPicture(std::string picture) { picture_ = std::move(picture); }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method) { fillMethod_ = method; }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    // Where the fill starts: 0 = left, bottom, or (radial) the first quarter's edge.
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool on) { fillClockwise_ = on; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }

    // Resizes the node to the picture's own size. When the size is not known the node keeps
    // its size and the log says so once per picture.
    void setNativeSize();

    void appendDraw(DrawList& out, const Affine& toWorld, float groupAlpha) const override;

  private:
    std::string picture_;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
