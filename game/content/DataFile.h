// Reading a JSON data file whole, with errors a person can act on: the file's size, or the line and
// column where the JSON breaks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The fault a data reader throws at its first error: where and why.
struct DataFault {
    std::string pointer;  ///< "/guns/1/range"; empty for the document as a whole
    std::string reason;   ///< "expected a number, found a string"
};

/// A record read from a data file, or the error that refused it.
template <typename T>
struct DataResult {
    std::optional<T> value;
    std::string error;  ///< "data/guns.json: /guns/1/range: expected a number, found a string"

    explicit operator bool() const { return value.has_value(); }
};

class DataFile {
public:
    /// The file's bytes, or nothing with `reason` set ("cannot read the file: it is a folder, not a file (a
    /// map)"); `what` names the kind of file. Folders, pipes, devices and files over `maxBytes` are refused.
    static std::optional<std::string> ReadText(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                               std::string_view what, std::string& reason);

    /// The parsed document, or nothing with `reason` set: "JSON parse error at line 3, column 1 (byte 12):
    /// ...". Never throws.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& reason);

    /// "<source>: <pointer>: <reason>", or "<source>: <reason>" for the document as a whole.
    static std::string Message(std::string_view source, const std::string& pointer,
                               const std::string& reason);

    /// Parses `text` and reads it with `read(document)`, which throws DataFault at its first fault. The
    /// record, or nothing with `error` set to the message.
    template <typename T, typename Read>
    static std::optional<T> ReadDocument(std::string_view text, std::string_view source, Read read,
                                         std::string& error) {
        std::string reason;
        const std::optional<nlohmann::json> doc = Parse(text, reason);
        if (!doc) {
            error = Message(source, "", reason);
            return std::nullopt;
        }
        try {
            return read(*doc);
        } catch (const DataFault& f) {
            error = Message(source, f.pointer, f.reason);
        } catch (const std::exception& e) {
            error = Message(source, "", std::string("cannot be read: ") + e.what());
        }
        return std::nullopt;
    }

    /// ReadText, then ReadDocument with the path as the source; a refusal is also written to the log.
    template <typename T, typename Read>
    static std::optional<T> LoadDocument(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                         std::string_view what, Read read, std::string& error) {
        std::string reason;
        std::optional<T> value;
        if (const std::optional<std::string> text = ReadText(path, maxBytes, what, reason)) {
            value = ReadDocument<T>(*text, path.string(), read, error);
        } else {
            error = Message(path.string(), "", reason);
        }
        if (!value) LogError(error);
        return value;
    }

private:
    static void LogError(const std::string& message);
};

}  // namespace game
