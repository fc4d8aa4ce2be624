/*
 * Decodes a CBOR map into a JSON object, keeping text keys and the value kinds the records use,
 * and counts what it leaves out. One Reader walks the bytes with a single position: ReadHead takes
 * an item's first byte and argument, and the code that receives the head must then consume the
 * payload before the next head is read. ReadMap and ReadValue call each other for nested maps, and
 * whatever they do not keep goes to Skip, which steps over it whole. Unsupported but well-formed
 * items are thus dropped and counted, while broken structure throws.
 */
#include "game/core/detail/CborReader.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace game::detail {
namespace {

using nlohmann::json;

// The order is the format's own: ReadHead casts the top three bits of the first byte to this type,
// and MajorName indexes its table with it.
enum Major : uint8_t { kUnsigned, kNegative, kBytes, kText, kArray, kMap, kTag, kSimple };
constexpr uint8_t kBreakByte = 0xff;
// The tag that only says "this is CBOR" (RFC 8949, 3.4.6); it qualifies nothing, so it is not counted.
constexpr uint64_t kSelfDescribeTag = 55799;
// The count of an open container that runs until its break byte.
constexpr uint64_t kUntilBreak = std::numeric_limits<uint64_t>::max();

struct Head {
    Major major;
    uint8_t info;      // the low five bits: how the argument is given, or which simple value
    uint64_t arg = 0;  // the count, length, value, tag number or float bits
    bool indefinite = false;
    bool isBreak = false;
};

double HalfToDouble(uint16_t half) {
    // Exponent 0 covers zero and subnormals, 31 infinity and NaN. Otherwise the implicit leading
    // bit is added as 1024: 0x3e00 has exponent 15 and mantissa 512, so 1536 * 2^-10 = 1.5.
    const int exponent = (half >> 10) & 0x1f;
    const int mantissa = half & 0x3ff;
    double value = 0;
    if (exponent == 0)
        value = std::ldexp(mantissa, -24);
    else if (exponent == 31)
        value = mantissa == 0 ? std::numeric_limits<double>::infinity()
                              : std::numeric_limits<double>::quiet_NaN();
    else
        value = std::ldexp(mantissa + 1024, exponent - 25);
    return (half & 0x8000) ? -value : value;
}

class Reader {
public:
    Reader(std::string_view bytes, int maxMapDepth) : bytes_(bytes), maxMapDepth_(maxMapDepth) {}

    CborRead ReadTop() {
        Head head = SkipTags(ReadHead());
        if (head.major != kMap)
            throw std::runtime_error(std::string("the stored table is a CBOR ") + MajorName(head) +
                                     ", not a map");
        CborRead read;
        read.map = ReadMap(head, 0);
        // One map must fill the input exactly; leftover bytes make the whole table malformed.
        if (pos_ < bytes_.size()) Malformed("bytes after the map");
        read.skipped = skipped_;
        return read;
    }

private:
    static const char* MajorName(const Head& head) {
        static constexpr const char* kNames[] = {
            "unsigned integer", "negative integer", "byte string", "text", "array", "map", "tag",
            "simple value"};
        return head.isBreak ? "break" : kNames[head.major];
    }

    [[noreturn]] void Malformed(const std::string& what) const {
        throw std::runtime_error("the stored table is not well-formed CBOR: " + what + " at byte " +
                                 std::to_string(pos_));
    }

    uint8_t Next() {
        if (pos_ >= bytes_.size()) Malformed("it ends early");
        return static_cast<uint8_t>(bytes_[pos_++]);
    }
    // Looks without consuming, so whoever acts on a break must step over it. At the end of the
    // input it is false, which sends the loops on to ReadHead, and that throws instead of looping
    // forever.
    bool AtBreak() const { return pos_ < bytes_.size() && static_cast<uint8_t>(bytes_[pos_]) == kBreakByte; }
    std::size_t Left() const { return bytes_.size() - pos_; }
    void Advance(uint64_t count) {
        // Compared as 64 bits before the cast and the addition, so a huge length can neither be
        // truncated nor wrap the position.
        if (count > Left()) Malformed("a string runs past the end");
        pos_ += static_cast<std::size_t>(count);
    }

