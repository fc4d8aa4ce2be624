#include "engine/nav/NavMeshCache.h"

#include <bit>
#include <cstring>
#include <string_view>
#include <type_traits>

#include <recastnavigation/DetourNavMesh.h>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {
namespace {

// Bump when the build makes something else of the same inputs (its fixed parameters, the way boxes cut
// the floor): every stored mesh then misses and is built again.
constexpr uint32_t kBuilderRevision = 1;

// Far above any level's tile (a 40 x 40 m floor with 200 boxes stores about a tenth of this).
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

constexpr char kMagic[4] = {'N', 'A', 'V', 'C'};

// What precedes the tile bytes in a cache file. The file stays on this machine, so it is in the
// machine's own byte order.
struct FileHeader {
    char magic[4];
    uint32_t revision;
    uint64_t inputsHash;
    uint64_t tileSize;
    uint64_t tileHash;
};

// 64-bit FNV-1a: enough to tell layouts and damaged files apart; nothing here defends against an attacker
// who can already write the user's own cache folder.
class Hasher {
public:
    void Add(std::string_view bytes) {
        for (const char c : bytes) {
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 0x100000001b3ull;
        }
    }
    template <class T>
    void AddValue(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        Add({bytes, sizeof(T)});
    }
    void AddFloats(std::initializer_list<float> values) {
        for (const float v : values)
            AddValue(std::bit_cast<uint32_t>(v == 0 ? 0.0f : v));  // -0 and 0 build the same mesh
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

uint64_t InputsHash(const NavMeshSource& source, const NavMeshBuildSettings& settings) {
    Hasher h;
    h.AddValue(kBuilderRevision);
    h.AddValue(DT_NAVMESH_VERSION);
    h.AddFloats({settings.agentRadius, settings.agentHeight, settings.agentMaxClimb, settings.cellSize,
                 settings.cellHeight});
    h.AddFloats(
        {source.floorMin.x, source.floorMin.y, source.floorMax.x, source.floorMax.y, source.floorHeight});
    h.AddValue(static_cast<uint64_t>(source.obstacles.size()));
    for (const NavObstacle& box : source.obstacles)
        h.AddFloats({box.center.x, box.center.y, box.center.z, box.halfExtents.x, box.halfExtents.y,
                     box.halfExtents.z, box.yaw});
    return h.Value();
}

uint64_t TileHash(std::string_view tile) {
    Hasher h;
    h.Add(tile);
    return h.Value();
}

std::string FileBytes(uint64_t inputsHash, std::string_view tile) {
    FileHeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.revision = kBuilderRevision;
    header.inputsHash = inputsHash;
    header.tileSize = tile.size();
    header.tileHash = TileHash(tile);
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes += tile;
    return bytes;
}

// The tile bytes of a cache file, or empty with why in `why` when the file is not one this cache wrote
// for these inputs, whole and unchanged.
std::string_view StoredTile(std::string_view file, uint64_t inputsHash, std::string& why) {
    FileHeader header{};
    if (file.size() < sizeof header) {
        why = "shorter than its header";
        return {};
    }
    std::memcpy(&header, file.data(), sizeof header);
    const std::string_view tile = file.substr(sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.revision != kBuilderRevision)
        why = "not a mesh file of this build";
    else if (header.inputsHash != inputsHash)
        why = "stored for another level layout";
    else if (header.tileSize != tile.size())
        why = "its length does not match its header";
    else if (header.tileHash != TileHash(tile))
        why = "its bytes do not match their hash";
    else
        return tile;
    return {};
}

std::string HexName(uint64_t hash) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string name(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4)
        name[i] = kDigits[hash & 0xf];
    return name + ".navmesh";
}

}  // namespace

std::filesystem::path NavMeshCache::FileFor(const NavMeshSource& source,
                                            const NavMeshBuildSettings& settings) const {
    if (folder_.empty()) return {};
    return folder_ / HexName(InputsHash(source, settings));
}

std::unique_ptr<NavMesh> NavMeshCache::Get(const NavMeshSource& source, const NavMeshBuildSettings& settings,
                                           std::string* error, Origin* from) const {
    const auto said = [&](Origin what) {
        if (from) *from = what;
    };
    if (folder_.empty()) {
        said(Origin::Built);
        return NavMesh::Build(source, settings, error);
    }
    const uint64_t inputsHash = InputsHash(source, settings);
    const std::filesystem::path file = folder_ / HexName(inputsHash);
    Origin built = Origin::Built;
    const ReadResult read = AtomicFile::Read(file, kMaxFileBytes);
    if (read.status != ReadResult::Status::Missing) {
        std::string why = read.error;
        if (read) {
            const std::string_view tile = StoredTile(read.bytes, inputsHash, why);
            if (!tile.empty()) {
                if (std::unique_ptr<NavMesh> mesh =
                        NavMesh::FromTileData(tile, settings, source.floorHeight, &why)) {
                    said(Origin::Stored);
                    return mesh;
                }
            }
        }
        Log::Info("The stored navigation mesh '" + file.string() + "' is unusable (" + why +
                  "); building it again");
        built = Origin::Rebuilt;
    }

    std::string tile;
    if (!NavMesh::BuildTileData(source, settings, tile, error)) return nullptr;
    std::unique_ptr<NavMesh> mesh = NavMesh::FromTileData(tile, settings, source.floorHeight, error);
    if (!mesh) return nullptr;
    // The cache can always be built again, so its files skip the sync that records pay for.
    if (const IoResult stored = AtomicFile::Write(file, FileBytes(inputsHash, tile), AtomicFile::Sync::No);
        !stored)
        Log::Info("Cannot store the navigation mesh: " + stored.error);
    said(built);
    return mesh;
}

}  // namespace engine
