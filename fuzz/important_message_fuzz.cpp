// Feeds arbitrary bytes as the "ImportantMessage" file of queued log-server messages: the read keeps what
// decodes (at most the cap), moves a broken file aside, and what it kept is written and read back whole.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "game/services/logserver/NetManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = fuzz::FreshFolder();
    size_t kept = 0;
    {
        engine::Engine engine;  // the application's answers belong to a running engine
        engine::Application::Configure({.dataPath = folder});
        fuzz::WriteFile(game::NetManager::ImportantMessagePath(), fuzz::Text(data, size));
        game::NetManager& net = game::NetManager::Instance();
        net.ReadFile();
        kept = net.QueuedCount();
        fuzz::Require(kept <= game::NetManager::kMaxImportantMessages);
        net.WriteToFile();
    }
    // The next run finds what this one kept.
    engine::Engine engine;
    engine::Application::Configure({.dataPath = folder});
    game::NetManager& net = game::NetManager::Instance();
    net.ReadFile();
    fuzz::Require(net.QueuedCount() == kept);
    return 0;
}
