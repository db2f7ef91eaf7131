#pragma once
// Something the security console switches off for a while (cameras, alarm zones).
class ISecurityObject {
public:
    virtual ~ISecurityObject() = default;
    virtual void Deactivate(float duration) = 0; // s
};
