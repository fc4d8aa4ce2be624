/*
 * Ties the record to one file in the caller's folder: loading and saving build the same path from
 * FileName and leave conversion and storage to RecordCodec.
 */
#include "game/core/GlobalData.h"

#include "game/core/RecordCodec.h"
#include "game/core/StringExtensions.h"

namespace game {

std::string GlobalData::FileName() {
    return StringExtensions::Base64Encode(kLogicalName) + ".data";
}

LoadResult GlobalData::Load(GlobalData& data, const std::filesystem::path& dir) {
    return RecordCodec::LoadFile(data, dir / FileName());
}

engine::IoResult GlobalData::Save(const std::filesystem::path& dir) const {
    return RecordCodec::SaveFile(*this, dir / FileName());
}

}  // namespace game
