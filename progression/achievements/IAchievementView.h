#pragma once

namespace Kestrix::Achievement
{

// The achievement list as the commands use it: rebuilt from scratch after every change.
class IAchievementView
{
public:
    virtual ~IAchievementView() = default;

    // Destroys every row and fills the list again.
    virtual void Refresh() = 0;
};

} // namespace Kestrix::Achievement
