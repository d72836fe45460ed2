#pragma once

namespace Engine
{
class GameObject;
}

namespace Zoravel::Game
{

// Makes the rewarded-advert button that a board slot shows while it is offered as the next
// platform; the slot names it and puts it under itself.
class IFreePlatformButtonFactory
{
public:
    virtual ~IFreePlatformButtonFactory() = default;

    virtual Engine::GameObject& Create() = 0;
};

} // namespace Zoravel::Game
