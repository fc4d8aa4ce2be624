// Built navigation meshes kept on disk, one file per level layout: a level loaded again (the next run,
// or a retry in this one) reads its mesh back instead of voxelising the floor anew. A file is found by
// a hash of everything the build reads, so an edited level or changed settings simply miss; a file that
// is unreadable, truncated or altered is rebuilt and replaced, never used.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshCache {
public:
    /// Where a mesh came from.
    enum class Origin {
        Built,    ///< no cache, or nothing stored for these inputs: built (and stored if there is a folder)
        Stored,   ///< read back from the cache
        Rebuilt,  ///< the stored file was unusable: built again and the file replaced
    };

    /// No folder: every mesh is built.
    NavMeshCache() = default;
    /// Keeps its files in `folder` (made when the first mesh is stored).
    explicit NavMeshCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    /// The mesh of `source` with `settings`, read from the cache or built; nullptr with why in `error`
    /// only when building fails. A store that fails is logged and changes nothing else.
    std::unique_ptr<NavMesh> Get(const NavMeshSource& source, const NavMeshBuildSettings& settings,
                                 std::string* error = nullptr, Origin* from = nullptr) const;

    /// The file that holds (or would hold) the mesh of these inputs; empty without a folder.
    std::filesystem::path FileFor(const NavMeshSource& source, const NavMeshBuildSettings& settings) const;

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace engine
