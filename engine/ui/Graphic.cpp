/*
 * Both the accessor and Awake go through Ensure, so rectTransform() works even before Awake.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Ensure(gameObject());
}

void Graphic::Awake() {
    RectTransform::Ensure(gameObject());
}

}  // namespace engine