    Head ReadHead() {
        const uint8_t byte = Next();
        Head head{static_cast<Major>(byte >> 5), static_cast<uint8_t>(byte & 0x1f)};
        // Up to 23 the argument is the low bits themselves; 24 to 27 announce 1, 2, 4 or 8
        // big-endian bytes. For example 0x19 0x01 0xf4 is an unsigned integer with a two-byte
        // argument, 500.
        if (head.info < 24) {
            head.arg = head.info;
        } else if (head.info <= 27) {
            for (int i = 0; i < (1 << (head.info - 24)); ++i)
                head.arg = (head.arg << 8) | Next();
        } else if (head.info == 31) {
            // The low bits 31 end a container under major type 7 and open an indefinite item under
            // the string, array and map types.
            if (head.major == kSimple)
                head.isBreak = true;
            else if (head.major == kBytes || head.major == kText || head.major == kArray ||
                     head.major == kMap)
                head.indefinite = true;
            else
                Malformed("an indefinite length where none may be");
        } else {
            Malformed("a reserved length code");
        }
        return head;
    }

    // A tag only qualifies the item after it; the reader takes the item as it stands.
    Head SkipTags(Head head) {
        // A loop, so a long run of tags does not deepen the call stack.
        while (head.major == kTag) {
            if (head.arg != kSelfDescribeTag) ++skipped_;
            head = ReadHead();
        }
        return head;
    }

    // Each item takes at least one byte, so a count beyond the bytes left is a lie.
    uint64_t CheckedCount(uint64_t count, uint64_t perItem) {
        // Dividing the bytes left avoids the overflow that multiplying the count could cause. With
        // 5 bytes left, a map may claim at most 2 pairs.
        if (count > Left() / perItem) Malformed("a container counts more items than there are bytes");
        return count * perItem;
    }

    // Steps over the payload of `head`; how many items follow that belong to it (0: it is whole already).
    uint64_t StepOver(const Head& head) {
        if (head.isBreak) Malformed("a break outside an indefinite item");
        switch (head.major) {
            case kBytes:
            case kText:
                if (!head.indefinite) {
                    Advance(head.arg);
                    return 0;
                }
                // An indefinite string is a run of definite chunks of its own major type, closed
                // by a break byte.
                while (!AtBreak()) {
                    const Head chunk = ReadHead();
                    if (chunk.major != head.major || chunk.indefinite) Malformed("a bad string chunk");
                    Advance(chunk.arg);
                }
                ++pos_;
                return 0;
            case kArray:
                return head.indefinite ? kUntilBreak : CheckedCount(head.arg, 1);
            case kMap:
                return head.indefinite ? kUntilBreak : CheckedCount(head.arg, 2);
            case kTag:
                return 1;
            default:
                // Numbers and simple values are complete once ReadHead has taken their argument.
                return 0;
        }
    }

    // Steps over the item that starts with `head`, however deep, with a stack of counts on the heap.
    void Skip(Head head) {
        // Each entry is the number of items still due in an open container, innermost last;
        // keeping them here lets nesting go deep without recursion.
        std::vector<uint64_t> open;
        const auto closeFinished = [&open] {
            // Counts one finished item. A container that reaches zero is itself a finished item of
            // its parent, hence the loop: for [1,[2]] the stack goes 2, then 1, then 1 1, and the
            // final 2 closes both arrays.
            while (!open.empty() && open.back() != kUntilBreak && --open.back() == 0)
                open.pop_back();
        };
        for (;;) {
            if (const uint64_t items = StepOver(head); items > 0)
                open.push_back(items);
            else
                closeFinished();
            // A break closes the innermost container only if that one is indefinite; elsewhere it
            // reaches StepOver as a head and is refused. The closed container then counts as one
            // item of its parent.
            while (!open.empty() && open.back() == kUntilBreak && AtBreak()) {
                ++pos_;
                open.pop_back();
                closeFinished();
            }
            if (open.empty()) return;
            head = ReadHead();
        }
    }

