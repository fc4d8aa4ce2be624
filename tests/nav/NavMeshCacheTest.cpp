// The navigation-mesh cache: a stored mesh is the mesh that was built, and a stored file that is not
// exactly what was written for these inputs is rebuilt and replaced, never used.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshCache.h"

namespace {

using engine::NavMesh;
using engine::NavMeshCache;
using engine::NavMeshSource;
using engine::Vec3;
using Origin = NavMeshCache::Origin;

// A 20 x 20 floor with one wall across its middle, which paths must go round.
NavMeshSource WalledFloor(float wallX = 0) {
    NavMeshSource source;
    source.floorMin = {-10, -10};
    source.floorMax = {10, 10};
    // Each obstacle starts with its centre and half extents, so the wall spans z -6 to 6 and is
    // 0.5 thick. wallX moves only this wall: 1 puts it at x 0.75 to 1.25, still between the ends
    // used by PathAcross.
    source.obstacles = {{{wallX, 1.5f, 0}, {0.25f, 1.5f, 6}}, {{5, 1, 5}, {1, 1, 1}, 30}};
    return source;
}

std::vector<Vec3> PathAcross(const NavMesh& mesh) {
    std::vector<Vec3> corners;
    // The status is not checked here; a path that fails or runs straight is caught by the corner
    // count in ExpectSamePaths.
    mesh.FindPath({-3, 0, 1}, {3, 0, -1}, corners);
    return corners;
}

// Compares coordinates exactly, without a tolerance, because a stored mesh has to give the very
// same path as a built one.
void ExpectSamePaths(const NavMesh& mesh, const NavMesh& built) {
    const std::vector<Vec3> got = PathAcross(mesh), want = PathAcross(built);
    // Must stop here on a mismatch, since the loop indexes both lists by the length of the first.
    ASSERT_EQ(got.size(), want.size());
    // Start, at least one turn and the end make three corners; two would be a straight line
    // through the wall.
    ASSERT_GE(got.size(), 3u) << "the path goes round the wall";
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(got[i].x == want[i].x && got[i].z == want[i].z) << "corner " << i;
    EXPECT_EQ(mesh.PolygonCount(), built.PolygonCount());
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so a following read sees all
    // the bytes.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class NavMeshCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "navmesh-cache-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name only
        // after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // Built without the cache, as the reference the cached meshes are compared with.
        built = NavMesh::Build(WalledFloor(), {});
        ASSERT_TRUE(built);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Returns the mesh and reports through from how the cache came by it. A null mesh is recorded
    // with EXPECT, because ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<NavMesh> Get(const NavMeshCache& cache, const NavMeshSource& source, Origin& from) {
        std::string error;
        std::unique_ptr<NavMesh> mesh = cache.Get(source, {}, &error, &from);
        EXPECT_TRUE(mesh) << error;
        return mesh;
    }

    std::filesystem::path folder;
    std::unique_ptr<NavMesh> built;
};

TEST_F(NavMeshCacheTest, AStoredMeshIsReadBackAsBuiltAndAnotherLayoutMisses) {
    // This subfolder does not exist yet, so the cache has to create it for the file check below to
    // hold.
    const NavMeshCache cache(folder / "navmesh");
    Origin from{};
    std::unique_ptr<NavMesh> first = Get(cache, WalledFloor(), from);
    EXPECT_EQ(from, Origin::Built);
    ASSERT_TRUE(std::filesystem::is_regular_file(cache.FileFor(WalledFloor(), {})));
    std::unique_ptr<NavMesh> again = Get(cache, WalledFloor(), from);
    EXPECT_EQ(from, Origin::Stored);
    ExpectSamePaths(*first, *built);
    ExpectSamePaths(*again, *built);

    // A moved wall or other agents are other inputs: built, and stored beside the first.
    NavMeshSource moved = WalledFloor(1);
    Get(cache, moved, from);
    EXPECT_EQ(from, Origin::Built);
    engine::NavMeshBuildSettings wider;
    wider.agentRadius = 0.6f;
    EXPECT_NE(cache.FileFor(WalledFloor(), wider), cache.FileFor(WalledFloor(), {}));
    EXPECT_NE(cache.FileFor(moved, {}), cache.FileFor(WalledFloor(), {}));
    // Still a hit after the moved layout was stored, so the second entry did not overwrite the
    // first.
    Get(cache, WalledFloor(), from);
    EXPECT_EQ(from, Origin::Stored);

    // Without a folder nothing is stored.
    Get(NavMeshCache(), WalledFloor(), from);
    EXPECT_EQ(from, Origin::Built);
}

