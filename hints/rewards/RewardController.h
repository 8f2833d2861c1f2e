#pragma once
#include <memory>
#include <vector>
#include "hints/rewards/Reward.h"
#include "hints/rewards/RewardStopwatch.h"

namespace Kestrel::Rewards {

// Hands out the rewards on offer and restarts the stopwatch once one is granted.
class RewardController {
public:
    RewardController(std::shared_ptr<RewardStopwatch> stopwatch, std::shared_ptr<IRewardUtilizator> utilizator,
                     std::shared_ptr<IRewardMagic> magic);

    std::int64_t Delay() { return _stopwatch->Delay(); }
    bool IsDone() { return Delay() == 0; }
    std::vector<std::shared_ptr<IReward>> GetRewards() { return _magic->Trick(); }
    // Grants it, then the next reward comes after the settings' RewardDelay.
    void Utilize(const std::shared_ptr<IReward>& reward);

private:
    std::shared_ptr<RewardStopwatch> _stopwatch;
    std::shared_ptr<IRewardUtilizator> _utilizator;
    std::shared_ptr<IRewardMagic> _magic;
};

} // namespace Kestrel::Rewards
