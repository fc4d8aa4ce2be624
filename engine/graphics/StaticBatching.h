// Geometry that never moves (a level's floor, walls and props), drawn as a few large meshes instead of
// many small ones. A software OpenGL does the vertex work of every draw and of every instance on the
// calling thread, and pays a set-up for each; one merged mesh per material and per square cell of the
// floor plane costs a call per material and cell in view, while cells out of view are still left out
// whole (a floor of a thousand tiles is drawn only where the camera looks).
//
// Merged: the enabled renderers under a root whose material is opaque, which have no silhouette and whose
// mesh is not dynamic. Each triangle goes to the cell its centre lies in; those facing straight down are
// left out, since the level is seen from above. The pieces' objects stay (their
// colliders, names and poses); only their renderers and filters go, and the merged meshes hang under the
// root, each named after the first piece it took in. Vertices are placed as the renderer places an
// object's (normals turned by its matrix and normalised), so a merged mesh looks as its pieces did.
#pragma once

namespace engine {

class GameObject;

class StaticBatching {
public:
    /// Merges what qualifies under `root` (see above) into meshes of `cellSize` metre cells of the root's
    /// x-z plane; returns how many merged meshes were made. Call it once the pieces are placed: they are
    /// not meant to move again.
    static int Combine(GameObject& root, float cellSize);
};

}  // namespace engine
