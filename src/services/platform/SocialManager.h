#pragma once

#include <functional>
#include <memory>
#include <string>

namespace mt {

/// The account that a save can follow from device to device.
class ISocialNetwork {
public:
    virtual ~ISocialNetwork() = default;

    /// Answers once, on the main thread.
    virtual void Authenticate(std::function<void(bool signedIn)> successCallback) = 0;
    virtual void SignOut() = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual std::string GetId() const = 0;
    virtual std::string GetUserName() const = 0;
    virtual std::string GetAvatarUrl() const = 0;
};

namespace SocialManager {

/// A local profile, unless another was given.
ISocialNetwork& ISocial();
void Use(std::shared_ptr<ISocialNetwork> network);

} // namespace SocialManager

} // namespace mt
