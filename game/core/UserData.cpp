#include "game/core/UserData.h"

#include "game/core/RecordCodec.h"
#include "game/core/StringExtensions.h"

namespace game {

std::string UserData::FileName() {
    return StringExtensions::Base64Encode(kLogicalName) + ".data";
}

LoadResult UserData::Load(UserData& data, const std::filesystem::path& dir) {
    return RecordCodec::LoadFile(data, dir / FileName());
}

engine::IoResult UserData::Save(const std::filesystem::path& dir) const {
    return RecordCodec::SaveFile(*this, dir / FileName());
}

}  // namespace game
