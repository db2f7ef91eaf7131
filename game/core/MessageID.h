/*
 * Names the events that parts of the game announce to one another over the message bus. The nested
 * structs serve as scopes for static strings, so no object of them is needed. Each group's Root
 * comes first and has to stay there: the strings are built in the order they are declared, and the
 * others append to Root. The bus compares the whole text, case included, and gives the dots no
 * meaning.
 */
#pragma once
// Every message identifier of the game, one group per topic. Each identifier is its group's root followed by a
// suffix; the strings are identifiers of the game's message contract (misspellings included) and never change.
#include <string>

// Two constants with the same text would be one message to the bus, so a new identifier needs a
// text that no other has. Subscribing to a Root doesn't bring in its group: a subscriber of
// "player" isn't called for "player.spawned".
struct MessageID {
    struct Player {
        static inline const std::string Root = "player";
        static inline const std::string Initialized = Root + ".initialized";
        static inline const std::string Spawned = Root + ".spawned";
        static inline const std::string Respawned = Root + ".respawned";
        static inline const std::string Paralyzed = Root + ".paralyzed";
        static inline const std::string Catched = Root + ".catched";
        static inline const std::string Despawned = Root + ".despawned";
        static inline const std::string ItemTaken = Root + ".item.taken";
        static inline const std::string ItemDropped = Root + ".item.dropped";
        // This is "player.inventory.item.taken", a different message from ItemTaken's
        // "player.item.taken": a listener that wants both has to subscribe to both.
        static inline const std::string InventoryItemTaken = Root + ".inventory.item.taken";
        static inline const std::string InventoryItemRemoved = Root + ".inventory.item.removed";
        static inline const std::string Busted = Root + ".busted";
        static inline const std::string LivesChanged = Root + ".lives.changed";
    };
    struct Input {
        static inline const std::string Root = "input";
        static inline const std::string TouchInitialized = Root + ".touch.initialized";
    };
    struct HUD {
        static inline const std::string Root = "hud";
        static inline const std::string PauseMenuRequest = Root + ".pausemenu.request";
        static inline const std::string DropItemRequest = Root + ".dropitem.request";
    };
    struct Weapon {
        static inline const std::string Root = "weapon";
        static inline const std::string Armed = Root + ".armed";
        static inline const std::string Disarmed = Root + ".disarmed";
    };
    struct Enemy {
        static inline const std::string Root = "enemy";
        static inline const std::string Spawned = Root + ".spawned";
        // The text is "enemy.despaned", so use the constant: a literal typed out from its name
        // would not match, and the bus reports no error for an identifier without subscribers.
        static inline const std::string Despawned = Root + ".despaned";
        static inline const std::string Attack = Root + ".attack";
        // The text here is "enemy.koncked.down", which is also what the message trace prints and
        // what a search of a log has to look for.
        static inline const std::string KnockedDown = Root + ".koncked.down";
        static inline const std::string Reanimated = Root + ".reanimated";
    };
    struct Game {
        static inline const std::string Root = "game";
        static inline const std::string Finished = Root + ".finished";
        static inline const std::string Failed = Root + ".failed";
        static inline const std::string Message = Root + ".message";
    };
    struct HidingPlace {
        // The capital P counts, as the bus compares case: "hidingplace.area.enter" would be
        // another message.
        static inline const std::string Root = "hidingPlace";
        static inline const std::string AreaEnter = Root + ".area.enter";
        static inline const std::string AreaLeave = Root + ".area.leave";
        // Separate from AreaEnter: "hidingPlace.player.enter" and "hidingPlace.area.enter" have
        // their own subscriber lists, and sending one doesn't send the other.
        static inline const std::string PlayerEnter = Root + ".player.enter";
        static inline const std::string PlayerLeave = Root + ".player.leave";
    };
    struct InteractiveObject {
        static inline const std::string Root = "interactiveObject";
        static inline const std::string Enter = Root + ".enter";
        static inline const std::string Leave = Root + ".leave";
        static inline const std::string Activated = Root + ".activated";
    };
    struct Pickup {
        static inline const std::string Root = "pickup";
        // The suffix is the same as InteractiveObject's Enter; the Root keeps them apart, as
        // "pickup.enter" and "interactiveObject.enter".
        static inline const std::string Enter = Root + ".enter";
        static inline const std::string Leave = Root + ".leave";
        static inline const std::string Collected = Root + ".collected";
    };
    struct Noise {
        static inline const std::string Root = "noise";
        static inline const std::string Appeared = Root + ".appeared";
    };
    struct Trap {
        static inline const std::string Root = "trap";
        static inline const std::string Triggered = Root + ".triggered";
    };
    struct Options {
        static inline const std::string Root = "options";
        static inline const std::string LookSensitivityChanged = Root + ".look.sensitivity.changed";
    };
    struct Security {
        static inline const std::string Root = "security";
        static inline const std::string Deactivated = Root + ".deactivated";
    };
    struct Radar {
        static inline const std::string Root = "radar";
        static inline const std::string Contact = Root + ".contact";
        // "radar.contact.lost" begins with the whole text of Contact, yet subscribers of Contact
        // aren't called for it, because the bus matches complete identifiers and not beginnings.
        static inline const std::string ContactLost = Root + ".contact.lost";
        static inline const std::string Disabled = Root + ".disabled";
    };
    struct Ability {
        static inline const std::string Root = "ability";
        static inline const std::string Generated = Root + ".generated";
        static inline const std::string Unlocked = Root + ".unlocked";
        static inline const std::string Activated = Root + ".activated";
        static inline const std::string Ready = Root + ".ready";
        // Security has a Deactivated as well, so the group must be named where it is used: this
        // one is "ability.deactivated".
        static inline const std::string Deactivated = Root + ".deactivated";
    };
    struct Booster {
        static inline const std::string Root = "booster";
        static inline const std::string Added = Root + ".added";
        static inline const std::string Removed = Root + ".removed";
    };
    struct Secret {
        static inline const std::string Root = "secret";
        static inline const std::string Discovered = Root + ".discovered";
    };
};
