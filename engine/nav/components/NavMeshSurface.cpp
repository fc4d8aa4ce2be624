/*
 * Turns a floor rectangle and the active, solid, static box colliders into a navigation mesh. The
 * mesh comes through the running NavSystem's cache, or straight from NavMesh::Build when there is
 * no system. It is kept here and handed to the system, and disabling the surface withdraws it.
 */
#include "engine/nav/components/NavMeshSurface.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/nav/components/NavSystem.h"
#include "engine/physics/components/BoxCollider.h"

namespace engine {

bool NavMeshSurface::BuildNavMesh(std::string* error) {
    NavMeshSource source;
    source.floorMin = {center.x - size.x / 2, center.z - size.y / 2};
    source.floorMax = {center.x + size.x / 2, center.z + size.y / 2};
    source.floorHeight = center.y;
    for (BoxCollider* box : FindObjectsOfType<BoxCollider>()) {
        if (!box->IsActiveAndEnabled() || box->isTrigger() || box->bodyType() != BodyType::Static) continue;
        const Transform& t = box->transform();
        const Vec3 scale = t.GetLossyScale();
        // A mirrored object has a negative scale, so the product is made positive: size 4 at scale
        // -1.5 gives a half extent of 3.
        const Vec3 half{std::abs(box->size().x * scale.x) / 2, std::abs(box->size().y * scale.y) / 2,
                        std::abs(box->size().z * scale.z) / 2};
        source.obstacles.push_back({t.TransformPoint(box->center()), half, t.GetRotation().EulerAngles().y});
    }
    std::string why;
    NavSystem* system = NavSystem::Current();
    std::shared_ptr<const NavMesh> mesh =
        system ? system->meshCache().Get(source, settings, &why) : NavMesh::Build(source, settings, &why);
    if (!mesh) {
        Log::Error("NavMeshSurface on '" + gameObject().GetName() + "' could not build: " + why);
        if (error) *error = why;
        return false;
    }
    mesh_ = std::move(mesh);
    if (system) system->SetMesh(mesh_);
    return true;
}

void NavMeshSurface::OnDisable() {
    NavSystem* system = NavSystem::Current();
    // Another surface may have set its mesh since, and that one must stay.
    if (system && mesh_ && system->mesh() == mesh_) system->SetMesh(nullptr);
}

}  // namespace engine
