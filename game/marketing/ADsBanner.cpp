/*
 * Collects the advertising placements below its object on waking and deactivates each one's
 * object.
 */
#include "marketing/ADsBanner.h"

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "marketing/AdPlacement.h"

REGISTER_COMPONENT(ADsBanner);

void ADsBanner::OnAwake() {
    m_Placements.reserve(PLACEMENTS_CAPACITY);
    std::vector<AdPlacement*> found;
    GetObject()->GetComponentsInChildren(found, true);
    for (AdPlacement* placement : found) {
        // A placement on the banner's own object is skipped, since deactivating it would switch
        // off the banner itself.
        if (placement->GetObject() == GetObject()) continue;
        m_Placements.push_back(placement);
        placement->GetObject()->SetActive(false);
    }
}