    std::string ReadText(const Head& head) {
        // Taken before Advance moves the position; Advance also proves the range lies inside the
        // input before it is copied.
        const std::size_t start = pos_;
        if (!head.indefinite) {
            Advance(head.arg);
            return std::string(bytes_.substr(start, static_cast<std::size_t>(head.arg)));
        }
        std::string text;
        while (!AtBreak()) {
            const Head chunk = ReadHead();
            if (chunk.major != kText || chunk.indefinite) Malformed("a bad text chunk");
            const std::size_t at = pos_;
            Advance(chunk.arg);
            text.append(bytes_.substr(at, static_cast<std::size_t>(chunk.arg)));
        }
        ++pos_;
        return text;
    }

    // Returns nullopt for an item it cannot represent, after stepping over it, so the position is
    // past the item either way.
    std::optional<json> ReadValue(Head head, int depth) {
        head = SkipTags(head);
        switch (head.major) {
            case kUnsigned:
                return json(head.arg);
            case kNegative:
                // CBOR stores a negative n as -1 - n, so 499 means -500. The largest argument
                // accepted gives the int64_t minimum; anything beyond would not fit and is
                // skipped.
                if (head.arg <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                    return json(-1 - static_cast<int64_t>(head.arg));
                break;
            case kText:
                return json(ReadText(head));
            case kMap:
                // The top map is depth 0, so a limit of 1 admits maps directly inside it and skips
                // deeper ones. This also bounds the recursion.
                if (depth <= maxMapDepth_) return ReadMap(head, depth);
                break;
            case kSimple:
                switch (head.info) {
                    case 20:
                        return json(false);
                    case 21:
                        return json(true);
                    case 22:
                        return json(nullptr);
                    case 25:
                        return json(HalfToDouble(static_cast<uint16_t>(head.arg)));
                    case 26: {
                        const auto bits = static_cast<uint32_t>(head.arg);
                        float value;
                        static_assert(sizeof value == sizeof bits);
                        std::memcpy(&value, &bits, sizeof value);
                        return json(static_cast<double>(value));
                    }
                    case 27: {
                        double value;
                        std::memcpy(&value, &head.arg, sizeof value);
                        return json(value);
                    }
                    default:
                        break;
                }
                break;
            default:
                break;
        }
        // Every path that breaks out of the switch has left the payload unread, which Skip relies
        // on. A stray break also ends up here and throws.
        Skip(head);
        ++skipped_;
        return std::nullopt;
    }

    json ReadMap(const Head& head, int depth) {
        json map = json::object();
        // CheckedCount returns items, two per pair, so halving gives the pairs back.
        uint64_t left = head.indefinite ? 0 : CheckedCount(head.arg, 2) / 2;
        for (;;) {
            if (head.indefinite) {
                if (AtBreak()) {
                    ++pos_;
                    break;
                }
            } else if (left-- == 0) {
                break;
            }
            const Head key = SkipTags(ReadHead());
            if (key.major != kText) {
                // The key's payload has to be passed before the value's head can be read. The pair
                // counts as one skipped item.
                Skip(key);
                Skip(ReadHead());
                ++skipped_;
                continue;
            }
            std::string name = ReadText(key);
            // A dropped value leaves its name out of the object. When a name repeats, the last
            // readable value wins.
            if (std::optional<json> value = ReadValue(ReadHead(), depth + 1))
                map[std::move(name)] = std::move(*value);
        }
        return map;
    }

    // A view, so the input must outlive the reader; the decoded result holds its own copies.
    std::string_view bytes_;
    int maxMapDepth_;
    std::size_t pos_ = 0;
    // Goes up once per dropped value or pair, however much it contains, and once per ignored tag
    // met outside skipped items.
    std::size_t skipped_ = 0;
};

}  // namespace

CborRead ReadCborMap(std::string_view bytes, int maxMapDepth) {
    return Reader(bytes, maxMapDepth).ReadTop();
}

}  // namespace game::detail
