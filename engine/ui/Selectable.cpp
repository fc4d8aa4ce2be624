/*
 * Drops the selection when the selected control is disabled, leaving another control's selection
 * alone.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/EventSystem.h"

namespace engine {

void Selectable::OnDisable() {
    if (EventSystem* events = EventSystem::Current(); events && events->selected() == this)
        events->SetSelected(nullptr);
}

}  // namespace engine
