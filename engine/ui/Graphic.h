#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

// Something the interface draws: an image or a text. It has a colour (its alpha is the
// colour's a) and, with raycastTarget, catches the pointer over its rectangle.
class Graphic : public Component, public PointerTarget {
  public:
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    float alpha() const { return color_.a; }
    void setAlpha(float alpha) { color_.a = alpha; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    bool acceptsPointer(Vec2 localPoint) const override;

    // Adds what this graphic shows to `out`. `toWorld` is the node's local-to-world map and
    // `groupAlpha` what the canvas groups above multiply the colour's alpha by.
    virtual void appendDraw(DrawList& out, const Affine& toWorld, float groupAlpha) const = 0;

  protected:
    template <class C>
    static void declareGraphicFields(ComponentTypeBuilder<C>& builder) {
        builder.field("color", &Graphic::color_)
            .field("raycastTarget", &Graphic::raycastTarget_)
            .op("SetAlpha", &Graphic::setAlpha);
    }

    // The colour to draw with: alpha times the groups' alpha, clamped to 0..1.
    Color drawColor(float groupAlpha) const;

    Color color_;
    bool raycastTarget_ = true;
};

}  // namespace engine
