// Base of every item of a run (guns, swords, support items, special skills, the transform skill): a
// configuration record that keeps no state of its own. Counts live in the user record's item store,
// under a key per kind; reading a count that was never stored stores the default of 2.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/content/Catalogue.h"

namespace game {

/// Key parts of the stored item counts.
namespace ITEM {
inline constexpr std::string_view Count = "ItemCount_";
}  // namespace ITEM

class IItem {
public:
    using Callback = std::function<void(bool)>;
    /// The count a new player starts with for every stored kind.
    static constexpr int kDefaultCount = 2;

    int id = 0;  ///< identity within its kind; part of the count key
    IUSING IUsing = IUSING::Auto;
    std::string name;     ///< display name; also part of the placement labels of video buttons
    int value = 0;        ///< effect amount; its meaning depends on the kind
    std::string preview;  ///< icon sprite name
    int coldown = 0;      ///< seconds the in-game button waits after a use

    virtual ~IItem() = default;

    /// The stored count under the kind's key (default 2, stored on first read).
    virtual int GetCount();
    /// Stores GetCount() + amount; no bound is applied.
    virtual void UpdateCount(int amount = 1);
    virtual const std::string& GetPreview() const { return preview; }
    /// UpdateCount(amount), then callback(true).
    virtual void Add(const Callback& callback, int amount = 1);
    /// callback(false) when nothing is left; otherwise one fewer and callback(true).
    virtual void Use(const Callback& callback);
    /// Applies the item when it is picked in the pick-item popup; the base does nothing and never calls
    /// back.
    virtual void Pick(const Callback& callback);

protected:
    IItem() = default;
    explicit IItem(const ItemConfig& config);
    /// Class name, then "ItemCount_", then the decimal id ("SupportItemItemCount_1").
    virtual std::string CountKey() const;
    /// The item class's name, as the stored keys spell it.
    virtual std::string_view ClassName() const = 0;
};

}  // namespace game
