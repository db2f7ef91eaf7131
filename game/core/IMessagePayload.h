#pragma once
// Base of what travels on the message bus besides components: records, timed-modifier entries, abilities.
class IMessagePayload {
public:
    virtual ~IMessagePayload() = default;
};
