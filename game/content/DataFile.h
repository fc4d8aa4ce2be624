// Reading a JSON data file whole, with errors a person can act on: the file's size, or the line and
// column where the JSON breaks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/base/Result.h"

namespace game {

/// The fault a data reader throws at its first error: where and why.
struct DataFault {
    std::string pointer;  ///< "/guns/1/range"; empty for the document as a whole
    std::string reason;   ///< "expected a number, found a string"
};

class DataFile {
public:
    /// The file's bytes, or the reason ("cannot read the file: it is a folder, not a file (a map)"); `what`
    /// names the kind of file. Folders, pipes, devices and files over `maxBytes` are refused.
    static engine::Result<std::string> ReadText(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                                std::string_view what);

    /// The parsed document, or the reason: "JSON parse error at line 3, column 1 (byte 12): ...". Never
    /// throws.
    static engine::Result<nlohmann::json> Parse(std::string_view text);

    /// "<source>: <pointer>: <reason>", or "<source>: <reason>" for the document as a whole.
    static std::string Message(std::string_view source, const std::string& pointer,
                               const std::string& reason);

    /// Parses `text` and reads it with `read(document)`, which throws DataFault at its first fault. The
    /// record, or the message: "data/guns.json: /guns/1/range: expected a number, found a string".
    template <typename T, typename Read>
    static engine::Result<T> ReadDocument(std::string_view text, std::string_view source, Read read) {
        const engine::Result<nlohmann::json> doc = Parse(text);
        if (!doc) return engine::Result<T>::Fail(Message(source, "", doc.Error()));
        try {
            return engine::Result<T>::Of(read(*doc));
        } catch (const DataFault& f) {
            return engine::Result<T>::Fail(Message(source, f.pointer, f.reason));
        } catch (const std::exception& e) {
            return engine::Result<T>::Fail(Message(source, "", std::string("cannot be read: ") + e.what()));
        }
    }

    /// ReadText, then ReadDocument with the path as the source; a refusal is also written to the log.
    template <typename T, typename Read>
    static engine::Result<T> LoadDocument(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                          std::string_view what, Read read) {
        engine::Result<std::string> text = ReadText(path, maxBytes, what);
        engine::Result<T> value = text ? ReadDocument<T>(*text, path.string(), read)
                                       : engine::Result<T>::Fail(Message(path.string(), "", text.Error()));
        if (!value) LogError(value.Error());
        return value;
    }

private:
    static void LogError(const std::string& message);
};

}  // namespace game
