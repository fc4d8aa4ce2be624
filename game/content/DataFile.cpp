/*
 * Reads a file into text and text into JSON, turning failures into messages for people instead of
 * exceptions. The templates in the header chain these steps: LoadDocument calls ReadText, then
 * ReadDocument, which calls Parse and hands the document to the caller's reader. Message gives
 * their errors one common form.
 */
#include "game/content/DataFile.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "game/content/ContentFile.h"

namespace game {
namespace {

// nlohmann reports the byte offset (1-based, of the last byte read); people read lines and columns.
std::string ParseErrorReason(std::string_view text, const nlohmann::json::parse_error& e) {
    std::size_t line = 1, column = 1;
    const std::size_t upto = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    for (std::size_t i = 0; i < upto; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    std::string what = e.what();
    // Drop the library's own "[json.exception...] parse error at line x, column y: " prefix.
    if (auto at = what.find(": "); at != std::string::npos && what.find("parse error") < at) {
        // When "parse error" is absent, find returns npos, the largest value, so the comparison
        // fails and the text stays whole.
        what = what.substr(at + 2);
    }
    return "JSON parse error at line " + std::to_string(line) + ", column " + std::to_string(column) +
           " (byte " + std::to_string(e.byte) + "): " + what;
}

}  // namespace

engine::Result<std::string> DataFile::ReadText(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                               std::string_view what) {
    ContentFile::Result read = ContentFile::Read(path, maxBytes);
    if (!read)
        return engine::Result<std::string>::Fail("cannot read the file: " + read.error + " (" +
                                                 std::string(what) + ")");
    return engine::Result<std::string>::Of(std::move(read.bytes));
}

engine::Result<nlohmann::json> DataFile::Parse(std::string_view text) {
    using Parsed = engine::Result<nlohmann::json>;
    try {
        return Parsed::Of(nlohmann::json::parse(text));
    } catch (const nlohmann::json::parse_error& e) {
        // This handler must precede the general one: parse_error derives from std::exception and
        // would otherwise lose its line and column.
        return Parsed::Fail(ParseErrorReason(text, e));
    } catch (const std::exception& e) {
        return Parsed::Fail(std::string("JSON parse error: ") + e.what());
    }
}

std::string DataFile::Message(std::string_view source, const std::string& pointer,
                              const std::string& reason) {
    return std::string(source) + ": " + (pointer.empty() ? "" : pointer + ": ") + reason;
}

// Defined here so that the header's LoadDocument template can log without including the log
// header.
void DataFile::LogError(const std::string& message) {
    engine::Log::Error(message);
}

}  // namespace game
