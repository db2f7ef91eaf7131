#pragma once
// Something in the level that works by itself when the player picks up a certain tool: a light that comes on with
// the fuse, a door that opens with the ticket. Every take of that tool uses it once, without any check.
#include "world/InteractiveObject.h"

class MessageArg;

class PickupListenerInteractiveObject : public InteractiveObject {
protected:
    void OnInitialized() override;
    void OnDeinitialized() override;

private:
    void OnInventoryItemTaken(const MessageArg& sender, const MessageArg& payload);
};