TEST_F(NavMeshCacheTest, AnUnusableStoredFileIsRebuiltAndReplaced) {
    const NavMeshCache cache(folder);
    Origin from{};
    // Stores the other layout first, so that an intact file made for different inputs is at hand
    // for the cases below.
    Get(cache, WalledFloor(1), from);
    const std::filesystem::path file = cache.FileFor(WalledFloor(), {});
    const std::string otherLayout = ReadAll(cache.FileFor(WalledFloor(1), {}));
    Get(cache, WalledFloor(), from);
    // The reference bytes. Comparing each replacement with them also requires that building the
    // same inputs twice gives identical files.
    const std::string good = ReadAll(file);
    // Keeps the offsets below inside the file; size() - 7 would wrap round on a shorter one.
    ASSERT_GT(good.size(), 100u);

    const auto flipped = [&](size_t at) {
        std::string bytes = good;
        // Flips a single bit, so the byte is sure to differ while the file keeps its length.
        bytes[at] ^= 0x40;
        return bytes;
    };
    // The cases fall into wrong lengths and right lengths with wrong content. A changed tile byte
    // leaves the size intact, so only a check of the content can notice it.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"a byte more", good + "x"},
        {"a byte of the tile changed", flipped(good.size() - 7)},
        {"a byte of the header changed", flipped(9)},
        {"another layout's file", otherLayout},
        {"not a mesh file", std::string(good.size(), '\x5a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(file, c.bytes);
        std::unique_ptr<NavMesh> mesh = Get(cache, WalledFloor(), from);
        // Rebuilt differs from Built: a file was found under this name but could not be used.
        EXPECT_EQ(from, Origin::Rebuilt);
        ASSERT_TRUE(mesh);
        ExpectSamePaths(*mesh, *built);
        EXPECT_EQ(ReadAll(file), good) << "replaced by the rebuilt mesh";
    }

    // A folder that cannot hold files costs the store, not the mesh.
    WriteAll(folder / "blocked", "a file where the folder would be");
    // The origin is left unchecked here; what matters is that a usable mesh comes back although
    // its folder path is a regular file.
    std::unique_ptr<NavMesh> mesh = Get(NavMeshCache(folder / "blocked"), WalledFloor(), from);
    ASSERT_TRUE(mesh);
    ExpectSamePaths(*mesh, *built);
}

// Detour finds a tile's arrays from the counts in its header, so a tile whose counts do not add up to
// its size is refused before Detour reads it.
TEST(NavMeshTileData, OnlyAWholeTileOfThisFormatMakesAMesh) {
    std::string tile, error;
    ASSERT_TRUE(NavMesh::BuildTileData(WalledFloor(), {}, tile, &error)) << error;
    // The untouched tile has to load first, so that each refusal below is down to the one change
    // made to it.
    ASSERT_TRUE(NavMesh::FromTileData(tile, {}, 0, &error)) << error;

    const auto withInt = [&](size_t offset, int value) {
        std::string bytes = tile;
        // The header fields used here are four-byte integers, so an offset is four times the
        // field's place: polyCount is the seventh, at 24, and vertCount the eighth, at 28.
        std::memcpy(bytes.data() + offset, &value, sizeof value);
        return bytes;
    };
    // dtMeshHeader: magic, version, x, y, layer, userId, polyCount, vertCount, ...
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"the header alone", tile.substr(0, 100)},
        {"one byte short", tile.substr(0, tile.size() - 1)},
        {"another format", withInt(0, 0x12345678)},
        {"another version", withInt(4, 99)},
        {"more polygons than it holds", withInt(24, 100000)},
        {"a negative vertex count", withInt(28, -4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the message of the previous case could satisfy the check that an error was
        // given.
        error.clear();
        EXPECT_FALSE(NavMesh::FromTileData(c.bytes, {}, 0, &error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
